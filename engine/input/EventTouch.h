#pragma once

#include "engine/input/Event.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// The event that goes with a touch callback.
class EventTouch : public Event {
 public:
  explicit EventTouch(TouchPhase phase) : Event(Type::TOUCH), _phase(phase) {}
  TouchPhase getEventCode() const { return _phase; }

 private:
  TouchPhase _phase;
};

}  // namespace engine
