#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/nodes/Texture2D.h"

namespace engine {

// A rectangle of a texture, in points, that a sprite shows.
class SpriteFrame : public Ref {
 public:
  // Null, with a logged error, when the image cannot be loaded.
  static SpriteFrame* create(const std::string& fileName, const Rect& rectInPoints);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rectInPoints);
  bool init(Texture2D* texture, const Rect& rect);

  Texture2D* getTexture() const { return _texture.get(); }
  const Rect& getRect() const { return _rect; }
  Size getOriginalSize() const { return _rect.size; }

 private:
  RefPtr<Texture2D> _texture;
  Rect _rect;
};

}  // namespace engine
