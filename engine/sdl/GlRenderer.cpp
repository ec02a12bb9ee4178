/*
 * Gathers a frame's shapes as vertices and ordered ops, then replays them as GL draw calls. The
 * draw methods transform their corners, ask callFor for a call to join and append vertices and
 * indices; the clip and scissor methods record state changes between those calls. submit uploads
 * and replays it all, at endFrame or earlier when the indices would run out. beginFrame must come
 * first, since it sets the design size, the GL state and the empty lists the others rely on. A
 * clip runs beginStencil, the stencil's drawing, beginClippedContent, the content, endStencil.
 */
#include "engine/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/sdl/GlLabelCache.h"
#include "engine/sdl/GlProgram.h"
#include "engine/sdl/GlTextureStore.h"

namespace engine {

namespace {

// u_projection holds the scale in xy and the offset in zw. With a design width of 480 the scale is
// 2/480 and the offset -1, so x = 0 gives -1, 240 gives 0 and 480 gives 1.
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
  v_texCoord = a_texCoord;
  // Textures are premultiplied, so the tint is too.
  v_color = vec4(a_color.rgb * a_color.a, a_color.a);
  gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
}
)";

// A discarded pixel changes neither colour nor stencil, which is how the threshold shapes a clip
// mask. At -1 nothing is discarded, because alpha doesn't go below 0; at 0 the fully transparent
// pixels are.
const char* kFragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
  vec4 c = texture2D(u_texture, v_texCoord) * v_color;
  // Only a clipping node's stencil sets a threshold; everything else passes.
  if (c.a <= u_alphaThreshold) discard;
  gl_FragColor = c;
}
)";

// 16-bit indices: the frame so far is submitted before the count runs past them.
constexpr std::size_t kMaxVertices = 65532;
// One bit for each nesting level, from bit 1 at depth 0 to bit 128 at depth 7.
constexpr int kStencilBits = 8;
// How many calls back a quad looks for one of its texture to join.
constexpr std::size_t kLookBack = 16;
// Bounds this close count as touching: the GPU's arithmetic may differ from ours.
constexpr float kOverlapSlack = 0.01f;
// Shapes of a call whose own bounds are kept for the overlap test.
constexpr std::size_t kMaxParts = 64;

// Clamps before scaling, so values outside 0 to 1 can't wrap round in the byte: 1.2 gives 255,
// -0.5 gives 0, and 0.5 gives 128.
unsigned char toByte(float v) {
  return static_cast<unsigned char>(std::lround(std::min(1.f, std::max(0.f, v)) * 255));
}

}  // namespace

// The label cache is handed the texture store, so the store has to be built first; the members are
// declared in that order.
GlRenderer::GlRenderer()
    : program_(new GlProgram()),
      textures_(new GlTextureStore()),
      labels_(new GlLabelCache(*textures_)) {
  if (program_->build(kVertexShader, kFragmentShader)) {
    projectionUniform_ = program_->uniform("u_projection");
    textureUniform_ = program_->uniform("u_texture");
    thresholdUniform_ = program_->uniform("u_alphaThreshold");
  }
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  vertices_.reserve(4096);
  indices_.reserve(6144);
  ops_.reserve(64);
  // Starts from the context's present viewport, so frames can be drawn before anyone calls
  // setViewport. The initial values stand if GL writes nothing.
  GLint viewport[4] = {0, 0, 1, 1};
  glGetIntegerv(GL_VIEWPORT, viewport);
  setViewport(viewport[2], viewport[3]);
}

