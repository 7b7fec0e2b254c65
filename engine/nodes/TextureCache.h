#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Texture2D.h"

namespace engine {

// Textures by full path. addImage resolves a name through the search paths, reads the PNG
// header once and keeps the texture until it is unused and the cache is purged.
class TextureCache {
 public:
  static TextureCache* getInstance();

  // Null, with a logged error, for a missing file, one that is not a PNG or one whose size is
  // over the image bounds (see PngHeader.h).
  Texture2D* addImage(const std::string& fileName);
  Texture2D* getTextureForKey(const std::string& fullPath) const;
  // Drops textures that nothing but the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t size() const { return _textures.size(); }

 private:
  std::map<std::string, RefPtr<Texture2D>> _textures;
};

}  // namespace engine
