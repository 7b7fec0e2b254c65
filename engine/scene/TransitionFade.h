#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

class LayerColor;

// The first half fades the outgoing scene to the colour, the second half fades the incoming
// scene in from it.
class TransitionFade : public TransitionScene {
 public:
  TransitionFade() = default;
  static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
  static TransitionFade* create(float duration, Scene* scene);  // through black

  bool initWithDuration(float duration, Scene* scene, const Color3B& color);

  // The colour layer's opacity now (0 clear, 255 fully covered).
  uint8_t getCoverOpacity() const;

 protected:
  void startTransition() override;

  Color3B _color;
  LayerColor* _cover = nullptr;  // a child of the transition, drawn over the shown scene
};

}  // namespace engine