GlRenderer::~GlRenderer() {
  // The label pictures go back to the store before the store goes.
  labels_.reset();
  textures_.reset();
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

bool GlRenderer::isValid() const { return program_->isValid(); }

void GlRenderer::setViewport(int width, int height) {
  setViewport(width, height, 0, 0, width, height);
}

// Only stores the numbers: glViewport takes them at the next beginFrame, while pushScissor and
// readPixels use them at once, so change them between frames. Sizes are kept at 1 or more and
// offsets at 0 or more.
void GlRenderer::setViewport(int drawableWidth, int drawableHeight, int x, int y, int width,
                             int height) {
  drawableWidth_ = std::max(1, drawableWidth);
  drawableHeight_ = std::max(1, drawableHeight);
  viewportX_ = std::max(0, x);
  viewportY_ = std::max(0, y);
  viewportWidth_ = std::max(1, width);
  viewportHeight_ = std::max(1, height);
}

// A fixed size counts only when both sides are positive; otherwise the director is asked anew at
// each beginFrame.
Size GlRenderer::designSize() const {
  if (fixedDesign_.width > 0 && fixedDesign_.height > 0) return fixedDesign_;
  return Director::getInstance()->getWinSize();
}

void GlRenderer::installLabelHook() {
  // The hook captures nothing and finds its renderer by the cast, which gives null for other kinds
  // of renderer, so several GlRenderers can share it.
  LabelTTF::setDrawHook([](Renderer* r, const LabelTTF& label, const AffineTransform& t) {
    if (auto* gl = dynamic_cast<GlRenderer*>(r)) gl->drawLabel(label, t);
  });
}

void GlRenderer::beginFrame() {
  ++frame_;
  drawCalls_ = quads_ = polygons_ = 0;
  vertices_.clear();
  indices_.clear();
  ops_.clear();
  // The Call objects stay in calls_ and are handed out again from the first, which saves
  // allocating their index lists each frame.
  callsUsed_ = 0;
  mergeFloor_ = 0;
  clips_.clear();
  scissors_.clear();
  batchDepth_ = 0;
  design_ = designSize();
  if (design_.width <= 0 || design_.height <= 0) design_ = Size(1, 1);

  glViewport(viewportX_, viewportY_, viewportWidth_, viewportHeight_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // glClear obeys the scissor and the colour and stencil masks. The last frame may have ended with
  // a stencil mask of 0 from applyClipTest, so these must be reset before the clear or parts of
  // the buffers would keep old contents.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(clear_.r, clear_.g, clear_.b, clear_.a);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_BLEND);
  // Premultiplied colours already carry their alpha, so the source is added whole. A source factor
  // of GL_SRC_ALPHA would apply the alpha twice and darken soft edges.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  // glUniform calls act on the program in use, so this comes before them.
  program_->use();
  // Design points (origin bottom left) to clip space.
  glUniform4f(projectionUniform_, 2.f / design_.width, 2.f / design_.height, -1.f, -1.f);
  glUniform1i(textureUniform_, 0);
  // The remembered threshold and the uniform are reset together, since setAlphaThreshold skips a
  // value equal to the remembered one.
  alphaThreshold_ = -1;
  glUniform1f(thresholdUniform_, alphaThreshold_);
  glActiveTexture(GL_TEXTURE0);

  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glEnableVertexAttribArray(GlProgram::kPosition);
  glEnableVertexAttribArray(GlProgram::kTexCoord);
  glEnableVertexAttribArray(GlProgram::kColor);
}

void GlRenderer::endFrame() {
  // Submitting comes before the tests are switched off and the lists cleared, because the recorded
  // ops still depend on the state set for them.
  submit();
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  clips_.clear();
  scissors_.clear();
  labels_->sweep(frame_);
}

void GlRenderer::record(const Op& op) {
  ops_.push_back(op);
  // A change of state is a wall: what comes after is never drawn before it.
  mergeFloor_ = ops_.size();
}

// Edges that merely meet count too: a box ending at x = 10 and one starting at 10.005 touch within
// the slack. Erring this way costs at most an extra draw call, while a missed overlap would change
// the drawing order.
bool GlRenderer::Call::touches(const Bounds& a, const Bounds& b) {
  return a.x0 <= b.x1 + kOverlapSlack && b.x0 <= a.x1 + kOverlapSlack &&
         a.y0 <= b.y1 + kOverlapSlack && b.y0 <= a.y1 + kOverlapSlack;
}

// The box round the whole call rejects most distant shapes cheaply. Two sprites at opposite
// corners make that box cover the gap between them, so the separate parts are then tried to let a
// shape in the gap through.
bool GlRenderer::Call::overlaps(const Bounds& b) const {
  if (!touches(bounds, b)) return false;
  // Past kMaxParts shapes only the whole call's bounds are known.
  if (parts.size() >= kMaxParts) return true;
  for (const Bounds& part : parts)
    if (touches(part, b)) return true;
  return false;
}

void GlRenderer::Call::add(const Bounds& b) {
  // The whole box grows even when the list of parts is full, so overlaps can still rule out shapes
  // outside it.
  if (parts.size() < kMaxParts) parts.push_back(b);
  bounds = Bounds{std::min(bounds.x0, b.x0), std::min(bounds.y0, b.y0), std::max(bounds.x1, b.x1),
                  std::max(bounds.y1, b.y1)};
}

// Returns an existing call or opens a new one, with b already added to its bounds. Callers must
// take their base index from vertices_ after this returns, because it may submit and empty that
// list. They should use the reference before the next callFor, which can grow calls_ and move its
// elements.
GlRenderer::Call& GlRenderer::callFor(GLuint texture, const Bounds& b, std::size_t vertexCount) {
  if (vertices_.size() + vertexCount > kMaxVertices) submit();
  // The newest call first: join the latest one of this texture unless a call
  // drawn after it overlaps the new shape (the shape would then come out
  // under what should cover it).
  std::size_t looked = 0;
  // Suppose the ops are call A of sheet 1 and call B of sheet 2. A new quad of sheet 1 meets B
  // first: if it lies clear of B the search goes on and joins A; if it overlaps B the search stops
  // and a new call opens after B. The counter stays one above the index, so the unsigned value
  // doesn't pass below zero.
  for (std::size_t i = ops_.size(); i > mergeFloor_ && looked < kLookBack; --i) {
    const Op& op = ops_[i - 1];
    if (op.kind != Op::kDraw) break;
    ++looked;
    Call& call = calls_[static_cast<std::size_t>(op.a)];
    // Matching the texture comes before the overlap test, since overlap within one call does no
    // harm: indices are appended, so the newer shape is still drawn later.
    if (call.texture == texture) {
      call.add(b);
      return call;
    }
    if (call.overlaps(b)) break;
  }
  // Grows the pool only when every stored call is already in use this frame; otherwise an old one
  // is emptied and keeps its capacity.
  if (callsUsed_ == calls_.size()) calls_.emplace_back();
  Call& call = calls_[callsUsed_];
  call.texture = texture;
  call.indices.clear();
  call.parts.clear();
  call.bounds = b;
  call.parts.push_back(b);
  Op op{Op::kDraw};
  // The op refers to its call by index, not by pointer, so it stays right when calls_ moves.
  // submit fills in b and c.
  op.a = static_cast<int>(callsUsed_++);
  ops_.push_back(op);
  return call;
}

// Can run in mid-frame from callFor. GL keeps the clip, scissor and threshold state that was
// replayed, and clips_, scissors_ and alphaThreshold_ are left alone, so the rest of the frame
// carries on under the same state.
void GlRenderer::submit() {
  if (ops_.empty()) {
    vertices_.clear();
    return;
  }
  // The calls' triangles one after the other: one upload of each buffer.
  indices_.clear();
  for (Op& op : ops_) {
    if (op.kind != Op::kDraw) continue;
    const Call& call = calls_[static_cast<std::size_t>(op.a)];
    // b is the call's first index in the joined list and c its count. Calls of 6 and 12 indices
    // give b = 0, c = 6 and b = 6, c = 12; the second then starts at byte 12, with two bytes an
    // index.
    op.b = static_cast<int>(indices_.size());
    op.c = static_cast<int>(call.indices.size());
    indices_.insert(indices_.end(), call.indices.begin(), call.indices.end());
  }
  const std::size_t vertexBytes = vertices_.size() * sizeof(Vertex);
  const std::size_t indexBytes = indices_.size() * sizeof(GLushort);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The GL buffer grows to the larger of the need and twice its old size, so a slowly growing
  // scene doesn't reallocate every frame. glBufferData with null only reserves storage; the data
  // follows in glBufferSubData.
  if (vertexBytes > vertexCapacity_) {
    vertexCapacity_ = std::max(vertexBytes, 2 * vertexCapacity_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr,
                 GL_STREAM_DRAW);
  }
  if (vertexBytes)
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices_.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  if (indexBytes > indexCapacity_) {
    indexCapacity_ = std::max(indexBytes, 2 * indexCapacity_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr,
                 GL_STREAM_DRAW);
  }
  if (indexBytes)
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes),
                    indices_.data());
  // The pointers are offsets into the buffer bound to GL_ARRAY_BUFFER at this moment, so the
  // vertex buffer must be bound above. GL_TRUE for the colour maps bytes 0 to 255 onto 0.0 to 1.0.
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glVertexAttribPointer(GlProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(GlProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(GlProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, r)));

  // Pictures uploaded while the frame was gathered bound their own textures:
  // every call binds its texture afresh unless the call before used the same.
  GLuint bound = 0;
  for (const Op& op : ops_) {
    switch (op.kind) {
      case Op::kDraw: {
        if (op.c == 0) break;
        const GLuint texture = calls_[static_cast<std::size_t>(op.a)].texture;
        if (texture != bound) {
          glBindTexture(GL_TEXTURE_2D, texture);
          bound = texture;
        }
        glDrawElements(
            GL_TRIANGLES, op.c, GL_UNSIGNED_SHORT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(op.b) * sizeof(GLushort)));
        ++drawCalls_;
        break;
      }
      case Op::kThreshold:
        glUniform1f(thresholdUniform_, op.f);
        break;
      case Op::kColorMask: {
        const GLboolean on = op.a ? GL_TRUE : GL_FALSE;
        glColorMask(on, on, on, on);
        break;
      }
      case Op::kStencilMask:
        glStencilMask(static_cast<GLuint>(op.a));
        break;
      case Op::kClearStencil:
        glClear(GL_STENCIL_BUFFER_BIT);
        break;
      case Op::kStencilTest:
        if (op.a)
          glEnable(GL_STENCIL_TEST);
        else
          glDisable(GL_STENCIL_TEST);
        break;
      case Op::kStencilFunc:
        glStencilFunc(static_cast<GLenum>(op.a), op.b, static_cast<GLuint>(op.c));
        break;
      case Op::kStencilOp:
        // The chosen action applies only where the stencil test passes; with the depth test off
        // nothing fails there.
        glStencilOp(GL_KEEP, GL_KEEP, static_cast<GLenum>(op.a));
        break;
      case Op::kScissor:
        if (op.a) {
          glEnable(GL_SCISSOR_TEST);
          glScissor(op.b, op.c, op.d, op.e);
        } else {
          glDisable(GL_SCISSOR_TEST);
        }
        break;
    }
  }
  // The ops name calls by position, so ops_ and callsUsed_ have to be reset together, and a
  // mergeFloor_ left above the new list's size would prevent merging.
  vertices_.clear();
  ops_.clear();
  callsUsed_ = 0;
  mergeFloor_ = 0;
}

