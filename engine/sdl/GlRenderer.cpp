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

// 16-bit indices: a flush before the count runs past them.
constexpr std::size_t kMaxVertices = 65532;
constexpr int kStencilBits = 8;

unsigned char toByte(float v) {
  return static_cast<unsigned char>(std::lround(std::min(1.f, std::max(0.f, v)) * 255));
}

}  // namespace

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

void GlRenderer::setViewport(int drawableWidth, int drawableHeight, int x, int y, int width,
                             int height) {
  drawableWidth_ = std::max(1, drawableWidth);
  drawableHeight_ = std::max(1, drawableHeight);
  viewportX_ = std::max(0, x);
  viewportY_ = std::max(0, y);
  viewportWidth_ = std::max(1, width);
  viewportHeight_ = std::max(1, height);
}

Size GlRenderer::designSize() const {
  if (fixedDesign_.width > 0 && fixedDesign_.height > 0) return fixedDesign_;
  return Director::getInstance()->getWinSize();
}

void GlRenderer::installLabelHook() {
  LabelTTF::setDrawHook([](Renderer* r, const LabelTTF& label, const AffineTransform& t) {
    if (auto* gl = dynamic_cast<GlRenderer*>(r)) gl->drawLabel(label, t);
  });
}

void GlRenderer::beginFrame() {
  ++frame_;
  drawCalls_ = quads_ = polygons_ = 0;
  vertices_.clear();
  indices_.clear();
  clips_.clear();
  scissors_.clear();
  batchDepth_ = 0;
  design_ = designSize();
  if (design_.width <= 0 || design_.height <= 0) design_ = Size(1, 1);

  glViewport(viewportX_, viewportY_, viewportWidth_, viewportHeight_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(clear_.r, clear_.g, clear_.b, clear_.a);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  program_->use();
  // Design points (origin bottom left) to clip space.
  glUniform4f(projectionUniform_, 2.f / design_.width, 2.f / design_.height, -1.f, -1.f);
  glUniform1i(textureUniform_, 0);
  alphaThreshold_ = -1;
  glUniform1f(thresholdUniform_, alphaThreshold_);
  glActiveTexture(GL_TEXTURE0);
  currentTexture_ = textures_->white().id;
  glBindTexture(GL_TEXTURE_2D, currentTexture_);

  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glEnableVertexAttribArray(GlProgram::kPosition);
  glEnableVertexAttribArray(GlProgram::kTexCoord);
  glEnableVertexAttribArray(GlProgram::kColor);
}

void GlRenderer::endFrame() {
  flush();
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  clips_.clear();
  scissors_.clear();
  labels_->sweep(frame_);
}

void GlRenderer::flush() {
  if (indices_.empty()) {
    vertices_.clear();
    return;
  }
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(GLushort)),
               indices_.data(), GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glVertexAttribPointer(GlProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(GlProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(GlProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, r)));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

void GlRenderer::useTexture(GLuint id) {
  if (id == currentTexture_) return;
  flush();
  currentTexture_ = id;
  glBindTexture(GL_TEXTURE_2D, id);
}

void GlRenderer::setAlphaThreshold(float t) {
  if (t == alphaThreshold_) return;
  flush();
  alphaThreshold_ = t;
  glUniform1f(thresholdUniform_, t);
}

void GlRenderer::drawQuad(const Texture2D* texture, const Rect& rect, bool rotated, Size quadSize,
                          Vec2 quadOrigin, const AffineTransform& t, Color4B color, bool flipX,
                          bool flipY) {
  ++quads_;
  if (color.a == 0) return;
  const GlTextureStore::Entry& tex = textures_->lookup(texture);
  useTexture(tex.id);
  if (vertices_.size() + 4 > kMaxVertices) flush();

  const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
  // Texture coordinates: v = 0 is the picture's top row.
  float left = rect.origin.x / tw, top = rect.origin.y / th;
  float right, bottom;
  float u[4], v[4];  // bottom left, bottom right, top left, top right
  if (!rotated) {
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
  const auto base = static_cast<GLushort>(vertices_.size());
  for (int i = 0; i < 4; ++i)
    vertices_.push_back(
        {corners[i].x, corners[i].y, u[i], v[i], color.r, color.g, color.b, color.a});
  const GLushort quad[6] = {base,
                            static_cast<GLushort>(base + 1),
                            static_cast<GLushort>(base + 2),
                            static_cast<GLushort>(base + 2),
                            static_cast<GLushort>(base + 1),
                            static_cast<GLushort>(base + 3)};
  indices_.insert(indices_.end(), quad, quad + 6);
}

void GlRenderer::drawPolygon(const Vec2* points, int count, Color4F fill,
                             const AffineTransform& t) {
  ++polygons_;
  if (!points || count < 3 || fill.a <= 0) return;
  if (static_cast<std::size_t>(count) > kMaxVertices) return;
  useTexture(textures_->white().id);
  if (vertices_.size() + static_cast<std::size_t>(count) > kMaxVertices) flush();
  const unsigned char r = toByte(fill.r), g = toByte(fill.g), b = toByte(fill.b),
                      a = toByte(fill.a);
  const auto base = static_cast<GLushort>(vertices_.size());
  for (int i = 0; i < count; ++i) {
    const Vec2 p = t.apply(points[i]);
    vertices_.push_back({p.x, p.y, 0.5f, 0.5f, r, g, b, a});
  }
  // A fan: the shapes the draw node makes (boxes, dots, capsules, strokes) are convex.
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(base);
    indices_.push_back(static_cast<GLushort>(base + i));
    indices_.push_back(static_cast<GLushort>(base + i + 1));
  }
}

void GlRenderer::beginBatch(const Texture2D* texture) {
  // Quads of one texture merge anyway; binding now keeps the batch's first
  // quad from splitting a call.
  ++batchDepth_;
  if (texture) useTexture(textures_->lookup(texture).id);
}

void GlRenderer::endBatch() {
  if (batchDepth_ > 0) --batchDepth_;
}

void GlRenderer::drawLabel(const LabelTTF& label, const AffineTransform& nodeToWorld) {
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
  GLuint ref = 0, mask = 0;
  for (const ClipLevel& level : clips_) {
    if (!level.active) continue;
    mask |= level.bit;
    if (!level.inverted) ref |= level.bit;
  }
  if (!mask) {
    glDisable(GL_STENCIL_TEST);
    return;
  }
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0);
  glStencilFunc(GL_EQUAL, static_cast<GLint>(ref), mask);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlRenderer::beginStencil(float alphaThreshold, bool inverted) {
  flush();
  const int depth = static_cast<int>(clips_.size());
  if (depth >= kStencilBits) {
    if (!stencilWarned_) {
      log("GlRenderer: clipping nodes nested deeper than %d draw unclipped", kStencilBits);
      stencilWarned_ = true;
    }
    clips_.push_back({0, inverted, false});
    // The stencil's own drawing must still not show.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    return;
  }
  const GLuint bit = 1u << depth;
  clips_.push_back({bit, inverted, true});
  // Clear this level's bit everywhere, then mark it where the stencil draws.
  glStencilMask(bit);
  glDisable(GL_SCISSOR_TEST);
  glClear(GL_STENCIL_BUFFER_BIT);
  applyScissor();
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  // A threshold of 1 or more marks the stencil's whole shape, transparent
  // pixels included; a lower one only its pixels of greater alpha.
  setAlphaThreshold(alphaThreshold < 1 ? alphaThreshold : -1);
}

void GlRenderer::beginClippedContent() {
  flush();
  setAlphaThreshold(-1);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  applyClipTest();
}

void GlRenderer::endStencil() {
  flush();
  if (!clips_.empty()) clips_.pop_back();
  setAlphaThreshold(-1);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  applyClipTest();
}

// ---------------------------------------------------------------- scissor

void GlRenderer::applyScissor() {
  if (scissors_.empty()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const PixelRect& r = scissors_.back();
  glEnable(GL_SCISSOR_TEST);
  glScissor(r.x, r.y, r.w, r.h);
}

void GlRenderer::pushScissor(const Rect& worldRect) {
  flush();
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
  scissors_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  applyScissor();
}

void GlRenderer::popScissor() {
  flush();
  if (!scissors_.empty()) scissors_.pop_back();
  applyScissor();
}

// ---------------------------------------------------------------- read back

std::vector<unsigned char> GlRenderer::readPixels() const {
  // The whole drawable, bars and all.
  const int w = drawableWidth_, h = drawableHeight_;
  std::vector<unsigned char> raw(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL rows start at the bottom; pictures start at the top.
  std::vector<unsigned char> out(raw.size());
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(raw.data() + static_cast<size_t>(h - 1 - y) * row, row,
                out.data() + static_cast<size_t>(y) * row);
  return out;
}

}  // namespace engine
