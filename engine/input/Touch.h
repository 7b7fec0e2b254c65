#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

// One finger (or the mouse) on the screen. Locations are in design-resolution space, origin at the
// lower left, y up.
class Touch : public Ref {
 public:
  Touch() = default;

  int getID() const { return _id; }
  Vec2 getLocation() const { return _point; }
  Vec2 getPreviousLocation() const { return _previousPoint; }
  Vec2 getStartLocation() const { return _startPoint; }
  // How far the touch moved since the previous report.
  Vec2 getDelta() const { return _point - _previousPoint; }

  // The first report of a touch fixes its id and start point; later ones move it.
  void setTouchInfo(int id, float x, float y);
  void setTouchInfo(int id, const Vec2& point) { setTouchInfo(id, point.x, point.y); }

 private:
  int _id = 0;
  bool _started = false;
  Vec2 _point;
  Vec2 _previousPoint;
  Vec2 _startPoint;
};

}  // namespace engine
