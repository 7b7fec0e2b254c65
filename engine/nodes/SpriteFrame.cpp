/*
 * Makes autoreleased frames that pair a texture with a rectangle in points, loading the image
 * through the texture cache when given a file name.
 */
#include "engine/nodes/SpriteFrame.h"

#include "engine/nodes/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& fileName, const Rect& rectInPoints) {
  return createWithTexture(TextureCache::getInstance()->addImage(fileName), rectInPoints);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPoints) {
  // Also catches a failed addImage in create, so a created frame has a texture.
  if (!texture) return nullptr;
  return createAutoreleased<SpriteFrame>(texture, rectInPoints);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect) {
  _texture = texture;
  _rect = rect;
  return true;
}

}  // namespace engine
