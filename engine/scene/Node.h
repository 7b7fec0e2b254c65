#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class DrawList;
class Touch;

namespace node_lanes {
// Four floats in one register (a GCC and Clang vector extension); its arithmetic is lane by lane
// and as exact as the scalar one, so results are equal to the bit.
typedef float Lanes __attribute__((vector_size(16)));
}  // namespace node_lanes

// The scene-graph node. Position is the anchor point's place in the parent's space; the anchor
// point is a fraction of the content size; rotations are in degrees, clockwise. A parent retains
// its children and keeps them in draw order (local z, then order of arrival).
//
// Not aligned to a cache line: that measured no faster a frame, and allocating every node
// aligned made building and tearing down large scenes a quarter slower.
class Node : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  Node();
  static Node* create();
  virtual bool init();
  ~Node() override;

  // --- geometry -----------------------------------------------------------------------------
  // Inline, and not virtual (nothing overrides it): actions move many nodes every frame.
  void setPosition(const Vec2& position) {
    _position = position;
    markTransformDirty();
  }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return _position; }
  void getPosition(float* x, float* y) const;
  void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
  void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
  float getPositionX() const { return _position.x; }
  float getPositionY() const { return _position.y; }
  // Position as fractions of the parent's content size.
  void setNormalizedPosition(const Vec2& position);

  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return _anchorPoint; }
  const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
  // When set, the position names the lower-left corner instead of the anchor point (scale and
  // rotation still turn about the anchor).
  virtual void setIgnoreAnchorPointForPosition(bool ignore);
  void ignoreAnchorPointForPosition(bool ignore) { setIgnoreAnchorPointForPosition(ignore); }
  bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return _contentSize; }

  virtual void setScale(float scale);
  void setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
  }
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  // The x scale; meaningful when both scales are equal.
  float getScale() const { return _scaleX; }
  float getScaleX() const { return _scaleX; }
  float getScaleY() const { return _scaleY; }

  virtual void setRotation(float degrees);
  float getRotation() const { return _rotationX; }
  // Independent turns of the y axis (skew x) and of the x axis (skew y); setRotationSkewY(180)
  // mirrors the node left to right.
  virtual void setRotationSkewX(float degrees);
  virtual void setRotationSkewY(float degrees);
  float getRotationSkewX() const { return _rotationX; }
  float getRotationSkewY() const { return _rotationY; }

  virtual void setSkewX(float degrees);
  virtual void setSkewY(float degrees);
  float getSkewX() const { return _skewX; }
  float getSkewY() const { return _skewY; }

  virtual void setVisible(bool visible);
  bool isVisible() const { return _visible; }
  // Visible, and so is every ancestor: what a hidden parent hides is not shown or touched.
  bool isVisibleWithAncestors() const;

  // --- identity -----------------------------------------------------------------------------
  void setTag(int tag) { _tag = tag; }
  int getTag() const { return _tag; }
  void setName(const std::string& name) { _name = name; }
  const std::string& getName() const { return _name; }
  // Not owned: whoever sets it keeps it alive.
  void setUserData(void* data) { _userData = data; }
  void* getUserData() const { return _userData; }
  // Retained.
  void setUserObject(Ref* object);
  Ref* getUserObject() const { return _userObject; }

  // --- children -----------------------------------------------------------------------------
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  // Direct children only, first match in draw order.
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  template <class T>
  T getChildByTag(int tag) const {
    return static_cast<T>(getChildByTag(tag));
  }
  template <class T>
  T getChildByName(const std::string& name) const {
    return static_cast<T>(getChildByName(name));
  }
  // In draw order: local z, then order of arrival.
  const std::vector<Node*>& getChildren() const { return _children; }
  size_t getChildrenCount() const { return _children.size(); }
  Node* getParent() const { return _parent; }

  // Removal with cleanup stops the subtree's actions and timers.
  virtual void removeFromParent();
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildren();
  virtual void removeAllChildrenWithCleanup(bool cleanup);

  // Equal z keeps the order of arrival; changing z puts the node after its new equals.
  virtual void setLocalZOrder(int z);
  int getLocalZOrder() const { return _localZOrder; }
  void reorderChild(Node* child, int localZOrder);

  // --- transforms ---------------------------------------------------------------------------
  // Inline while nothing changed; made again after a change of geometry.
  const AffineTransform& getNodeToParentAffineTransform() const {
    if (_transformDirty) updateNodeToParentTransform();
    return _transform;
  }
  AffineTransform getParentToNodeAffineTransform() const;
  AffineTransform getNodeToWorldAffineTransform() const;
  AffineTransform getWorldToNodeAffineTransform() const;
  // The axis-aligned box, in the parent's space, of (0, 0, content size) under node-to-parent.
  virtual Rect getBoundingBox() const;

  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // Relative to the anchor point instead of the lower-left corner.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

  // --- opacity and colour -------------------------------------------------------------------
  // The displayed values are the node's own multiplied by its parent's displayed values when the
  // parent cascades.
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return _realOpacity; }
  uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return _realColor; }
  const Color3B& getDisplayedColor() const { return _displayedColor; }
  virtual void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
  virtual void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);

  // --- lifecycle ----------------------------------------------------------------------------
  // Entering the stage resumes the node's actions and timers; exiting pauses them.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops the subtree's actions and timers for good.
  virtual void cleanup();
  bool isRunning() const { return _running; }

  // --- actions ------------------------------------------------------------------------------
  // The action waits while the node is not running.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // --- timers -------------------------------------------------------------------------------
  // Timers of a node that is not running wait until it enters. Keys are per node.
  void schedule(const std::function<void(float)>& callback, const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
  // repeat: extra firings after the first (REPEAT_FOREVER for no end); delay before the first.
  void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                float delay, const std::string& key);
  void scheduleOnce(const std::function<void(float)>& callback, float delay,
                    const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  // Calls the virtual update(dt) every frame; lower priority values run first.
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  void unscheduleAllCallbacks();
  virtual void update(float dt);

  // Pauses or resumes this node's actions, timers and touch listeners (not its children's).
  virtual void pause();
  virtual void resume();

  // --- drawing ------------------------------------------------------------------------------
  // Walks the subtree in draw order (children with z < 0, the node, then the rest), computing
  // world transforms, and calls draw for every visible node.
  virtual void visit(DrawList& list, const AffineTransform& parentToWorld);
  // Appends this node's own commands. `nodeToWorld` maps (0, 0, content size) to the screen.
  virtual void draw(DrawList& list, const AffineTransform& nodeToWorld);

  // Called for every node being destroyed (the event dispatcher uses it to drop the node's
  // listeners). One hook; null to remove.
  static void setDestructionHook(std::function<void(Node*)> hook);

 protected:
  void insertChild(Node* child, int localZOrder);
  // Keeps _children in drawing order (z, then arrival); visit() and touch dispatch rely on it.
  void insertInZOrder(Node* child);
  void detachChild(Node* child, bool cleanup);
  void markTransformDirty() { _transformDirty = true; }
  // After a change of rotation or skew.
  void markTurnsChanged() {
    _turnedOrSkewed = _rotationX != 0 || _rotationY != 0 || _skewX != 0 || _skewY != 0;
    markTransformDirty();
  }
  void updateNodeToParentTransform() const;
  // Visible, moved since its last visit, neither turned nor skewed (one test of three flags):
  // what madeScaledTransforms serves.
  bool isMovedUnturnedAndVisible() const { return (_visible & _transformDirty) > _turnedOrSkewed; }
  // For such a node: makes and keeps node-to-parent, and returns node-to-world made from it
  // (engine/scene/NodeScaledTransforms.h).
  inline AffineTransform madeScaledTransforms(const AffineTransform& parentToWorld) const;
  // The same, node-to-world left in two registers: its linear part (a b c d) and its
  // translation (tx ty 0 0).
  inline void madeScaledTransforms(const AffineTransform& parentToWorld, node_lanes::Lanes& linear,
                                   node_lanes::Lanes& moved) const;

  // What every frame's visit and draw read comes first, in as few cache lines as it fits: what
  // actions change, what the transform is made of, the children walked, what a quad takes.
  Vec2 _position;
  float _scaleX = 1, _scaleY = 1;
  mutable bool _transformDirty = true;
  bool _turnedOrSkewed = false;  // a rotation or a skew is not zero: the transform needs sines
  bool _visible = true;
  bool _ignoreAnchorPointForPosition = false;
  Vec2 _anchorPointInPoints;
  std::vector<Node*> _children;
  mutable AffineTransform _transform;
  // Node-to-world as the last visit made it, handed to draw and to the children. Kept here rather
  // than on visit's stack, so that a leaf's visit needs no stack frame and ends in draw.
  AffineTransform _visitedToWorld;
  int _localZOrder = 0;
  // Side by side, as a quad's colour takes them.
  Color3B _displayedColor = Color3B::WHITE;
  uint8_t _displayedOpacity = 255;
  Size _contentSize;
  float _rotationX = 0, _rotationY = 0;
  float _skewX = 0, _skewY = 0;
  Color3B _realColor = Color3B::WHITE;
  uint8_t _realOpacity = 255;
  bool _cascadeOpacityEnabled = false, _cascadeColorEnabled = false;
  Vec2 _anchorPoint;
  int _tag = INVALID_TAG;
  Node* _parent = nullptr;
  bool _running = false;
  bool _enterFinished = false;  // onEnterTransitionDidFinish has run since the last onEnter
  std::string _name;
  void* _userData = nullptr;
  Ref* _userObject = nullptr;

 private:
  // The rest of visit, out of line: for any other node, and for a node with children.
  [[gnu::noinline]] void visitTransformed(DrawList& list, const AffineTransform& parentToWorld);
  [[gnu::noinline]] void visitChildrenAndDraw(DrawList& list);
  // The linear part of node-to-parent with its sines and tangents, out of the common path.
  [[gnu::cold]] AffineTransform turnedLinearPart() const;
};

}  // namespace engine
