#include "engine/actions/Easing.h"

#include <cmath>

namespace engine::easing {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

float sineIn(float t) {
  return 1 - std::cos(t * kPi / 2);
}
float sineOut(float t) {
  return std::sin(t * kPi / 2);
}
float sineInOut(float t) {
  return -(std::cos(kPi * t) - 1) / 2;
}

namespace {

// pow for the rates used most, without the general routine.
float power(float t, float rate) {
  if (t >= 0) {
    if (rate == 2) return t * t;
    if (rate == 3) return t * t * t;
    if (rate == 0.5f) return std::sqrt(t);
  }
  return std::pow(t, rate);
}

}  // namespace

float rateIn(float t, float rate) {
  return power(t, rate);
}
float rateOut(float t, float rate) {
  return power(t, 1 / rate);
}
float rateInOut(float t, float rate) {
  t *= 2;
  if (t < 1) return 0.5f * power(t, rate);
  return 1.0f - 0.5f * power(2 - t, rate);
}

float backIn(float t) {
  const float s = kBackOvershoot;
  return t * t * ((s + 1) * t - s);
}
float backOut(float t) {
  const float s = kBackOvershoot;
  float u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}
float backInOut(float t) {
  const float s = kBackOvershoot * 1.525f;
  t *= 2;
  if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
  t -= 2;
  return (t * t * ((s + 1) * t + s)) / 2 + 1;
}

float elasticIn(float t, float period) {
  if (t <= 0 || t >= 1) return t;
  float s = period / 4;
  float u = t - 1;
  return -std::pow(2.0f, 10 * u) * std::sin((u - s) * kPi * 2 / period);
}
float elasticOut(float t, float period) {
  if (t <= 0 || t >= 1) return t;
  float s = period / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
}
float elasticInOut(float t, float period) {
  if (t <= 0 || t >= 1) return t;
  if (period == 0) period = 0.3f * 1.5f;
  float s = period / 4;
  float u = t * 2 - 1;
  if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - s) * kPi * 2 / period);
  return std::pow(2.0f, -10 * u) * std::sin((u - s) * kPi * 2 / period) * 0.5f + 1;
}

float bounceOut(float t) {
  // Four parabolic arcs, each lower than the one before.
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
float bounceIn(float t) {
  return 1 - bounceOut(1 - t);
}
float bounceInOut(float t) {
  if (t < 0.5f) return bounceIn(t * 2) * 0.5f;
  return bounceOut(t * 2 - 1) * 0.5f + 0.5f;
}

float exponentialIn(float t) {
  return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}
float exponentialOut(float t) {
  return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}
float exponentialInOut(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  t *= 2;
  if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
  return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}

float quadraticIn(float t) {
  return t * t;
}
float quadraticOut(float t) {
  return -t * (t - 2);
}
float quadraticInOut(float t) {
  t *= 2;
  if (t < 1) return t * t / 2;
  t -= 1;
  return -(t * (t - 2) - 1) / 2;
}

float cubicIn(float t) {
  return t * t * t;
}
float cubicOut(float t) {
  t -= 1;
  return t * t * t + 1;
}
float cubicInOut(float t) {
  t *= 2;
  if (t < 1) return t * t * t / 2;
  t -= 2;
  return (t * t * t + 2) / 2;
}

}  // namespace engine::easing
