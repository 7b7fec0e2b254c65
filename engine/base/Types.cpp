/*
 * Defines the shared constants and the longer rectangle and transform operations of Types.h. The
 * constants are built from constant expressions, so they are set before any dynamic initialiser
 * runs and other statics may read them. Both rectangle results come from minimum and maximum
 * edges, turned back into origin and size.
 */
#include "engine/base/Types.h"

#include <algorithm>

namespace engine {

const Vec2 Vec2::ZERO{0, 0};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};
const Vec2 Vec2::ANCHOR_TOP_LEFT{0, 1};
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1, 0};
const Vec2 Vec2::ANCHOR_TOP_RIGHT{1, 1};
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1};
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0};

const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::ORANGE{255, 127, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color3B Color3B::MAGENTA{255, 0, 255};

const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4B Color4B::TRANSPARENT_BLACK{0, 0, 0, 0};

const Color4F Color4F::WHITE{1, 1, 1, 1};
const Color4F Color4F::BLACK{0, 0, 0, 1};

const AffineTransform AffineTransform::IDENTITY{};

// A zero-sized rectangle still counts as a point: {0, 0, 0, 0} with {10, 10, 5, 5} gives {0, 0,
// 15, 15}.
Rect Rect::unionWithRect(const Rect& r) const {
  float minX = std::min(getMinX(), r.getMinX());
  float minY = std::min(getMinY(), r.getMinY());
  float maxX = std::max(getMaxX(), r.getMaxX());
  float maxY = std::max(getMaxY(), r.getMaxY());
  return {minX, minY, maxX - minX, maxY - minY};
}

Rect AffineTransform::apply(const Rect& r) const {
  // All four corners are needed, since rotation or shear can make any of them the extreme one.
  Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
               apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::invert() const {
  float det = a * d - b * c;
  // A zero determinant has no inverse; the caller gets the identity, not an error.
  if (det == 0) return IDENTITY;
  float inv = 1.0f / det;
  // Scale 2 with tx 10: det is 4, a becomes 0.5 and tx becomes -20 * 0.25 = -5, so x = 3 maps to
  // 16 and back to 3.
  return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform AffineTransform::translate(float x, float y) const {
  // The shift goes through this transform's axes: under scale 2, translate(3, 0) adds 6 to tx.
  return {a, b, c, d, tx + a * x + c * y, ty + b * x + d * y};
}

}  // namespace engine
