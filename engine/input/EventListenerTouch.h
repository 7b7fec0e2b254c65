#pragma once

#include <functional>

#include "engine/base/Ref.h"

namespace engine {

class Event;
class Node;
class Touch;

// A one-by-one touch listener: onTouchBegan decides whether it claims a touch; the claimed
// touch's moves, end and cancel then go to it alone. A swallowing listener that claims a touch
// hides it from the listeners behind it.
class EventListenerTouchOneByOne : public Ref {
 public:
  static EventListenerTouchOneByOne* create();

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
  bool isSwallowTouches() const { return _swallowTouches; }
  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }

  // The node whose place in the scene graph orders this listener (null until registered).
  Node* getAssociatedNode() const { return _node; }
  bool isRegistered() const { return _registered; }
  bool init() { return true; }

 private:
  friend class EventDispatcher;
  Node* _node = nullptr;
  bool _registered = false;
  bool _paused = false;
  bool _swallowTouches = false;
  bool _enabled = true;
};

}  // namespace engine