void GlRenderer::setAlphaThreshold(float t) {
  // An unchanged value records nothing, because each recorded op is a wall that stops later quads
  // from joining earlier calls.
  if (t == alphaThreshold_) return;
  alphaThreshold_ = t;
  Op op{Op::kThreshold};
  op.f = t;
  record(op);
}

// Works out texture coordinates and transformed corners in one shared order (bottom left, bottom
// right, top left, top right), then adds four vertices and two triangles to a call.
void GlRenderer::drawQuad(const Texture2D* texture, const Rect& rect, bool rotated, Size quadSize,
                          Vec2 quadOrigin, const AffineTransform& t, Color4B color, bool flipX,
                          bool flipY) {
  ++quads_;
  // Counted in quads_ all the same, but a tint with no alpha would add no colour.
  if (color.a == 0) return;
  const GlTextureStore::Entry& tex = textures_->lookup(texture);

  const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
  // Texture coordinates: v = 0 is the picture's top row.
  float left = rect.origin.x / tw, top = rect.origin.y / th;
  float right, bottom;
  float u[4], v[4];  // bottom left, bottom right, top left, top right
  if (!rotated) {
    // For a rect at (10, 20) of 30 by 40 on a 100 by 100 sheet, u runs from 0.1 to 0.4 and v from
    // 0.2 at the top to 0.6 at the bottom.
    right = (rect.origin.x + rect.size.width) / tw;
    bottom = (rect.origin.y + rect.size.height) / th;
    if (flipX) std::swap(left, right);
    if (flipY) std::swap(top, bottom);
    u[0] = left, v[0] = bottom;
    u[1] = right, v[1] = bottom;
    u[2] = left, v[2] = top;
    u[3] = right, v[3] = top;
  } else {
    // The sheet holds the frame turned a quarter clockwise: its width runs
    // down the sheet.
    right = (rect.origin.x + rect.size.height) / tw;
    // The same rect turned covers 40 across and 30 down, so u runs from 0.1 to 0.5 and v from 0.2
    // to 0.5. The quad's bottom edge lies along the sheet's left side, and flipX therefore swaps
    // top and bottom.
    bottom = (rect.origin.y + rect.size.width) / th;
    if (flipX) std::swap(top, bottom);
    if (flipY) std::swap(left, right);
    u[0] = left, v[0] = top;
    u[1] = left, v[1] = bottom;
    u[2] = right, v[2] = top;
    u[3] = right, v[3] = bottom;
  }
  const Vec2 corners[4] = {
      t.apply(quadOrigin), t.apply(Vec2(quadOrigin.x + quadSize.width, quadOrigin.y)),
      t.apply(Vec2(quadOrigin.x, quadOrigin.y + quadSize.height)),
      t.apply(Vec2(quadOrigin.x + quadSize.width, quadOrigin.y + quadSize.height))};
  // The box is taken from the transformed corners, so for a rotated quad it is larger than the
  // quad itself.
  Bounds b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Vec2& c : corners) {
    b.x0 = std::min(b.x0, c.x), b.y0 = std::min(b.y0, c.y);
    b.x1 = std::max(b.x1, c.x), b.y1 = std::max(b.y1, c.y);
  }
  Call& call = callFor(tex.id, b, 4);
  const auto base = static_cast<GLushort>(vertices_.size());
  for (int i = 0; i < 4; ++i)
    vertices_.push_back(
        {corners[i].x, corners[i].y, u[i], v[i], color.r, color.g, color.b, color.a});
  // Triangles 0-1-2 and 2-1-3 share the diagonal from bottom right to top left.
  const GLushort quad[6] = {base,
                            static_cast<GLushort>(base + 1),
                            static_cast<GLushort>(base + 2),
                            static_cast<GLushort>(base + 2),
                            static_cast<GLushort>(base + 1),
                            static_cast<GLushort>(base + 3)};
  call.indices.insert(call.indices.end(), quad, quad + 6);
}

