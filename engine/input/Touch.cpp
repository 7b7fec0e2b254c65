/*
 * Keeps a touch's start, previous and current points in step as position reports come in.
 */
#include "engine/input/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, float x, float y) {
  _id = id;
  if (!_started) {
    _started = true;
    _startPoint = _previousPoint = _point = Vec2(x, y);
    return;
  }
  _previousPoint = _point;
  _point = Vec2(x, y);
}

}  // namespace engine
