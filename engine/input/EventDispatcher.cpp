/*
 * Carries each touch from its start to its end through the listeners that claimed it.
 * dispatchTouch is the entry: a start goes to began, which asks listeners front to back and
 * records claims, and later phases go to follow, which calls the recorded claimers. _touches holds
 * the live touches and _claims their claimers, both by touch id; a touch left unclaimed when began
 * returns is dropped from both. Callbacks may re-enter the dispatcher, so loops that call out run
 * over retained copies, not the members.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/EventTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Drawing order: children with negative z first, then the node, then the rest (a node keeps
// its children sorted by z, equal z in the order they were added).
void collectInDrawOrder(Node* node, std::vector<Node*>& out) {
  const std::vector<Node*>& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    collectInDrawOrder(children[i], out);
  }
  out.push_back(node);
  for (; i < children.size(); ++i)
    collectInDrawOrder(children[i], out);
}

bool isDescendantOf(const Node* node, const Node* ancestor) {
  for (; node; node = node->getParent()) {
    if (node == ancestor) return true;
  }
  return false;
}

// The listener is bound to `node` (or, when recursive, to a node below it).
bool isBoundTo(const EventListenerTouchOneByOne& listener, const Node* node, bool recursive) {
  const Node* bound = listener.getAssociatedNode();
  return bound == node || (recursive && isDescendantOf(bound, node));
}

}  // namespace

// The hook captures this, so the destructor must clear it before the dispatcher goes. The removal
// it makes is not recursive, so the dying node is only compared by address.
EventDispatcher::EventDispatcher() {
  Node::setDestructionHook([this](Node* node) { removeEventListenersForTarget(node); });
}

EventDispatcher::~EventDispatcher() {
  Node::setDestructionHook(nullptr);
  removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener,
                                                             Node* node) {
  if (!listener || !node) {
    logError("EventDispatcher: a listener needs a listener object and a node");
    return;
  }
  if (listener->_registered) {
    logError("EventDispatcher: listener is already registered");
    return;
  }
  listener->_node = node;
  listener->_registered = true;
  listener->_paused = false;
  _listeners.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListenerTouchOneByOne* listener) {
  if (!listener || !listener->_registered) return;
  listener->_registered = false;
  listener->_node = nullptr;
  // A claim left here would keep the listener alive until the touch ends. The touch itself stays
  // live, even with no claimers left.
  for (auto& entry : _claims) {
    auto& claimers = entry.second;
    claimers.erase(std::remove_if(claimers.begin(), claimers.end(),
                                  [&](const Claim& c) { return c.listener == listener; }),
                   claimers.end());
  }
  // Last: this may drop the final reference to the listener.
  _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(),
                                  [&](const auto& l) { return l == listener; }),
                   _listeners.end());
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
  // removeEventListener erases from _listeners, which would invalidate a loop over it, so matches
  // are collected first.
  std::vector<RefPtr<EventListenerTouchOneByOne>> matching;
  for (const auto& l : _listeners) {
    if (isBoundTo(*l, node, recursive)) matching.push_back(l);
  }
  for (const auto& l : matching)
    removeEventListener(l.get());
}

void EventDispatcher::removeAllEventListeners() {
  auto all = _listeners;
  for (const auto& l : all)
    removeEventListener(l.get());
  _claims.clear();
  _touches.clear();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
  for (const auto& l : _listeners) {
    if (isBoundTo(*l, node, recursive)) l->_paused = true;
  }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
  for (const auto& l : _listeners) {
    if (isBoundTo(*l, node, recursive)) l->_paused = false;
  }
}

bool EventDispatcher::hasEventListenersForTarget(Node* node) const {
  return std::any_of(_listeners.begin(), _listeners.end(),
                     [&](const auto& l) { return l->_node == node; });
}

// Also guards listenersInPriorityOrder, which walks the running scene without a null check.
bool EventDispatcher::deliveryBlocked() const {
  auto* director = Director::getInstance();
  return !_enabled || !director->getRunningScene() || director->isInTransition();
}

bool EventDispatcher::canReceive(const EventListenerTouchOneByOne* listener) const {
  const Node* node = listener->_node;
  return listener->_registered && listener->_enabled && !listener->_paused && node &&
         node->isRunning() && node->isVisibleWithAncestors();
}

std::vector<EventListenerTouchOneByOne*> EventDispatcher::listenersInPriorityOrder() const {
  std::vector<Node*> drawOrder;
  collectInDrawOrder(Director::getInstance()->getRunningScene(), drawOrder);
  std::vector<EventListenerTouchOneByOne*> ordered;
  // Listeners on one node keep the order they were added in; those whose node is outside the
  // running scene are left out. Disabled or paused ones stay in until canReceive drops them.
  for (auto node = drawOrder.rbegin(); node != drawOrder.rend(); ++node) {
    for (const auto& l : _listeners) {
      if (l->_node == *node) ordered.push_back(l.get());
    }
  }
  return ordered;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& point) {
  if (phase == TouchPhase::Began) {
    // A second start for a live id first cancels the old touch, so old claims do not mix with new
    // ones.
    if (_touches.count(id)) dispatchTouch(TouchPhase::Cancelled, id, point);
    if (deliveryBlocked()) return;
    RefPtr<Touch> touch = new Touch();
    // new gives one reference and RefPtr adds a second; dropping the first leaves RefPtr the
    // owner.
    touch->release();
    touch->setTouchInfo(id, point);
    // Stored before any callback runs: began looks the id up to see whether a callback has ended
    // the touch.
    _touches[id] = touch;
    began(touch.get());
    if (_claims[id].empty()) {
      _claims.erase(id);
      _touches.erase(id);
    }
    return;
  }
  auto found = _touches.find(id);
  if (found == _touches.end()) return;
  RefPtr<Touch> touch = found->second;
  touch->setTouchInfo(id, point);
  // Copied, and for a final phase erased before the callbacks, so a callback that starts a touch
  // with the same id gets fresh entries.
  std::vector<Claim> claimers = _claims[id];
  if (phase != TouchPhase::Moved) {
    _claims.erase(id);
    _touches.erase(id);
  }
  // Comes after the clean-up: an end that arrives during a transition still frees the id, though
  // its claimers hear nothing.
  if (deliveryBlocked()) return;
  follow(phase, touch.get(), std::move(claimers));
}

void EventDispatcher::began(Touch* touch) {
  // Retain everyone asked, so callbacks may remove listeners or nodes meanwhile.
  std::vector<RefPtr<EventListenerTouchOneByOne>> listeners;
  std::vector<RefPtr<Node>> nodes;
  for (auto* l : listenersInPriorityOrder()) {
    listeners.emplace_back(l);
    nodes.emplace_back(l->_node);
  }
  EventTouch event(TouchPhase::Began);
  for (const auto& l : listeners) {
    // Checked just before each call, since an earlier callback may have hidden the node or removed
    // the listener.
    if (!canReceive(l.get()) || !l->onTouchBegan) continue;
    event.setCurrentTarget(l->_node);
    if (!l->onTouchBegan(touch, &event)) continue;
    // The callback may have removed its listener or ended this touch, and a claim recorded then
    // would be stale. A swallowing listener still ends the search.
    if (l->_registered && _touches.count(touch->getID())) {
      _claims[touch->getID()].push_back(Claim{l});
    }
    if (l->_swallowTouches || event.isStopped()) break;
  }
}

void EventDispatcher::follow(TouchPhase phase, Touch* touch, std::vector<Claim> claimers) {
  // Retained up front, because a callback may remove a node that is still in use here. Taking
  // claimers by value does the same for the listeners.
  std::vector<RefPtr<Node>> nodes;
  nodes.reserve(claimers.size());
  for (const auto& c : claimers)
    nodes.emplace_back(c.listener->_node);
  EventTouch event(phase);
  for (const auto& c : claimers) {
    EventListenerTouchOneByOne* l = c.listener.get();
    if (!canReceive(l)) continue;
    const auto& handler = phase == TouchPhase::Moved   ? l->onTouchMoved
                          : phase == TouchPhase::Ended ? l->onTouchEnded
                                                       : l->onTouchCancelled;
    event.setCurrentTarget(l->_node);
    if (handler) handler(touch, &event);
    if (event.isStopped()) break;
  }
}

void EventDispatcher::cancelAllTouches() {
  // Each cancel erases from _touches and its callbacks may end other touches, so the ids are
  // copied and looked up again.
  std::vector<int> ids;
  for (const auto& entry : _touches)
    ids.push_back(entry.first);
  for (int id : ids) {
    auto found = _touches.find(id);
    if (found != _touches.end()) {
      dispatchTouch(TouchPhase::Cancelled, id, found->second->getLocation());
    }
  }
}

}  // namespace engine
