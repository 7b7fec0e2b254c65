/*
 * A 750 by 1334 screen has ratio 1.78, so width decides: 750 / 640 * 0.375 is about 0.44.
 */
#include "characters/CharacterSkeletonScale.h"

float characterSkeletonScale(const engine::Size& visibleSize) {
  const float ratio = visibleSize.height / visibleSize.width;
  const double base = ratio > 1.5f ? static_cast<double>(visibleSize.width) / 640.0
                                   : static_cast<double>(visibleSize.height) / 960.0;
  return static_cast<float>(base * 0.5) * 0.75f;
}
