#pragma once

// The updates of the moves and scales, inline: an eased move or scale applies them every frame
// without a call through its inner action.
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Node.h"

namespace engine {

// Puts the target at the start plus delta * t. Whatever else moved the node since the previous
// update is added to the start first, so moves run together add up instead of fighting.
inline void MoveBy::moveAt(float t) {
  if (!_target) return;
  // In locals, so each value is read and written once.
  Vec2 from = _startPosition + (_target->getPosition() - _previousPosition);
  Vec2 next = from + _delta * t;
  _target->setPosition(next);
  _startPosition = from;
  _previousPosition = next;
}

inline void ScaleTo::scaleAt(float t) {
  if (!_target) return;
  if (t == 1) {
    _target->setScale(_finalX, _finalY);
  } else {
    _target->setScale(_startX + _deltaX * t, _startY + _deltaY * t);
  }
}

}  // namespace engine
