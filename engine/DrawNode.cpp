/*
 * Turns polygons, dots and thick segments into point lists when they are added, then replays the
 * stored list on every draw. Shapes pile up across calls and later ones are issued after earlier
 * ones, until clear empties the list.
 */
#include "engine/DrawNode.h"

#include <cmath>

#include "engine/Renderer.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

DrawNode* DrawNode::create() {
  DrawNode* d = new DrawNode();
  return autoreleasedIf(d, d->init());
}

// The fill is stored before the border, so the border is drawn over it. A transparent fill is left
// out, yet its border can still be added.
void DrawNode::drawPolygon(const Vec2* points, int count, Color4F fillColor, float borderWidth,
                           Color4F borderColor) {
  if (!points || count < 3) return;
  if (fillColor.a > 0) shapes_.push_back({std::vector<Vec2>(points, points + count), fillColor});
  if (borderWidth <= 0 || borderColor.a <= 0) return;
  for (int i = 0; i < count; ++i) {
    // The modulo joins the last point back to the first, closing the outline.
    Vec2 a = points[i], b = points[(i + 1) % count];
    Vec2 d = b - a;
    float len = d.length();
    // Repeated points give a zero-length edge, which would divide by zero below.
    if (len <= 0) continue;
    // n is the edge's normal scaled to borderWidth. For an edge from (0,0) to (10,0) with width 2,
    // n is (0,2) and the quad spans y from -2 to 2.
    Vec2 n(-d.y / len * borderWidth, d.x / len * borderWidth);
    shapes_.push_back({{a - n, b - n, b + n, a + n}, borderColor});
  }
}

void DrawNode::drawDot(Vec2 position, float radius, Color4F color) {
  if (radius <= 0) return;
  Shape s{{}, color};
  s.points.reserve(kCircleSegments);
  for (int i = 0; i < kCircleSegments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / kCircleSegments;
    s.points.push_back(position + Vec2(std::cos(a), std::sin(a)) * radius);
  }
  shapes_.push_back(std::move(s));
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) {
  if (radius <= 0) return;
  Vec2 d = to - from;
  float len = d.length();
  // With no length there is no direction to build a capsule along, so a dot stands in.
  if (len <= 0) {
    drawDot(from, radius, color);
    return;
  }
  // A capsule: a half circle around `to` from one side of the stroke to the
  // other, then a half circle around `from` back again.
  const float base = std::atan2(d.y, d.x);
  const int half = kCircleSegments / 2;
  Shape s{{}, color};
  // Both loops include their two end angles, so 32 circle segments give 2 * 17 = 34 points; the
  // straight sides are the joins between the arcs.
  s.points.reserve(2 * (half + 1));
  for (int i = 0; i <= half; ++i) {
    float a = base - kPi / 2 + kPi * static_cast<float>(i) / half;
    s.points.push_back(to + Vec2(std::cos(a), std::sin(a)) * radius);
  }
  for (int i = 0; i <= half; ++i) {
    float a = base + kPi / 2 + kPi * static_cast<float>(i) / half;
    s.points.push_back(from + Vec2(std::cos(a), std::sin(a)) * radius);
  }
  shapes_.push_back(std::move(s));
}

void DrawNode::clear() { shapes_.clear(); }

void DrawNode::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
  const float alpha = getDisplayedOpacity() / 255.f;
  for (const Shape& s : shapes_) {
    // Fading a copy keeps the stored alpha intact, so repeated draws don't compound the opacity.
    Color4F c = s.color;
    c.a *= alpha;
    renderer->drawPolygon(s.points.data(), static_cast<int>(s.points.size()), c, nodeToWorld);
  }
}

}  // namespace engine
