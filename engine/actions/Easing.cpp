/*
 * Evaluates the sine curves with libm and without clamping, so progress 2 gives sineInAnywhere 1 -
 * cos(pi) = 2.
 */
#include "engine/actions/Easing.h"

#include <cmath>

namespace engine::easing::detail {
namespace {

constexpr float kPi = 3.14159265358979323846f;

}  // namespace

float sineInAnywhere(float t) {
  return 1 - std::cos(t * kPi / 2);
}
float sineOutAnywhere(float t) {
  return std::sin(t * kPi / 2);
}
float sineInOutAnywhere(float t) {
  return -(std::cos(kPi * t) - 1) / 2;
}

}  // namespace engine::easing::detail