void GlRenderer::drawPolygon(const Vec2* points, int count, Color4F fill,
                             const AffineTransform& t) {
  ++polygons_;
  if (!points || count < 3 || fill.a <= 0) return;
  // A shape this large wouldn't fit the index range even in an empty list, so submitting first
  // couldn't help.
  if (static_cast<std::size_t>(count) > kMaxVertices) return;
  const unsigned char r = toByte(fill.r), g = toByte(fill.g), b = toByte(fill.b),
                      a = toByte(fill.a);
  const Vec2 first = t.apply(points[0]);
  Bounds bounds{first.x, first.y, first.x, first.y};
  for (int i = 1; i < count; ++i) {
    const Vec2 p = t.apply(points[i]);
    bounds.x0 = std::min(bounds.x0, p.x), bounds.y0 = std::min(bounds.y0, p.y);
    bounds.x1 = std::max(bounds.x1, p.x), bounds.y1 = std::max(bounds.y1, p.y);
  }
  // The bounds must be known before callFor and the vertices stored after it, which is why the
  // points are gone through twice. The single white pixel leaves the fill colour as it is, and
  // sharing its texture lets polygons merge with each other.
  Call& call = callFor(textures_->white().id, bounds, static_cast<std::size_t>(count));
  const auto base = static_cast<GLushort>(vertices_.size());
  for (int i = 0; i < count; ++i) {
    const Vec2 p = t.apply(points[i]);
    vertices_.push_back({p.x, p.y, 0.5f, 0.5f, r, g, b, a});
  }
  // A fan: the shapes the draw node makes (boxes, dots, capsules, strokes) are convex.
  for (int i = 1; i + 1 < count; ++i) {
    call.indices.push_back(base);
    call.indices.push_back(static_cast<GLushort>(base + i));
    call.indices.push_back(static_cast<GLushort>(base + i + 1));
  }
}

