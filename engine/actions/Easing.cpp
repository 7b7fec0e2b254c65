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

float backIn(float t) {
  const float s = kBackOvershoot;
  return t * t * ((s + 1) * t - s);
}
float backOut(float t) {
  const float s = kBackOvershoot;
  float u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}

}  // namespace engine::easing
