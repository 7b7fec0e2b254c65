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
  // A swallowing listener whose four callbacks go to the same-named handlers of `handler` (a
  // Layer, or any object with those four public handlers); the caller registers it.
  template <typename Handler>
  static EventListenerTouchOneByOne* createSwallowingFor(Handler* handler);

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

template <typename Handler>
EventListenerTouchOneByOne* EventListenerTouchOneByOne::createSwallowingFor(Handler* handler) {
  EventListenerTouchOneByOne* listener = create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [handler](Touch* t, Event* e) { return handler->onTouchBegan(t, e); };
  listener->onTouchMoved = [handler](Touch* t, Event* e) { handler->onTouchMoved(t, e); };
  listener->onTouchEnded = [handler](Touch* t, Event* e) { handler->onTouchEnded(t, e); };
  listener->onTouchCancelled = [handler](Touch* t, Event* e) { handler->onTouchCancelled(t, e); };
  return listener;
}

}  // namespace engine
