#pragma once

#include <functional>

#include "call/BgObjectTouchTable.h"
#include "engine/base/Types.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

// The action sequences with which background objects react to touches. Each ends with `done`,
// which puts the object back into its idle state. Partners are other background objects that
// move or squash along; a null partner is left out.

// The hop of an object resting at `rest`, `height` high, as `spec` describes.
engine::FiniteTimeAction* hopAction(const HopSpec& spec, const engine::Vec2& rest, float height,
                                    engine::Node* partner, const std::function<void()>& done);

// The picture's swing: twelve turns of 0.1 s, ending at its resting angle (1.2 s).
engine::FiniteTimeAction* wobbleAction(const std::function<void()>& done);

// The pink shell rolls its own width to the left, turning, with its partner, and back (1.8 s).
engine::FiniteTimeAction* rollAction(const engine::Vec2& rest, float width, engine::Node* partner,
                                     const engine::Vec2& partnerRest,
                                     const std::function<void()>& done);

// The umbrella sways about its anchor twice, its partner squashing with it (3.0 s).
engine::FiniteTimeAction* swayAction(engine::Node* partner, const std::function<void()>& done);

// One wobble of a Monkey plant about its foot, to the given side first (0.96 s).
engine::FiniteTimeAction* plantWobbleAction(int direction, const std::function<void()>& done);
