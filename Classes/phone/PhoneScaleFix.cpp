/*
 * Lowers the scale by the overlap's share of the screen height: scale 1 with an overlap of 100 on
 * 1000 gives 0.9.
 */
#include "phone/PhoneScaleFix.h"

#include "engine/base/Log.h"

float shrunkPhoneScale(float scale, float top, float bottom, float height) {
  // The negated comparisons also send NaN to the unchanged scale.
  if (!(top > bottom) || !(height > 0)) {
    return scale;
  }
  const float shrunk = scale - (top - bottom) / height;
  if (!(shrunk > 0)) {
    engine::logError("PhoneGameScene: the phone reaches %.1f above the status bar; kept its scale",
                     static_cast<double>(top - bottom));
    return scale;
  }
  return shrunk;
}
