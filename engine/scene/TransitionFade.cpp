/*
 * Changes scenes through a solid colour: a covering layer fades in, the scene to show is switched
 * behind it, and the layer fades out again.
 */
#include "engine/scene/TransitionFade.h"

#include <climits>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
  return createAutoreleasedWith<TransitionFade>([&](TransitionFade& transition) {
    return transition.initWithDuration(duration, scene, color);
  });
}

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
  return create(duration, scene, Color3B::BLACK);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
  if (!TransitionScene::initWithDuration(duration, scene)) return false;
  _color = color;
  return true;
}

void TransitionFade::startTransition() {
  _cover = LayerColor::create(Color4B(_color, 0));
  addChild(_cover, INT_MAX);
  float half = _duration / 2;
  // The flag flips between the two fades, while the cover is opaque, so the switch isn't seen.
  // With a duration of 1, that is at 0.5, and finish() runs at 1.
  _cover->runAction(
      Sequence::create(FadeIn::create(half), CallFunc::create([this] { _showInScene = true; }),
                       FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

// Reads 0 until startTransition() has made the cover.
uint8_t TransitionFade::getCoverOpacity() const {
  return _cover ? _cover->getOpacity() : 0;
}

}  // namespace engine
