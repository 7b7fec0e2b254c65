/*
 * Builds a centred colour layer and a fade-then-hide action for screens to combine as they need.
 */
#include "app/ScreenFade.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

engine::LayerColor* centredScreenLayer(const engine::Color4B& color) {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  // A visible width of 640 gives a layer of 646.4, so 3.2 stick out on each side.
  auto* layer = engine::LayerColor::create(color, visible.width * 1.01f, visible.height);
  // The anchor must count, or the position set below would not mean the layer's centre.
  layer->setIgnoreAnchorPointForPosition(false);
  layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  layer->setPosition(visible.width / 2, visible.height / 2);
  return layer;
}

engine::Action* fadeOutAndHide(float seconds) {
  return engine::Sequence::create(engine::FadeOut::create(seconds), engine::Hide::create());
}
