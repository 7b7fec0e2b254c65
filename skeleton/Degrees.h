#pragma once

#include <cmath>

namespace skeleton {

// Skeleton files give every rotation in degrees.
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

inline float cosDegrees(float degrees) {
  return std::cos(degrees * kDegreesToRadians);
}
inline float sinDegrees(float degrees) {
  return std::sin(degrees * kDegreesToRadians);
}

}  // namespace skeleton
