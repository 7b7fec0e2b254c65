/*
 * Draws a layer as one rectangle command in a single colour. The init overloads all end in the
 * initWithColor that takes a size, which splits the colour into the node's own colour and opacity,
 * so tinting, fading and cascading work as for other nodes.
 */
#include "engine/scene/LayerColor.h"

#include "engine/renderer/DrawList.h"
#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create() {
  return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
  return createAutoreleased<LayerColor>(color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init() {
  return initWithColor(Color4B::TRANSPARENT_BLACK);
}

bool LayerColor::initWithColor(const Color4B& color) {
  Size size = Director::getInstance()->getWinSize();
  return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  if (!Layer::init()) return false;
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
  // Has to follow Layer::init, which sets the window size as content size.
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::changeWidth(float width) {
  setContentSize(Size(width, _contentSize.height));
}

void LayerColor::changeHeight(float height) {
  setContentSize(Size(_contentSize.width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height) {
  setContentSize(Size(width, height));
}

void LayerColor::draw(DrawList& list, const AffineTransform& nodeToWorld) {
  // The displayed values already hold the parent's share: opacity 200 under a cascading parent at
  // 128 is drawn at 100.
  list.add(RectCommand{nodeToWorld, _contentSize, Color4B(_displayedColor, _displayedOpacity)});
}

}  // namespace engine
