// Geometry: points, sizes, rectangles, affine transforms and colours, in design points.
// The origin is the bottom left; y grows upwards; rotation in degrees, clockwise on screen.
#pragma once

#include <cmath>
#include <string>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Zero is not checked: the result is then infinite or NaN, as float division gives it.
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Exact comparison with no tolerance: values that were rounded differently are unequal, and a
  // NaN is unequal even to itself.
  bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
  bool operator!=(Vec2 o) const { return !(*this == o); }
  float length() const { return std::sqrt(x * x + y * y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
};
using Point = Vec2;

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  Size operator*(float s) const { return {width * s, height * s}; }
  bool operator==(Size o) const { return width == o.width && height == o.height; }
  bool operator!=(Size o) const { return !(*this == o); }
};

// origin is the corner with the smallest x and y as long as the size is not negative. The max and
// mid values are computed at each call, so changing origin moves the whole rectangle. With a
// negative width maxX() lies below minX() and containsPoint is false for every point.
struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  Rect(Vec2 o, Size s) : origin(o), size(s) {}
  float minX() const { return origin.x; }
  float midX() const { return origin.x + size.width / 2; }
  float maxX() const { return origin.x + size.width; }
  float minY() const { return origin.y; }
  float midY() const { return origin.y + size.height / 2; }
  float maxY() const { return origin.y + size.height; }
  // Edges count as inside, as the engine's hit tests expect.
  bool containsPoint(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  bool intersects(const Rect& o) const {
    // Apart only when one ends strictly before the other begins, so touching counts: for x ranges
    // 0 to 10 and 10 to 15, 10 < 10 is false.
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
  }
  bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
  bool operator!=(const Rect& o) const { return !(*this == o); }
};

// x' = a·x + c·y + tx; y' = b·x + d·y + ty.
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static AffineTransform identity() { return {}; }
  static AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
    AffineTransform t;
    t.a = a;
    t.b = b;
    t.c = c;
    t.d = d;
    t.tx = tx;
    t.ty = ty;
    return t;
  }
  // For positions, not offsets, because tx and ty are added too. With a = 2, d = 3, tx = 1 and the
  // rest 0, (4,5) becomes (9,15).
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The axis-aligned box of the transformed rectangle.
  Rect apply(const Rect& r) const;
  // this then other: (other ∘ this)
  AffineTransform concat(const AffineTransform& other) const;
  // This and the next two return a new transform whose added step acts before the existing ones:
  // identity().translate(10,0) followed by a quarter-turn rotate takes (1,0) to (0,1), then to
  // (10,1).
  AffineTransform translate(float x, float y) const;
  // Positive angles turn counterclockwise with y upwards, the opposite of the clockwise degrees
  // named above.
  AffineTransform rotate(float radians) const;
  AffineTransform scale(float sx, float sy) const;
  // Gives identity when the determinant is exactly 0, so a caller cannot tell that case from a
  // real identity.
  AffineTransform invert() const;
  bool operator==(const AffineTransform& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
  }
};

struct Color3B {
  unsigned char r = 255, g = 255, b = 255;
  constexpr Color3B() = default;
  constexpr Color3B(unsigned char r_, unsigned char g_, unsigned char b_) : r(r_), g(g_), b(b_) {}
  bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(Color3B o) const { return !(*this == o); }
  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
  unsigned char r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(unsigned char r_, unsigned char g_, unsigned char b_, unsigned char a_)
      : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(Color4B o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Defaults to opaque white like the byte colours, but with 1 in place of 255; values are not
// clamped.
struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color4F() = default;
  constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
};

// The engine's text forms: "{x,y}", "{w,h}", "{{x,y},{w,h}}". Malformed text gives zeros.
Vec2 pointFromString(const std::string& s);
Size sizeFromString(const std::string& s);
Rect rectFromString(const std::string& s);

// Only the unit changes, not the direction: 90 gives about 1.5708, and a clockwise angle still has
// to be negated for rotate().
inline float degreesToRadians(float d) { return d * 3.14159265358979323846f / 180.f; }

}  // namespace engine
