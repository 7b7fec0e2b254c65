/*
 * Scrolls by moving one inner container inside the view, driven by the touches Widget receives.
 * The container is anchored at its bottom-left corner, so its position runs from minX/minY up to
 * 0: y = minY shows the top of the content and y = 0 the bottom. onTouchBegan starts tracking,
 * onTouchMoved turns the touch into a drag and calls dragBy, and endDrag brings the container back
 * into range. Listeners hear of all this through emit.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/renderer/DrawList.h"

namespace engine::ui {

ScrollView* ScrollView::create() {
  return createAutoreleased<ScrollView>();
}

bool ScrollView::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2(0, 0));
  _inner = Node::create();
  _inner->setAnchorPoint(Vec2(0, 0));
  Node::addChild(_inner, 0, _inner->getTag());  // not through the override into _inner itself
  // Makes the size given to setContentSize count rather than a renderer's size.
  ignoreContentAdaptWithSize(false);
  return true;
}

void ScrollView::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  // _inner is null until init has created it. Afterwards a new view size must pass through here,
  // since the container may not be smaller than the view.
  if (_inner) setInnerContainerSize(_inner->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
  Size view = getContentSize();
  // A view 100 high with a requested height of 60 gets a container of 100, so minY is 0 and there
  // is nothing to scroll.
  Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
  _inner->setContentSize(inner);
  // Keep the top-left corner where it was relative to the view's top.
  _inner->setPosition(Vec2(_inner->getPosition().x, view.height - inner.height));
  clampInner();
}

Size ScrollView::getInnerContainerSize() const {
  return _inner->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
  // The position is taken as given, without clamping, and the event is sent even when it equals
  // the old one.
  _inner->setPosition(position);
  emit(EventType::CONTAINER_MOVED);
}

Vec2 ScrollView::getInnerContainerPosition() const {
  return _inner->getPosition();
}

float ScrollView::minX() const {
  return getContentSize().width - getInnerContainerSize().width;
}
float ScrollView::minY() const {
  // A view 100 high over a container of 300 gives -200.
  return getContentSize().height - getInnerContainerSize().height;
}

void ScrollView::clampInner() {
  Vec2 p = _inner->getPosition();
  p.x = std::min(0.0f, std::max(minX(), p.x));
  p.y = std::min(0.0f, std::max(minY(), p.y));
  // Sends no event, so endDrag compares positions itself to find out what moved.
  _inner->setPosition(p);
}

void ScrollView::jumpToTop() {
  setInnerContainerPosition(Vec2(_inner->getPosition().x, minY()));
}
void ScrollView::jumpToBottom() {
  setInnerContainerPosition(Vec2(_inner->getPosition().x, 0));
}
void ScrollView::jumpToLeft() {
  setInnerContainerPosition(Vec2(0, _inner->getPosition().y));
}
void ScrollView::jumpToRight() {
  setInnerContainerPosition(Vec2(minX(), _inner->getPosition().y));
}

void ScrollView::jumpToPercentVertical(float percent) {
  float t = std::min(100.0f, std::max(0.0f, percent)) / 100.0f;
  // Percent counts from the top, where y is minY: with minY = -200, 25 percent gives -150.
  // Horizontally the start is x = 0, so minX is multiplied by t itself.
  setInnerContainerPosition(Vec2(_inner->getPosition().x, minY() * (1 - t)));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
  float t = std::min(100.0f, std::max(0.0f, percent)) / 100.0f;
  setInnerContainerPosition(Vec2(minX() * t, _inner->getPosition().y));
}

void ScrollView::emit(EventType type) {
  if (!_scrollCallback) return;
  // The callback may drop the last reference to the view or set another listener, so both the view
  // and the function are held until it returns.
  RefPtr<ScrollView> keepAlive(this);
  auto callback = _scrollCallback;
  callback(this, type);
}

void ScrollView::dragBy(const Vec2& movement) {
  Vec2 p = _inner->getPosition();
  // Measured from the container's position at the start of the drag, so the halving past an edge
  // does not build up from one move to the next.
  Vec2 target = _dragStartPosition + movement;
  // With bounce, the content follows the finger past an edge at half the distance.
  auto limit = [this](float to, float low) {
    if (!_bounce) return std::min(0.0f, std::max(low, to));
    // With minY = -200, a target of 40 becomes 20 and a target of -260 becomes -230.
    if (to > 0) return to / 2;
    if (to < low) return low - (low - to) / 2;
    return to;
  };
  target.x = limit(target.x, minX());
  target.y = limit(target.y, minY());
  // Content held at an edge without bounce does not move and sends no events.
  if (target == p) return;
  _inner->setPosition(target);
  emit(EventType::CONTAINER_MOVED);
  emit(EventType::SCROLLING);
  // An edge is reported only when this move went towards it, so pulling back from beyond the edge
  // does not report it again.
  if (target.y <= minY() && target.y < p.y) emit(EventType::SCROLL_TO_TOP);
  if (target.y >= 0 && target.y > p.y) emit(EventType::SCROLL_TO_BOTTOM);
  if (target.x >= 0 && target.x > p.x) emit(EventType::SCROLL_TO_LEFT);
  if (target.x <= minX() && target.x < p.x) emit(EventType::SCROLL_TO_RIGHT);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
  if (!Widget::onTouchBegan(touch, event)) return false;
  _tracking = true;
  _dragging = false;
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
  Widget::onTouchMoved(touch, event);
  if (!_tracking || _direction == Direction::NONE) return;
  Vec2 movement = touch->getLocation() - touch->getStartLocation();
  // The cross axis is removed before the threshold test, so a sideways swipe does not start a
  // vertical scroll.
  if (_direction == Direction::VERTICAL) movement.x = 0;
  if (_direction == Direction::HORIZONTAL) movement.y = 0;
  if (!_dragging) {
    // The distance must exceed the threshold: with the default 7, a move of exactly 7 still counts
    // as a tap.
    if (movement.length() <= _tapThreshold) return;
    _dragging = true;
    _dragStartPosition = _inner->getPosition();
    emit(EventType::SCROLLING_BEGAN);
  }
  // The whole way since the touch began counts, so the content stays under the finger.
  dragBy(movement);
}

void ScrollView::endDrag() {
  bool wasDragging = _dragging;
  // The flags are cleared before any event goes out, so a listener that calls isDragging gets
  // false.
  _tracking = false;
  _dragging = false;
  Vec2 before = _inner->getPosition();
  clampInner();
  Vec2 after = _inner->getPosition();
  // Content pulled below its top position moves up when clamped, such as from -230 to -200. The
  // container snaps there in one step.
  if (after.y > before.y) emit(EventType::BOUNCE_TOP);
  if (after.y < before.y) emit(EventType::BOUNCE_BOTTOM);
  if (after.x > before.x) emit(EventType::BOUNCE_LEFT);
  if (after.x < before.x) emit(EventType::BOUNCE_RIGHT);
  // A plain tap also passes through here, but sends no end event because no drag began.
  if (wasDragging) emit(EventType::SCROLLING_ENDED);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
  // Runs first so that the scroll events reach listeners before the widget's own touch and click
  // callbacks.
  endDrag();
  Widget::onTouchEnded(touch, event);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
  endDrag();
  Widget::onTouchCancelled(touch, event);
}

void ScrollView::addChild(Node* child) {
  _inner->addChild(child);
}
void ScrollView::addChild(Node* child, int localZOrder) {
  _inner->addChild(child, localZOrder);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
  _inner->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
  _inner->addChild(child, localZOrder, name);
}
Node* ScrollView::getChildByTag(int tag) const {
  return _inner->getChildByTag(tag);
}
Node* ScrollView::getChildByName(const std::string& name) const {
  return _inner->getChildByName(name);
}
void ScrollView::removeAllChildren() {
  _inner->removeAllChildren();
}

}  // namespace engine::ui

namespace engine::ui {

void ScrollView::draw(DrawList& list, const AffineTransform& nodeToWorld) {
  if (_backgroundType != BackGroundColorType::SOLID) return;
  // The rectangle uses the view's own transform and size, so the background stays in place while
  // the content scrolls.
  list.add(
      RectCommand{nodeToWorld, getContentSize(), Color4B(_backgroundColor, getDisplayedOpacity())});
}

}  // namespace engine::ui
