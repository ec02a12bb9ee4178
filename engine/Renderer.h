// Renderer: what the node tree draws into. The headless host sets none (the
// director then skips drawing); NullRenderer only counts what would be drawn,
// for tests; the window backend implements the same calls with OpenGL.
#pragma once

#include "engine/Geometry.h"

namespace engine {

class Node;
class Texture2D;

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void beginFrame() {}
  virtual void endFrame() {}
  // One textured quad: rect is the texture rectangle in pixels (top-left
  // origin), size the quad's size in points, drawn through nodeToWorld.
  virtual void drawQuad(const Texture2D* texture, const Rect& textureRect, bool rotated,
                        Size quadSize, Vec2 quadOrigin, const AffineTransform& nodeToWorld,
                        Color4B color, bool flipX, bool flipY) = 0;
  // Filled polygon in node space.
  virtual void drawPolygon(const Vec2* points, int count, Color4F fill,
                           const AffineTransform& nodeToWorld) = 0;
  // Groups the quads of a batch into one draw call.
  virtual void beginBatch(const Texture2D* texture) { (void)texture; }
  virtual void endBatch() {}
  // Clipping: draw the stencil's children (they mark the stencil), then the
  // clipped content; end restores. Headless renderers may ignore all three.
  virtual void beginStencil(float alphaThreshold, bool inverted) {
    (void)alphaThreshold;
    (void)inverted;
  }
  virtual void beginClippedContent() {}
  virtual void endStencil() {}
  // A rectangle of the window (design points) outside which nothing draws.
  virtual void pushScissor(const Rect& worldRect) { (void)worldRect; }
  virtual void popScissor() {}
};

// Draws nothing; counts quads, polygons and draw calls (a batch is one call).
class NullRenderer : public Renderer {
 public:
  void beginFrame() override { quads = polygons = drawCalls = 0; }
  void drawQuad(const Texture2D*, const Rect&, bool, Size, Vec2, const AffineTransform&, Color4B,
                bool, bool) override {
    ++quads;
    if (!inBatch_) ++drawCalls;
  }
  void drawPolygon(const Vec2*, int, Color4F, const AffineTransform&) override {
    ++polygons;
    ++drawCalls;
  }
  void beginBatch(const Texture2D*) override {
    inBatch_ = true;
    ++drawCalls;
  }
  void endBatch() override { inBatch_ = false; }

  long quads = 0, polygons = 0, drawCalls = 0;

 private:
  bool inBatch_ = false;
};

}  // namespace engine
