#pragma once

// The updates of the moves and scales, inline: an eased move or scale applies them every frame
// without a call through its inner action.
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Node.h"

namespace engine {
namespace detail {

// x and y in one register (a GCC and Clang vector extension); lane by lane its arithmetic is the
// scalar one, so results are equal to the bit.
typedef float XY __attribute__((vector_size(8)));

inline XY xy(const Vec2& v) {
  return XY{v.x, v.y};
}

inline Vec2 vec2(XY xy) {
  return Vec2(xy[0], xy[1]);
}

}  // namespace detail

// Puts the target at the start plus delta * t. Whatever else moved the node since the previous
// update is added to the start first, so moves run together add up instead of fighting.
inline void MoveBy::moveAt(float t) {
  if (!_target) return;
  using detail::xy;
  detail::XY from = xy(_startPosition) + (xy(_target->getPosition()) - xy(_previousPosition));
  detail::XY next = from + xy(_delta) * t;
  _target->setPosition(detail::vec2(next));
  _startPosition = detail::vec2(from);
  _previousPosition = detail::vec2(next);
}

inline void ScaleTo::scaleAt(float t) {
  if (!_target) return;
  if (t == 1) {
    _target->setScale(_finalX, _finalY);
  } else {
    detail::XY scale = detail::XY{_startX, _startY} + detail::XY{_deltaX, _deltaY} * t;
    _target->setScale(scale[0], scale[1]);
  }
}

}  // namespace engine
