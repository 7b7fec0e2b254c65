/*
 * Converts a texture's pixel size to points: 200 pixels at scale factor 2 give 100.
 */
#include "engine/nodes/Texture2D.h"

#include "engine/scene/Director.h"

namespace engine {

Size Texture2D::getContentSize() const {
  float scale = Director::getInstance()->getContentScaleFactor();
  // Negated so that NaN falls back to 1 as well.
  if (!(scale > 0)) scale = 1;
  return Size(float(_pixelsWide) / scale, float(_pixelsHigh) / scale);
}

}  // namespace engine