void GlRenderer::beginBatch(const Texture2D* texture) {
  // Quads of one texture merge anyway; the picture is uploaded now.
  ++batchDepth_;
  if (texture) textures_->lookup(texture);
}

void GlRenderer::endBatch() {
  // An endBatch without its beginBatch leaves the depth at 0.
  if (batchDepth_ > 0) --batchDepth_;
}

void GlRenderer::drawLabel(const LabelTTF& label, const AffineTransform& nodeToWorld) {
  // The frame number passed here is the same count that endFrame hands to sweep.
  const GlLabelCache::Picture* picture = labels_->pictureFor(label, frame_);
  if (!picture) return;
  const Color3B c = label.getColor();
  drawQuad(picture->texture.get(),
           Rect(0, 0, static_cast<float>(picture->width), static_cast<float>(picture->height)),
           false, picture->size, picture->origin, nodeToWorld,
           Color4B(c.r, c.g, c.b, label.getDisplayedOpacity()), false, false);
}

// ---------------------------------------------------------------- clipping

void GlRenderer::applyClipTest() {
  // Builds one comparison for all active levels. With a plain outer clip (bit 1) and an inverted
  // inner one (bit 2), mask is 3 and ref is 1, so a pixel passes when bit 1 is set and bit 2 is
  // clear.
  GLuint ref = 0, mask = 0;
  for (const ClipLevel& level : clips_) {
    if (!level.active) continue;
    mask |= level.bit;
    if (!level.inverted) ref |= level.bit;
  }
  Op test{Op::kStencilTest};
  test.a = mask ? 1 : 0;
  record(test);
  if (!mask) return;
  Op stencilMask{Op::kStencilMask};
  // A write mask of 0 keeps the content from altering the marks it is tested against.
  stencilMask.a = 0;
  record(stencilMask);
  Op func{Op::kStencilFunc};
  func.a = GL_EQUAL, func.b = static_cast<int>(ref), func.c = static_cast<int>(mask);
  record(func);
  Op keep{Op::kStencilOp};
  keep.a = GL_KEEP;
  record(keep);
}

