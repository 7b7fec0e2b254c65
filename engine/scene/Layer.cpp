/*
 * Builds a node as large as the director's window, placed by its lower-left corner but scaled and
 * turned about its centre.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() {
  return createAutoreleased<Layer>();
}

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  // Read once, at init; the layer keeps no link to the window size.
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

bool Layer::onTouchBegan(Touch* touch, Event* event) {
  return false;
}
void Layer::onTouchMoved(Touch* touch, Event* event) {}
void Layer::onTouchEnded(Touch* touch, Event* event) {}
void Layer::onTouchCancelled(Touch* touch, Event* event) {}

}  // namespace engine
