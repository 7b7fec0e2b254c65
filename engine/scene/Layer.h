#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Event;
class Touch;

// A full-screen node with the four touch handlers that one-by-one touch listeners are usually
// bound to. The handlers do nothing by themselves (began claims nothing).
class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;

  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
};

}  // namespace engine