void GlRenderer::setColorMask(bool on) {
  Op op{Op::kColorMask};
  op.a = on ? 1 : 0;
  record(op);
}

void GlRenderer::beginStencil(float alphaThreshold, bool inverted) {
  const int depth = static_cast<int>(clips_.size());
  if (depth >= kStencilBits) {
    if (!stencilWarned_) {
      log("GlRenderer: clipping nodes nested deeper than %d draw unclipped", kStencilBits);
      stencilWarned_ = true;
    }
    // The level is pushed even though it has no bit, so that the matching endStencil pops it and
    // not the level outside.
    clips_.push_back({0, inverted, false});
    // The stencil's own drawing must still not show.
    setColorMask(false);
    return;
  }
  const GLuint bit = 1u << depth;
  clips_.push_back({bit, inverted, true});
  // Clear this level's bit everywhere, then mark it where the stencil draws.
  Op stencilMask{Op::kStencilMask};
  // glClear and GL_REPLACE both obey this mask, so the outer levels' marks survive. The clear is
  // needed because clips that follow one another at the same depth use the same bit.
  stencilMask.a = static_cast<int>(bit);
  record(stencilMask);
  record(Op{Op::kScissor});  // off: the clear covers the whole window
  record(Op{Op::kClearStencil});
  // The scissor comes back after the clear, so the stencil marks nothing outside an enclosing
  // scroll view.
  applyScissor();
  Op test{Op::kStencilTest};
  test.a = 1;
  record(test);
  Op func{Op::kStencilFunc};
  // The stencil's shape is marked wherever it draws, even outside the outer clips; applyClipTest
  // compares all levels together afterwards, so the content still stays inside them.
  func.a = GL_ALWAYS, func.b = static_cast<int>(bit), func.c = static_cast<int>(bit);
  record(func);
  Op replace{Op::kStencilOp};
  replace.a = GL_REPLACE;
  record(replace);
  setColorMask(false);
  // A threshold of 1 or more marks the stencil's whole shape, transparent
  // pixels included; a lower one only its pixels of greater alpha.
  setAlphaThreshold(alphaThreshold < 1 ? alphaThreshold : -1);
}

