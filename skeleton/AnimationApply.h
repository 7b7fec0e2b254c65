#pragma once

#include <vector>

#include "skeleton/Animation.h"
#include "skeleton/Skeleton.h"

namespace skeleton {

// Blends one animation, sampled at time, into the skeleton's local pose with a weight: every
// value the animation keys moves by weight * (its value - the base pose's value), so entries
// of one track whose weights sum to 1 blend linearly from the base pose. Attachment keys are
// discrete and apply whenever the weight is above 0. Allocates nothing.
void applyAnimation(const Animation& animation, float time, float weight, Skeleton& skeleton,
                    const std::vector<Bone>& baseBones, const std::vector<Slot>& baseSlots);

}  // namespace skeleton
