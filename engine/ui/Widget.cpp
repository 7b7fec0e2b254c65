/*
 * Turns touches into a highlight state and callbacks, and decides the widget's content size.
 * setTouchEnabled creates the listener, which is registered when the widget enters the running
 * scene and removed when it exits or is destroyed. Each touch handler updates _highlighted, lets
 * subclasses react through onPressStateChanged where needed, and calls report last. Sizing is
 * separate: adaptContentSize chooses between the renderer's size and the one set by the caller.
 */
#include "engine/ui/Widget.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace engine::ui {

Widget::~Widget() {
  // The listener's functions capture this, so it must leave the dispatcher before the widget is
  // gone.
  unregisterListener();
}

bool Widget::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setTouchEnabled(true);
  return true;
}

void Widget::onEnter() {
  Node::onEnter();
  registerListener();
}

void Widget::onExit() {
  unregisterListener();
  // Keeps a widget removed in the middle of a press from looking pressed when it enters again.
  _highlighted = false;
  Node::onExit();
}

void Widget::setEnabled(bool enabled) {
  _enabled = enabled;
  // Cleared before setBright, whose onPressStateChanged call then sees the final state.
  if (!enabled) _highlighted = false;
  setBright(enabled);
}

void Widget::setBright(bool bright) {
  _bright = bright;
  onPressStateChanged();
}

void Widget::setTouchEnabled(bool enabled) {
  // Enabling twice would replace a listener that may still be registered.
  if (enabled == _touchEnabled) return;
  _touchEnabled = enabled;
  if (enabled) {
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(_swallowTouches);
    _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    // A widget that is not running yet is registered later by onEnter.
    if (isRunning()) registerListener();
  } else {
    // Must come before the reset, because it needs _listener to find what to remove.
    unregisterListener();
    _listener.reset();
    _highlighted = false;
  }
}

void Widget::setSwallowTouches(bool swallow) {
  _swallowTouches = swallow;
  if (_listener) _listener->setSwallowTouches(swallow);
}

void Widget::registerListener() {
  if (_listener && !_listener->isRegistered()) {
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _listener.get(), this);
  }
}

void Widget::unregisterListener() {
  if (!_listener || !_listener->isRegistered()) return;
  // Never creates a director: widgets also die while the engine is being torn down.
  Director* director = Director::peekInstance();
  if (director && director->getEventDispatcher()) {
    director->getEventDispatcher()->removeEventListener(_listener.get());
  }
}

bool Widget::hitTest(const Vec2& worldPoint) const {
  // Testing in the widget's own space takes its position, scale and rotation into account.
  Vec2 local = convertToNodeSpace(worldPoint);
  return Rect(Vec2(), getContentSize()).containsPoint(local);
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
  _ignoreSize = ignore;
  adaptContentSize();
}

void Widget::setContentSize(const Size& size) {
  // Kept even while the image size applies, so ignoreContentAdaptWithSize(false) can bring it
  // back.
  _customSize = size;
  adaptContentSize();
}

void Widget::adaptContentSize() {
  Size image;
  if (_ignoreSize && rendererSize(image)) {
    // With an 80x30 image and a custom size of 100x40, ignoring gives 80x30, otherwise 100x40. The
    // call names Node so that it does not re-enter the override and overwrite _customSize.
    Node::setContentSize(image);
  } else {
    Node::setContentSize(_customSize);
  }
}

void Widget::report(TouchEventType type) {
  // A callback may release the widget, which must last until the click callback has run too.
  RefPtr<Widget> keepAlive(this);
  if (_touchCallback) {
    auto callback = _touchCallback;  // the callback may replace itself
    callback(this, type);
  }
  // A click follows the touch callback, and only for a touch that ended inside.
  if (type == TouchEventType::ENDED && _clickCallback) {
    auto callback = _clickCallback;
    callback(this);
  }
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
  if (!_enabled || !_touchEnabled || !hitTest(touch->getLocation())) return false;
  _highlighted = true;
  onPressStateChanged();
  report(TouchEventType::BEGAN);
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
  bool inside = _enabled && hitTest(touch->getLocation());
  // Subclasses are notified only when the finger crosses the border, while MOVED is reported for
  // every move.
  if (inside != _highlighted) {
    _highlighted = inside;
    onPressStateChanged();
  }
  report(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
  // _enabled is checked again, so a widget disabled during the touch reports CANCELED and no
  // click.
  bool inside = _enabled && hitTest(touch->getLocation());
  _highlighted = false;
  onPressStateChanged();
  report(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch*, Event*) {
  _highlighted = false;
  onPressStateChanged();
  report(TouchEventType::CANCELED);
}

}  // namespace engine::ui
