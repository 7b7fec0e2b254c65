/*
 * Plain value types for positions, sizes, rectangles, colours and 2D transforms, copied freely and
 * owning nothing. Rect is built from Vec2 and Size, and AffineTransform maps points directly and
 * rectangles to their bounding box. Comparisons are exact, field by field, with no tolerance for
 * float rounding. The named constants are only declared here, as a class is incomplete inside its
 * own body; Types.cpp defines them.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

  float length() const { return std::sqrt(x * x + y * y); }
  // Skips the square root: enough for comparing lengths, if the limit is squared too (5 becomes
  // 25).
  float lengthSquared() const { return x * x + y * y; }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }

  static const Vec2 ZERO;
  // Fractions with y growing upwards: the TOP names have y 1, the BOTTOM ones y 0.
  static const Vec2 ANCHOR_MIDDLE;
  static const Vec2 ANCHOR_BOTTOM_LEFT;
  static const Vec2 ANCHOR_TOP_LEFT;
  static const Vec2 ANCHOR_BOTTOM_RIGHT;
  static const Vec2 ANCHOR_TOP_RIGHT;
  static const Vec2 ANCHOR_MIDDLE_LEFT;
  static const Vec2 ANCHOR_MIDDLE_RIGHT;
  static const Vec2 ANCHOR_MIDDLE_TOP;
  static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

inline constexpr Vec2 operator*(float s, const Vec2& v) {
  return v * s;
}

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}

  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr Size operator/(float s) const { return {width / s, height / s}; }
  constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
  constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
  constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  constexpr bool operator!=(const Size& o) const { return !(*this == o); }

  static const Size ZERO;
};

// Stored as origin plus size; the maximum edges are computed. Nothing normalises a negative width
// or height, so such a rectangle has its maximum below its minimum and contains no point.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMidX() const { return origin.x + size.width / 2; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMidY() const { return origin.y + size.height / 2; }
  constexpr float getMaxY() const { return origin.y + size.height; }

  // Edges are inside: a touch on the border of a button hits it.
  constexpr bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  constexpr bool intersectsRect(const Rect& r) const {
    // Two rectangles miss each other only if a gap separates them on some axis. Shared edges count
    // as a hit: x spans 0..10 and 10..20 intersect when the y spans meet.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  Rect unionWithRect(const Rect& r) const;
  constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
  constexpr bool operator!=(const Rect& o) const { return !(*this == o); }

  static const Rect ZERO;
};

struct Color3B {
  uint8_t r = 0, g = 0, b = 0;
  constexpr Color3B() = default;
  constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
  constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

  static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, GRAY, MAGENTA;
};

struct Color4B {
  // Alpha starts at 0, so a default Color4B is transparent black, not opaque.
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color4B(const Color3B& c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
  constexpr bool operator==(const Color4B& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }
  constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

  static const Color4B WHITE, BLACK, TRANSPARENT_BLACK;
};

struct Color4F {
  float r = 0, g = 0, b = 0, a = 0;
  constexpr Color4F() = default;
  constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Maps 0..255 to 0..1, so 255 gives 1 and 51 gives about 0.2. Explicit, so the change of range
  // shows at the call.
  constexpr explicit Color4F(const Color4B& c)
      : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
  constexpr bool operator==(const Color4F& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }
  constexpr bool operator!=(const Color4F& o) const { return !(*this == o); }

  static const Color4F WHITE, BLACK;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  // The defaults form the identity. Member order matters: brace lists fill this aggregate as a, b,
  // c, d, tx, ty.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Axis-aligned bounds of the transformed rectangle.
  Rect apply(const Rect& r) const;
  // this applied after other: result(p) = this(other(p)).
  AffineTransform concat(const AffineTransform& o) const {  // inline: once per node per frame
    // With this scaling by 2 and o shifting x by 3, tx = 2 * 3 = 6: x = 1 goes to 4, then to 8,
    // the same as 2 * 1 + 6. The other way round would give 2 * 1 + 3 = 5.
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // A zero determinant yields IDENTITY, so a caller that must tell a collapsed transform apart has
  // to test for it first.
  AffineTransform invert() const;
  // Same as concat with a pure translation: the shift happens before this transform's scale or
  // rotation.
  AffineTransform translate(float x, float y) const;
  bool operator==(const AffineTransform& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
  }

  static const AffineTransform IDENTITY;
};

}  // namespace engine
