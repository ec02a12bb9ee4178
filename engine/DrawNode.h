// DrawNode: filled shapes in the node's own space: polygons (with an optional
// border), dots and thick segments with round ends. Every shape is kept as one
// or more convex or simple polygons and drawn with renderer->drawPolygon, one
// call each, in the order drawn. Alpha is multiplied by the displayed opacity.
#pragma once

#include <vector>

#include "engine/Node.h"

namespace engine {

class DrawNode : public Node {
 public:
  // Points used to approximate a full circle (dots and segment ends).
  static constexpr int kCircleSegments = 32;

  static DrawNode* create();

  // A polygon of `count` points (at least 3) filled with fillColor; a border of
  // borderWidth points on either side of each edge when borderWidth > 0.
  void drawPolygon(const Vec2* points, int count, Color4F fillColor, float borderWidth,
                   Color4F borderColor);
  void drawDot(Vec2 position, float radius, Color4F color);
  // A stroke from `from` to `to`, `radius` points on either side, round ends.
  void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
  void clear();

  struct Shape {
    std::vector<Vec2> points;
    Color4F color;
  };
  const std::vector<Shape>& getShapes() const { return shapes_; }

  void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

 protected:
  DrawNode() = default;

 private:
  std::vector<Shape> shapes_;
};

}  // namespace engine
