/*
 * Affine matrix arithmetic, and text parsing in which numbers() collects the values and its
 * callers accept only the exact count they need.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace engine {

Rect AffineTransform::apply(const Rect& r) const {
  // A turn can make any corner the lowest, so all four are mapped: a quarter turn takes
  // Rect(0,0,2,1) to Rect(-1,0,1,2).
  Vec2 p[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
               apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
  // Order matters: a move by 10 followed by a scale of 2 gives tx = 10 * 2 = 20, the reverse order
  // 10.
  return make(a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
              tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty);
}

AffineTransform AffineTransform::translate(float x, float y) const {
  // The offset passes through the matrix first: with a = 2, x = 5 adds 10 to tx.
  return make(a, b, c, d, tx + a * x + c * y, ty + b * x + d * y);
}

AffineTransform AffineTransform::rotate(float radians) const {
  const float s = std::sin(radians), co = std::cos(radians);
  return make(a * co + c * s, b * co + d * s, c * co - a * s, d * co - b * s, tx, ty);
}

AffineTransform AffineTransform::scale(float sx, float sy) const {
  return make(a * sx, b * sx, c * sy, d * sy, tx, ty);
}

AffineTransform AffineTransform::invert() const {
  const float det = a * d - b * c;
  // A matrix that flattens the plane has no inverse; identity stands in for it.
  if (det == 0) return identity();
  const float k = 1.f / det;
  return make(k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty));
}

namespace {
// Pulls the numbers out of a text like "{{1,2},{3,4}}".
std::vector<float> numbers(const std::string& s) {
  std::vector<float> out;
  const char* p = s.c_str();
  while (*p) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
      char* end = nullptr;
      float v = std::strtof(p, &end);
      // A lone sign or dot converts nothing and leaves end at p; without this step the loop would
      // never advance.
      if (end == p) {
        ++p;
        continue;
      }
      out.push_back(v);
      p = end;
    } else {
      ++p;
    }
  }
  return out;
}
}  // namespace

Vec2 pointFromString(const std::string& s) {
  auto n = numbers(s);
  return n.size() == 2 ? Vec2(n[0], n[1]) : Vec2();
}

Size sizeFromString(const std::string& s) {
  auto n = numbers(s);
  return n.size() == 2 ? Size(n[0], n[1]) : Size();
}

Rect rectFromString(const std::string& s) {
  auto n = numbers(s);
  return n.size() == 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}

}  // namespace engine
