#pragma once

#include <map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/EventTouch.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

// Delivers touches to one-by-one listeners bound to scene-graph nodes.
//
// A new touch asks the listeners front-most first (the reverse of drawing order) among those
// whose node is in the running scene, running, visible with all its ancestors, and not paused;
// the first claim of a swallowing listener ends the search. Moves, the end and a cancel go to
// the claimers only, while their node still qualifies. Listeners and their nodes are retained
// while a callback runs, so a callback may add or remove listeners, or remove its own node.
// Nothing is delivered while a scene transition runs.
class EventDispatcher {
 public:
  // Installs the node-destruction hook that drops a dying node's listeners.
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  void addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener, Node* node);
  void removeEventListener(EventListenerTouchOneByOne* listener);
  void removeEventListenersForTarget(Node* node, bool recursive = false);
  void removeAllEventListeners();
  // Nodes leaving the stage pause their listeners; entering resumes them.
  void pauseEventListenersForTarget(Node* node, bool recursive = false);
  void resumeEventListenersForTarget(Node* node, bool recursive = false);
  bool hasEventListenersForTarget(Node* node) const;
  size_t getListenerCount() const { return _listeners.size(); }

  // Host injection, points in design space.
  void dispatchTouch(TouchPhase phase, int id, const Vec2& point);
  void dispatchTouchBegan(int id, const Vec2& point) {
    dispatchTouch(TouchPhase::Began, id, point);
  }
  void dispatchTouchMoved(int id, const Vec2& point) {
    dispatchTouch(TouchPhase::Moved, id, point);
  }
  void dispatchTouchEnded(int id, const Vec2& point) {
    dispatchTouch(TouchPhase::Ended, id, point);
  }
  void dispatchTouchCancelled(int id, const Vec2& point) {
    dispatchTouch(TouchPhase::Cancelled, id, point);
  }
  // Cancels every active touch (entering background, a lost window).
  void cancelAllTouches();
  size_t getActiveTouchCount() const { return _touches.size(); }

  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }

 private:
  struct Claim {
    RefPtr<EventListenerTouchOneByOne> listener;
  };

  void began(Touch* touch);
  void follow(TouchPhase phase, Touch* touch, std::vector<Claim> claimers);
  std::vector<EventListenerTouchOneByOne*> listenersInPriorityOrder() const;
  bool canReceive(const EventListenerTouchOneByOne* listener) const;
  bool deliveryBlocked() const;

  std::vector<RefPtr<EventListenerTouchOneByOne>> _listeners;
  std::map<int, RefPtr<Touch>> _touches;
  std::map<int, std::vector<Claim>> _claims;
  bool _enabled = true;
};

}  // namespace engine
