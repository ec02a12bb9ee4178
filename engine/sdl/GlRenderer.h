// GlRenderer: draws the node tree with OpenGL through shaders and vertex
// buffers only (what OpenGL ES 2.0 also offers), on a GL 2.1 context.
//
// Vertices are transformed to design points on the CPU and gathered for the
// whole frame; endFrame uploads them in one go and then issues the frame's
// draw calls. A quad joins the latest call of its texture when nothing drawn
// since overlaps it (pixels no other quad touches come out the same in either
// order), so a sprite batch, and pictures of one sheet with other pictures
// between them but not over them, are one draw call. Changes of the clip
// state and of the stencil's alpha threshold are kept in order between the
// calls and nothing moves across them. The projection maps the design
// resolution onto the whole viewport (exact fit). Textures are premultiplied;
// colours tint them and opacity scales them. Clipping nodes mark one stencil
// bit each (up to eight deep); scroll views intersect scissor rectangles.
// System-font labels come through LabelTTF's draw hook and are drawn as
// cached pictures.
//
// Create it with the GL context current and keep that context current for
// its whole life.
#pragma once

#include <memory>
#include <vector>

#include "engine/Renderer.h"
#include "engine/sdl/GlApi.h"

namespace engine {

class GlLabelCache;
class GlProgram;
class GlTextureStore;
class LabelTTF;

class GlRenderer : public Renderer {
 public:
  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // False when the shaders could not be built (the log says why).
  bool isValid() const;
  // The drawable's size in pixels; the picture fills it.
  void setViewport(int width, int height);
  // The picture in a part of the drawable (x, y from its bottom-left corner);
  // the rest is cleared and left empty (the bars of a letterbox).
  void setViewport(int drawableWidth, int drawableHeight, int x, int y, int width, int height);
  int viewportWidth() const { return viewportWidth_; }
  int viewportHeight() const { return viewportHeight_; }
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  // What shows where nothing is drawn (black by default).
  void setClearColor(Color4F c) { clear_ = c; }
  // The design size the viewport shows; 0 × 0 (the default) follows the director.
  void setDesignSize(Size design) { fixedDesign_ = design; }

  void beginFrame() override;
  void endFrame() override;
  void drawQuad(const Texture2D* texture, const Rect& textureRect, bool rotated, Size quadSize,
                Vec2 quadOrigin, const AffineTransform& nodeToWorld, Color4B color, bool flipX,
                bool flipY) override;
  void drawPolygon(const Vec2* points, int count, Color4F fill,
                   const AffineTransform& nodeToWorld) override;
  void beginBatch(const Texture2D* texture) override;
  void endBatch() override;
  void beginStencil(float alphaThreshold, bool inverted) override;
  void beginClippedContent() override;
  void endStencil() override;
  void pushScissor(const Rect& worldRect) override;
  void popScissor() override;

  void drawLabel(const LabelTTF& label, const AffineTransform& nodeToWorld);
  // Routes every LabelTTF drawn into a GlRenderer to drawLabel (other
  // renderers keep drawing no text).
  static void installLabelHook();

  // Of the last frame begun: real GL draw calls, and what was drawn.
  long drawCalls() const { return drawCalls_; }
  long quads() const { return quads_; }
  long polygons() const { return polygons_; }
  unsigned long frameCount() const { return frame_; }

  // The pixels drawn so far in the whole drawable (the back buffer), RGBA, rows top first.
  std::vector<unsigned char> readPixels() const;

  GlTextureStore& textures() { return *textures_; }
  GlLabelCache& labels() { return *labels_; }

 private:
  struct Vertex {
    float x, y, u, v;
    unsigned char r, g, b, a;
  };
  struct ClipLevel {
    GLuint bit;
    bool inverted;
    bool active;  // false past the stencil's depth: drawn unclipped
  };
  struct PixelRect {
    int x, y, w, h;
  };
  // Where a call's quads lie, in design points.
  struct Bounds {
    float x0, y0, x1, y1;
  };
  // One draw call of the frame: its texture, its triangles, the bounds of
  // each shape (while there are few) and of them all.
  struct Call {
    GLuint texture = 0;
    std::vector<GLushort> indices;
    std::vector<Bounds> parts;
    Bounds bounds{0, 0, 0, 0};
    bool overlaps(const Bounds& b) const;
    void add(const Bounds& b);
    static bool touches(const Bounds& a, const Bounds& b);
  };
  // What endFrame replays in order: a call, or a change of GL state.
  struct Op {
    enum Kind : unsigned char {
      kDraw,
      kThreshold,
      kColorMask,
      kStencilMask,
      kClearStencil,
      kStencilTest,
      kStencilFunc,
      kStencilOp,
      kScissor
    };
    Kind kind;
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    float f = 0;
  };

  // The call the next shape of `texture` over `bounds` goes into.
  Call& callFor(GLuint texture, const Bounds& bounds, std::size_t vertexCount);
  void record(const Op& op);
  // Uploads the vertices gathered so far and issues the recorded calls.
  void submit();
  void setAlphaThreshold(float t);
  void setColorMask(bool on);
  void applyClipTest();
  void applyScissor();
  Size designSize() const;

  std::unique_ptr<GlProgram> program_;
  std::unique_ptr<GlTextureStore> textures_;
  std::unique_ptr<GlLabelCache> labels_;
  GLint projectionUniform_ = -1, textureUniform_ = -1, thresholdUniform_ = -1;
  GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
  std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;  // of the GL buffers, in bytes
  std::vector<Vertex> vertices_;
  std::vector<GLushort> indices_;  // the frame's calls one after the other, for the upload
  std::vector<Call> calls_;        // kept from frame to frame with their storage
  std::size_t callsUsed_ = 0;
  std::vector<Op> ops_;
  std::size_t mergeFloor_ = 0;  // no quad joins a call recorded before this op
  float alphaThreshold_ = -1;
  std::vector<ClipLevel> clips_;
  bool stencilWarned_ = false;
  std::vector<PixelRect> scissors_;
  int viewportWidth_ = 1, viewportHeight_ = 1;
  int viewportX_ = 0, viewportY_ = 0;
  int drawableWidth_ = 1, drawableHeight_ = 1;
  Size fixedDesign_;
  Size design_{1, 1};
  Color4F clear_{0, 0, 0, 1};
  long drawCalls_ = 0, quads_ = 0, polygons_ = 0;
  unsigned long frame_ = 0;
  int batchDepth_ = 0;
};

}  // namespace engine
