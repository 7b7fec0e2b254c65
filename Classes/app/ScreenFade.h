#pragma once

#include "engine/base/Types.h"

namespace engine {
class Action;
class LayerColor;
}  // namespace engine

// A layer of `color` covering the visible screen (a hair wider, so no edge shows while the
// screen moves), placed by its centre: the screens' fade and flash layers and the popups' dim
// layers.
engine::LayerColor* centredScreenLayer(const engine::Color4B& color);

// Fades the node out, then hides it.
engine::Action* fadeOutAndHide(float seconds);
