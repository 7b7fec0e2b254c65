#pragma once

// Easing curves: progress t in [0, 1] to eased progress (0 at 0 and 1 at 1; back, elastic and
// bounce leave [0, 1] on the way).
namespace engine::easing {

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float quadraticIn(float t);
float quadraticOut(float t);
float quadraticInOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);

}  // namespace engine::easing
