#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour; the colour's alpha is the layer's opacity.
class LayerColor : public Layer {
 public:
  // Transparent black over the whole design resolution.
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);

  bool init() override;
  bool init(const Color4B& color) { return initWithColor(color); }
  bool init(const Color4B& color, float width, float height) {
    return initWithColor(color, width, height);
  }
  bool initWithColor(const Color4B& color);
  bool initWithColor(const Color4B& color, float width, float height);

  void changeWidth(float width);
  void changeHeight(float height);
  void changeWidthAndHeight(float width, float height);

  void draw(DrawList& list, const AffineTransform& nodeToWorld) override;
};

}  // namespace engine
