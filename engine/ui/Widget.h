#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Node.h"

namespace engine {
class Touch;
class Event;
}  // namespace engine

namespace engine::ui {

// A node that takes touches through its own one-by-one listener. It claims a touch that begins
// inside its world-space content rectangle while it is enabled, touch-enabled and visible with
// its ancestors, and reports BEGAN, MOVED, then ENDED (released inside, still enabled) or
// CANCELED (released outside, disabled meanwhile, or the touch cancelled). It swallows the
// touches it claims unless told otherwise.
class Widget : public Node {
 public:
  enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
  using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
  using ccWidgetClickCallback = std::function<void(Ref*)>;

  ~Widget() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;

  void addTouchEventListener(const ccWidgetTouchCallback& callback) { _touchCallback = callback; }
  void addClickEventListener(const ccWidgetClickCallback& callback) { _clickCallback = callback; }

  // Disabling also dims the look (bright = false); setBright(true) afterwards keeps the normal
  // look on a disabled widget.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return _enabled; }
  virtual void setBright(bool bright);
  bool isBright() const { return _bright; }
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return _touchEnabled; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return _swallowTouches; }
  bool isHighlighted() const { return _highlighted; }

  // Whether a point in world space lies in the content rectangle.
  virtual bool hitTest(const Vec2& worldPoint) const;

  // True (the default): the content size follows the widget's image; false: it keeps the size
  // given with setContentSize.
  virtual void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
  void setContentSize(const Size& size) override;

 protected:
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // Look changes; the base widget has none.
  virtual void onPressStateChanged() {}
  // The size of the widget's own image, when it has one.
  virtual bool rendererSize(Size& size) const { return false; }
  void adaptContentSize();
  void report(TouchEventType type);

  Size _customSize;

 private:
  void registerListener();
  void unregisterListener();

  RefPtr<EventListenerTouchOneByOne> _listener;
  ccWidgetTouchCallback _touchCallback;
  ccWidgetClickCallback _clickCallback;
  bool _enabled = true;
  bool _bright = true;
  bool _touchEnabled = false;
  bool _swallowTouches = true;
  bool _highlighted = false;
  bool _ignoreSize = true;
};

}  // namespace engine::ui
