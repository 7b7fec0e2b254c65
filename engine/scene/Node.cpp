/*
 * Implements the scene graph: nodes retain their children, keep them sorted for drawing and derive
 * transforms, colour and opacity down the tree. Geometry setters only mark the transform dirty,
 * and it is rebuilt when next read, whereas colour and opacity are pushed down to the children at
 * once. Entering or leaving the stage walks the subtree and resumes or pauses the actions, timers
 * and listeners, which live in shared managers that know the node as their target. In each visit a
 * node combines its parent's world transform with its own and hands the result to draw and to its
 * children.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WorkCount.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeScaledTransforms.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// A static inside a function is built on first use, so the hook does not depend on the order in
// which source files set up their globals.
std::function<void(Node*)>& destructionHook() {
  static std::function<void(Node*)> hook;
  return hook;
}

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;

// 255 is the neutral factor. The product is an int, so it cannot overflow, and the division rounds
// down: 128 by 128 is 16384 / 255 = 64.
uint8_t multiply(uint8_t value, uint8_t factor) {
  return static_cast<uint8_t>(value * factor / 255);
}

Color3B multiply(const Color3B& value, const Color3B& factor) {
  return {multiply(value.r, factor.r), multiply(value.g, factor.g), multiply(value.b, factor.b)};
}

// Children entered or exited one by one may add or remove siblings: walk a retained snapshot.
template <class F>
void forEachChildSnapshot(const std::vector<Node*>& children, const Node* parent, F f) {
  std::vector<RefPtr<Node>> snapshot(children.begin(), children.end());
  for (auto& child : snapshot) {
    // A child that an earlier callback removed is still alive through the snapshot, but it no
    // longer belongs to this parent and is skipped.
    if (child->getParent() == parent) f(child.get());
  }
}

// The director's dispatcher if there is one (never creates a director: nodes also pause while
// the engine is torn down).
EventDispatcher* liveEventDispatcher() {
  Director* director = Director::peekInstance();
  return director ? director->getEventDispatcher() : nullptr;
}

}  // namespace

void Node::setDestructionHook(std::function<void(Node*)> hook) {
  destructionHook() = std::move(hook);
}

Node::Node() = default;

Node* Node::create() {
  return createAutoreleased<Node>();
}

bool Node::init() {
  return true;
}

Node::~Node() {
  // The subclass parts are already destroyed here, so the hook can use the pointer only as a plain
  // Node or as a key.
  if (destructionHook()) destructionHook()(this);
  if (Scheduler* scheduler = Scheduler::peekInstance()) scheduler->unscheduleAllForTarget(this);
  // A child that someone else retains outlives this node, so its back pointer is cleared before
  // the release.
  for (Node* child : _children) {
    child->_parent = nullptr;
    child->release();
  }
  safeRelease(_userObject);
}

// --- geometry -------------------------------------------------------------------------------

void Node::getPosition(float* x, float* y) const {
  *x = _position.x;
  *y = _position.y;
}

void Node::setNormalizedPosition(const Vec2& position) {
  // Converted once, from the parent's present size: (0.5, 0.5) in a 200 by 100 parent becomes
  // (100, 50). Without a parent the position becomes (0, 0), so call this after addChild, and
  // again when the parent's size changes.
  Size parentSize = _parent ? _parent->getContentSize() : Size::ZERO;
  setPosition(Vec2(position.x * parentSize.width, position.y * parentSize.height));
}

void Node::setAnchorPoint(const Vec2& anchor) {
  _anchorPoint = anchor;
  // Derived from both the anchor and the content size, so setContentSize has to recompute it too.
  _anchorPointInPoints = Vec2(anchor.x * _contentSize.width, anchor.y * _contentSize.height);
  markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  _ignoreAnchorPointForPosition = ignore;
  markTransformDirty();
}

void Node::setContentSize(const Size& size) {
  _contentSize = size;
  _anchorPointInPoints = Vec2(_anchorPoint.x * size.width, _anchorPoint.y * size.height);
  markTransformDirty();
}

void Node::setScale(float scale) {
  _scaleX = _scaleY = scale;
  markTransformDirty();
}

void Node::setScaleX(float scaleX) {
  _scaleX = scaleX;
  markTransformDirty();
}

void Node::setScaleY(float scaleY) {
  _scaleY = scaleY;
  markTransformDirty();
}

void Node::setRotation(float degrees) {
  _rotationX = _rotationY = degrees;
  // Rotation and skew setters go through markTurnsChanged because the flag it refreshes decides
  // whether sines are computed and which path visit takes.
  markTurnsChanged();
}

void Node::setRotationSkewX(float degrees) {
  _rotationX = degrees;
  markTurnsChanged();
}

void Node::setRotationSkewY(float degrees) {
  _rotationY = degrees;
  markTurnsChanged();
}

void Node::setSkewX(float degrees) {
  _skewX = degrees;
  markTurnsChanged();
}

void Node::setSkewY(float degrees) {
  _skewY = degrees;
  markTurnsChanged();
}

void Node::setVisible(bool visible) {
  // Affects drawing only. The node keeps running, and the cached transform stays valid.
  _visible = visible;
}

bool Node::isVisibleWithAncestors() const {
  for (const Node* node = this; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

void Node::setUserObject(Ref* object) {
  // Retained before the old one is released: if both are the same object, releasing first could
  // destroy it.
  if (object) object->retain();
  safeRelease(_userObject);
  _userObject = object;
}

// --- children ---------------------------------------------------------------------------------

void Node::addChild(Node* child) {
  // The shorter overloads lead to the one that takes a tag, so a subclass overriding that one sees
  // these calls too. The overload that takes a name goes to insertChild directly.
  addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
  addChild(child, localZOrder, child ? child->_tag : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child) return;
  child->_tag = tag;
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child) return;
  child->_name = name;
  insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
  // A child must leave its old parent first; a refused child is neither retained nor linked.
  if (child->_parent) {
    logError("Node::addChild: the child already has a parent");
    return;
  }
  if (child == this) {
    logError("Node::addChild: a node cannot be its own child");
    return;
  }
  child->retain();
  child->_localZOrder = localZOrder;
  child->_parent = this;
  insertInZOrder(child);
  child->markTransformDirty();
  // A parent that does not cascade passes the neutral factor, 255 or white, so the child shows its
  // own values.
  child->updateDisplayedOpacity(_cascadeOpacityEnabled ? _displayedOpacity : 255);
  child->updateDisplayedColor(_cascadeColorEnabled ? _displayedColor : Color3B::WHITE);
  // Comes last because these callbacks may look at the parent, the siblings or the displayed
  // colour. Under a parent that is not running, the child waits for the parent's own onEnter.
  if (_running) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

Node* Node::getChildByTag(int tag) const {
  if (tag == INVALID_TAG) return nullptr;  // untagged children have no tag to match
  const auto found = std::find_if(_children.begin(), _children.end(),
                                  [tag](const Node* child) { return child->_tag == tag; });
  // One count for the whole scan, not a call per child.
  addWorkSteps(static_cast<size_t>(found - _children.begin()) + (found != _children.end()));
  return found == _children.end() ? nullptr : *found;
}

Node* Node::getChildByName(const std::string& name) const {
  if (name.empty()) return nullptr;  // nor unnamed ones a name
  for (Node* child : _children) {
    if (child->_name == name) return child;
  }
  return nullptr;
}

void Node::removeFromParent() {
  removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  // Membership is checked first, so null or another node's child gets no exit callbacks and loses
  // no reference.
  auto it = std::find(_children.begin(), _children.end(), child);
  if (it == _children.end()) return;
  detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
  // Keep the child alive through its own exit callbacks, which may remove more nodes.
  RefPtr<Node> keep(child);
  // The child is still linked during its exit, so its callbacks can reach the parent.
  if (_running) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // The exit callbacks may have moved things around: find the child again, from the back, where
  // removing all children takes them.
  auto it = std::find(_children.rbegin(), _children.rend(), child);
  // If a callback has already removed the child, this node's reference is gone and must not be
  // released twice.
  if (it == _children.rend()) return;
  // base() of a reverse iterator points one past its element, so the iterator moves on by one to
  // erase the child itself.
  _children.erase(std::next(it).base());
  child->_parent = nullptr;
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
  removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // Runs until the vector is empty, so it also takes out children that exit callbacks add on the
  // way.
  while (!_children.empty())
    detachChild(_children.back(), cleanup);
}

void Node::setLocalZOrder(int z) {
  // An attached node's z may change only together with its place in the parent's vector, because
  // insertInZOrder searches a sorted vector.
  if (_parent) {
    _parent->reorderChild(this, z);
  } else {
    _localZOrder = z;
  }
}

void Node::reorderChild(Node* child, int localZOrder) {
  auto it = std::find(_children.begin(), _children.end(), child);
  if (it == _children.end()) return;
  // Taken out before its z changes, so the others stay sorted for the search. The parent's
  // reference carries over, so there is no retain or release.
  _children.erase(it);
  child->_localZOrder = localZOrder;
  insertInZOrder(child);
}

void Node::insertInZOrder(Node* child) {
  // After every child of equal z: equal z keeps the order of arrival. Most children come last,
  // which needs no search through the others.
  if (_children.empty() || _children.back()->_localZOrder <= child->_localZOrder) {
    _children.push_back(child);
    return;
  }
  // With z values -1, 0, 0, 5 a new 0 goes in at index 3, before the 5, and one child is shifted.
  auto at = std::upper_bound(_children.begin(), _children.end(), child->_localZOrder,
                             [](int z, const Node* n) { return z < n->_localZOrder; });
  addWorkSteps(static_cast<size_t>(_children.end() - at));  // the children shifted
  _children.insert(at, child);
}

// --- transforms -------------------------------------------------------------------------------

void Node::updateNodeToParentTransform() const {
  AffineTransform t;
  // Without turns or skew the linear part is just the two scales, which spares the sines.
  if (_turnedOrSkewed) {
    t = turnedLinearPart();
  } else {
    t.a = _scaleX;
    t.d = _scaleY;
  }
  // The anchor lands on the position (or, ignoring the anchor, the lower-left corner does when
  // nothing turns or scales).
  Vec2 anchorInParent = _position;
  // Take size 100 by 50, anchor in the middle, scale 2 and position (10, 20). The scaled anchor is
  // (100, 50), so the translation is (-90, -30), or (-40, -5) when the anchor is ignored.
  if (_ignoreAnchorPointForPosition) anchorInParent += _anchorPointInPoints;
  Vec2 turnedAnchor(t.a * _anchorPointInPoints.x + t.c * _anchorPointInPoints.y,
                    t.b * _anchorPointInPoints.x + t.d * _anchorPointInPoints.y);
  t.tx = anchorInParent.x - turnedAnchor.x;
  t.ty = anchorInParent.y - turnedAnchor.y;
  _transform = t;
  // The cache is mutable, so even a const getter may write to the node; two threads must not read
  // the same node's transform at once.
  _transformDirty = false;
}

AffineTransform Node::turnedLinearPart() const {
  AffineTransform t;
  // The x axis turned by the y rotation, the y axis by the x rotation (clockwise), each scaled;
  // skew applies first, in node space.
  if (_rotationX == 0 && _rotationY == 0) {
    t.a = _scaleX;
    t.d = _scaleY;
  } else {
    // With both rotations at 90 and scale 1, the x axis ends at about (0, -1), a clockwise quarter
    // turn. With only the y rotation at 180, a is -1 and d stays 1, which mirrors left to right.
    float rx = _rotationX * kRadiansPerDegree;
    float ry = _rotationY * kRadiansPerDegree;
    t.a = _scaleX * std::cos(ry);
    t.b = -_scaleX * std::sin(ry);
    t.c = _scaleY * std::sin(rx);
    t.d = _scaleY * std::cos(rx);
  }
  if (_skewX != 0 || _skewY != 0) {
    AffineTransform skew;
    // The tangent grows without bound towards 90 degrees, so skews have to stay well short of it.
    skew.b = std::tan(_skewY * kRadiansPerDegree);
    skew.c = std::tan(_skewX * kRadiansPerDegree);
    t = t.concat(skew);
  }
  return t;
}

AffineTransform Node::getParentToNodeAffineTransform() const {
  // A node with a scale of zero has no true inverse, so conversions into its space mean nothing.
  return getNodeToParentAffineTransform().invert();
}

AffineTransform Node::getNodeToWorldAffineTransform() const {
  // Multiplies up through the ancestors, so the cost grows with depth. It does not use
  // _visitedToWorld, which is only as fresh as the last visit.
  AffineTransform t = getNodeToParentAffineTransform();
  for (const Node* p = _parent; p; p = p->_parent)
    t = p->getNodeToParentAffineTransform().concat(t);
  return t;
}

AffineTransform Node::getWorldToNodeAffineTransform() const {
  return getNodeToWorldAffineTransform().invert();
}

Rect Node::getBoundingBox() const {
  // Covers the node's own content size only; children that reach outside it do not widen the box.
  return getNodeToParentAffineTransform().apply(
      Rect(0, 0, _contentSize.width, _contentSize.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeAffineTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldAffineTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  // For a 100 by 100 node with a middle anchor, placed at (200, 200) under an untransformed root,
  // world point (200, 200) is (50, 50) in node space and (0, 0) here.
  return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  // The touch is read without a check and must not be null.
  return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
  return convertToNodeSpaceAR(touch->getLocation());
}

// --- opacity and colour -----------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
  // The node's own value is kept apart from the displayed one, so a parent's fade loses nothing:
  // 200 shows as 100 under a parent at 128 and as 200 again when the parent returns to 255.
  _realOpacity = opacity;
  updateDisplayedOpacity(_parent && _parent->_cascadeOpacityEnabled ? _parent->_displayedOpacity
                                                                    : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  _displayedOpacity = multiply(_realOpacity, parentOpacity);
  // The walk ends at a node that does not cascade, since its children do not depend on its
  // opacity.
  if (_cascadeOpacityEnabled) {
    for (Node* child : _children)
      child->updateDisplayedOpacity(_displayedOpacity);
  }
}

void Node::setColor(const Color3B& color) {
  _realColor = color;
  updateDisplayedColor(_parent && _parent->_cascadeColorEnabled ? _parent->_displayedColor
                                                                : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  // Works channel by channel: red (255, 0, 0) under a cascading grey (128, 128, 128) shows as
  // (128, 0, 0).
  _displayedColor = multiply(_realColor, parentColor);
  if (_cascadeColorEnabled) {
    for (Node* child : _children)
      child->updateDisplayedColor(_displayedColor);
  }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  if (_cascadeOpacityEnabled == enabled) return;
  _cascadeOpacityEnabled = enabled;
  // Switching off pushes 255, which takes this node's share out of what the children display.
  uint8_t toChildren = enabled ? _displayedOpacity : 255;
  for (Node* child : _children)
    child->updateDisplayedOpacity(toChildren);
}

void Node::setCascadeColorEnabled(bool enabled) {
  if (_cascadeColorEnabled == enabled) return;
  _cascadeColorEnabled = enabled;
  Color3B toChildren = enabled ? _displayedColor : Color3B::WHITE;
  for (Node* child : _children)
    child->updateDisplayedColor(toChildren);
}

// --- lifecycle --------------------------------------------------------------------------------

void Node::onEnter() {
  // Running first, so a child added while the children enter is entered by addChild itself.
  _running = true;
  _enterFinished = false;
  forEachChildSnapshot(_children, this, [](Node* child) {
    // A child that an earlier sibling's callback added was entered by insertChild and must not
    // enter twice.
    if (!child->isRunning()) child->onEnter();
  });
  // An override of onEnter has to call this one, or the node stays paused and its children never
  // enter.
  resume();
}

void Node::onEnterTransitionDidFinish() {
  _enterFinished = true;
  // A child added meanwhile has heard it already, from addChild.
  forEachChildSnapshot(_children, this, [](Node* child) {
    if (!child->_enterFinished) child->onEnterTransitionDidFinish();
  });
}

void Node::onExitTransitionDidStart() {
  // Comes before onExit, while the subtree is still running; detachChild keeps that order.
  forEachChildSnapshot(_children, this, [](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
  pause();
  _running = false;
  forEachChildSnapshot(_children, this, [](Node* child) {
    // Skips a child that is already off stage, so that it does not exit twice.
    if (child->isRunning()) child->onExit();
  });
}

void Node::cleanup() {
  // Reaches the whole subtree whether or not it is running, so a removed branch leaves no timers
  // or actions behind in the managers.
  stopAllActions();
  unscheduleAllCallbacks();
  forEachChildSnapshot(_children, this, [](Node* child) { child->cleanup(); });
}

// --- actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  // The last argument adds the action paused when the node is off stage; resume, called from
  // onEnter, starts it.
  ActionManager::getInstance()->addAction(action, this, !_running);
  return action;
}

void Node::stopAllActions() {
  // Without a manager there is no action to stop, so null simply means nothing to do. The lookups
  // below treat it the same way.
  if (ActionManager* manager = ActionManager::peekInstance())
    manager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  if (ActionManager* manager = ActionManager::peekInstance()) manager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
  if (ActionManager* manager = ActionManager::peekInstance()) manager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
  if (ActionManager* manager = ActionManager::peekInstance())
    manager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  ActionManager* manager = ActionManager::peekInstance();
  return manager ? manager->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
  ActionManager* manager = ActionManager::peekInstance();
  return manager ? manager->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- timers -----------------------------------------------------------------------------------

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
  schedule(callback, 0, REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
  schedule(callback, interval, REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
  // Calling an empty std::function throws, so one is never passed on to the scheduler.
  if (!callback) return;
  // The node outlives its own callback even when the callback removes it from its parent.
  Scheduler::getInstance()->schedule(callback, this, interval, repeat, delay, !_running, key, this);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
  // A repeat of 0 means no firings after the first, so the callback runs once, after the delay.
  schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
  if (Scheduler* scheduler = Scheduler::peekInstance()) scheduler->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
  Scheduler* scheduler = Scheduler::peekInstance();
  return scheduler && scheduler->isScheduled(key, const_cast<Node*>(this));
}

void Node::scheduleUpdate() {
  scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
  // The lambda holds a bare pointer. It stays valid because the destructor unschedules everything
  // that targets this node.
  Scheduler::getInstance()->scheduleUpdate(this, priority, !_running, [this](float dt) {
    RefPtr<Node> keepAlive(this);  // update() may remove the node from its parent
    update(dt);
  });
}

void Node::unscheduleUpdate() {
  if (Scheduler* scheduler = Scheduler::peekInstance()) scheduler->unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
  if (Scheduler* scheduler = Scheduler::peekInstance()) scheduler->unscheduleAllForTarget(this);
}

void Node::update(float dt) {}

void Node::pause() {
  // pause and resume must cover the same services; one added to only one of them would stay
  // stopped or keep running off stage.
  if (Scheduler* scheduler = Scheduler::peekInstance()) scheduler->pauseTarget(this);
  if (ActionManager* manager = ActionManager::peekInstance()) manager->pauseTarget(this);
  if (EventDispatcher* dispatcher = liveEventDispatcher())
    dispatcher->pauseEventListenersForTarget(this);
}

void Node::resume() {
  if (Scheduler* scheduler = Scheduler::peekInstance()) scheduler->resumeTarget(this);
  if (ActionManager* manager = ActionManager::peekInstance()) manager->resumeTarget(this);
  if (EventDispatcher* dispatcher = liveEventDispatcher())
    dispatcher->resumeEventListenersForTarget(this);
}

// --- drawing ----------------------------------------------------------------------------------

void Node::visit(DrawList& list, const AffineTransform& parentToWorld) {
  // The test is true only for visible 1, dirty 1 and turned 0, as 1 > 0. A node that has not moved
  // also takes the other path, where its cached transform is reused.
  if (!isMovedUnturnedAndVisible()) {
    // Returning here hides the whole subtree. A dirty transform stays dirty until something reads
    // it.
    if (!_visible) return;
    return visitTransformed(list, parentToWorld);
  }
  // What a moving sprite costs each frame: its visit saves no registers and ends by jumping to
  // draw (most nodes, sprites and labels, have no children).
  _visitedToWorld = madeScaledTransforms(parentToWorld);
  if (_children.empty()) return draw(list, _visitedToWorld);
  visitChildrenAndDraw(list);
}

void Node::visitTransformed(DrawList& list, const AffineTransform& parentToWorld) {
  // Stored before draw and the children run, since both are given this field.
  _visitedToWorld = parentToWorld.concat(getNodeToParentAffineTransform());
  if (_children.empty()) return draw(list, _visitedToWorld);
  visitChildrenAndDraw(list);
}

namespace {

// How many children ahead visit asks for a child's lines.
constexpr size_t kPrefetchAhead = 4;

// Asks for the lines a node's visit and draw read: at its start, 64 bytes on, and after its own
// fields, where a subclass keeps what its draw reads (Sprite does). Children are in z order, not
// in the order they were made, so the hardware's prefetcher cannot guess them, and the action
// step between two frames has pushed them out of the first-level cache.
inline void prefetchVisited(const Node* node) {
  // A prefetch is only a hint and does not fault, so the third address may lie past the end of a
  // plain Node.
  const char* at = reinterpret_cast<const char*>(node);
  __builtin_prefetch(at);
  __builtin_prefetch(at + 64);
  __builtin_prefetch(at + sizeof(Node));
}

}  // namespace

// The children's vector is read again after every visit, which may change it.
void Node::visitChildrenAndDraw(DrawList& list) {
  // One index runs through all three loops. With six children of z -1, 0, 0, 0, 0, 0, the first
  // loop visits index 0, the node draws itself, the second loop visits index 1 and the last visits
  // 2 to 5.
  size_t i = 0;
  // Stopping at the first z that is not negative is enough only because the children are sorted.
  for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
    if (i + kPrefetchAhead < _children.size()) prefetchVisited(_children[i + kPrefetchAhead]);
    _children[i]->visit(list, _visitedToWorld);
  }
  draw(list, _visitedToWorld);
  for (; i + kPrefetchAhead < _children.size(); ++i) {
    prefetchVisited(_children[i + kPrefetchAhead]);
    _children[i]->visit(list, _visitedToWorld);
  }
  // The last four children have none far enough ahead to prefetch.
  for (; i < _children.size(); ++i)
    _children[i]->visit(list, _visitedToWorld);
}

// A plain node adds no commands; it only groups and places its children.
void Node::draw(DrawList& list, const AffineTransform& nodeToWorld) {}

}  // namespace engine
