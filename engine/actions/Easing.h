#pragma once

// Easing curves: progress t in [0, 1] to eased progress (0 at 0 and 1 at 1; back leaves [0, 1]
// on the way).
namespace engine::easing {

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);

}  // namespace engine::easing