void GlRenderer::beginClippedContent() {
  // Undoes what beginStencil set for the mask's own drawing. The new level is already on clips_,
  // so applyClipTest includes it.
  setAlphaThreshold(-1);
  setColorMask(true);
  applyClipTest();
}

void GlRenderer::endStencil() {
  // Popping first makes applyClipTest rebuild the test from the outer levels alone. The old bit
  // stays in the buffer, but it is outside the new mask and is cleared before its next use.
  if (!clips_.empty()) clips_.pop_back();
  setAlphaThreshold(-1);
  setColorMask(true);
  applyClipTest();
}

// ---------------------------------------------------------------- scissor

void GlRenderer::applyScissor() {
  Op op{Op::kScissor};
  if (!scissors_.empty()) {
    // The top rectangle is already cut to those below it, so it alone is enough. With no
    // rectangle, a stays 0 and the test goes off.
    const PixelRect& r = scissors_.back();
    op.a = 1, op.b = r.x, op.c = r.y, op.d = r.w, op.e = r.h;
  }
  record(op);
}

void GlRenderer::pushScissor(const Rect& worldRect) {
  // Converts design points to window pixels, rounding outwards so that partly covered edge pixels
  // stay. At a scale of 2, x = 10.3 with width 20 gives floor(20.6) = 20 and ceil(60.6) = 61, a
  // width of 41. The viewport's offset is added because glScissor counts from the window's corner.
  const float sx = static_cast<float>(viewportWidth_) / design_.width;
  const float sy = static_cast<float>(viewportHeight_) / design_.height;
  int x0 = viewportX_ + static_cast<int>(std::floor(worldRect.origin.x * sx));
  int y0 = viewportY_ + static_cast<int>(std::floor(worldRect.origin.y * sy));
  int x1 =
      viewportX_ + static_cast<int>(std::ceil((worldRect.origin.x + worldRect.size.width) * sx));
  int y1 =
      viewportY_ + static_cast<int>(std::ceil((worldRect.origin.y + worldRect.size.height) * sy));
  if (!scissors_.empty()) {
    const PixelRect& o = scissors_.back();
    x0 = std::max(x0, o.x), y0 = std::max(y0, o.y);
    x1 = std::min(x1, o.x + o.w), y1 = std::min(y1, o.y + o.h);
  }
  // Rectangles that don't meet get a size of 0, which hides everything; glScissor rejects a
  // negative size.
  scissors_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  applyScissor();
}

void GlRenderer::popScissor() {
  if (!scissors_.empty()) scissors_.pop_back();
  applyScissor();
}

// ---------------------------------------------------------------- read back

std::vector<unsigned char> GlRenderer::readPixels() const {
  // The whole drawable, bars and all.
  const int w = drawableWidth_, h = drawableHeight_;
  // Reads the framebuffer, so shapes still waiting for submit are not in it; call it after
  // endFrame for the whole picture.
  std::vector<unsigned char> raw(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL rows start at the bottom; pictures start at the top.
  std::vector<unsigned char> out(raw.size());
  // With h = 3, output row 0 comes from GL row 2 and output row 2 from GL row 0.
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(raw.data() + static_cast<size_t>(h - 1 - y) * row, row,
                out.data() + static_cast<size_t>(y) * row);
  return out;
}

}  // namespace engine
