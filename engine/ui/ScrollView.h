#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace engine::ui {

// A clipped view of a larger inner container that the finger drags. A touch counts as a drag
// once it has moved more than the tap threshold (in the scrolling direction); until then the
// content stays put, so a tap does not scroll. Children added to the view go into the inner
// container, whose top-left corner starts at the view's top-left corner. With bounce on, a drag
// may pull the content past its edges and the content snaps back when released; with bounce
// off it stops at the edges.
class ScrollView : public Widget {
 public:
  enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
  enum class EventType {
    SCROLL_TO_TOP,
    SCROLL_TO_BOTTOM,
    SCROLL_TO_LEFT,
    SCROLL_TO_RIGHT,
    SCROLLING,
    BOUNCE_TOP,
    BOUNCE_BOTTOM,
    BOUNCE_LEFT,
    BOUNCE_RIGHT,
    CONTAINER_MOVED,
    SCROLLING_BEGAN,
    SCROLLING_ENDED
  };
  enum class BackGroundColorType { NONE, SOLID };
  using ccScrollViewCallback = std::function<void(Ref*, EventType)>;

  static ScrollView* create();
  bool init() override;

  void setDirection(Direction direction) { _direction = direction; }
  Direction getDirection() const { return _direction; }
  // Never smaller than the view itself.
  void setInnerContainerSize(const Size& size);
  Size getInnerContainerSize() const;
  Node* getInnerContainer() const { return _inner; }
  void setInnerContainerPosition(const Vec2& position);
  Vec2 getInnerContainerPosition() const;
  void setContentSize(const Size& size) override;

  void setBounceEnabled(bool enabled) { _bounce = enabled; }
  bool isBounceEnabled() const { return _bounce; }
  void setTapThreshold(float points) { _tapThreshold = points; }
  float getTapThreshold() const { return _tapThreshold; }
  bool isDragging() const { return _dragging; }

  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  // 0 is the top (left), 100 the bottom (right).
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);

  void addEventListener(const ccScrollViewCallback& callback) { _scrollCallback = callback; }

  void setBackGroundColorType(BackGroundColorType type) { _backgroundType = type; }
  void setBackGroundColor(const Color3B& color) { _backgroundColor = color; }
  const Color3B& getBackGroundColor() const { return _backgroundColor; }

  // Children live in the inner container.
  void addChild(Node* child) override;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  // Look in the inner container (through a ScrollView pointer).
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  void removeAllChildren() override;

  void draw(DrawList& list, const AffineTransform& transform) override;

 protected:
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

 private:
  // The inner container's allowed positions.
  float minX() const;
  float minY() const;
  // `movement` is already limited to the scrolling direction.
  void dragBy(const Vec2& movement);
  void clampInner();
  void emit(EventType type);
  void endDrag();

  Node* _inner = nullptr;
  Direction _direction = Direction::VERTICAL;
  bool _bounce = false;
  float _tapThreshold = 7;
  bool _dragging = false;
  bool _tracking = false;
  Vec2 _dragStartPosition;
  ccScrollViewCallback _scrollCallback;
  BackGroundColorType _backgroundType = BackGroundColorType::NONE;
  Color3B _backgroundColor = Color3B::WHITE;
};

}  // namespace engine::ui
