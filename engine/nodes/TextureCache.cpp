/*
 * Keeps one shared texture per resolved path, so names that lead to the same file share it.
 * addImage resolves the name, looks for a cached texture and only then reads the file and checks
 * its PNG header for the size. Failures are not stored, so a later call tries again.
 */
#include "engine/nodes/TextureCache.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/resources/PngHeader.h"
#include "engine/resources/ResourceAccess.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
  static TextureCache* instance = nullptr;
  if (!instance) {
    instance = new TextureCache();
    // Registered with each new instance, so a cache created after a reset is reset in its turn.
    registerSingletonReset([] {
      delete instance;
      instance = nullptr;
    });
  }
  return instance;
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
  std::string fullPath = resolveResourcePath(fileName);
  if (fullPath.empty()) {
    logError("TextureCache: image not found: %s", fileName.c_str());
    return nullptr;
  }
  if (Texture2D* cached = getTextureForKey(fullPath)) return cached;
  std::vector<unsigned char> bytes;
  PngHeader header;
  if (!readResourceFile(fullPath, bytes)) {
    logError("TextureCache: cannot read image %s", fullPath.c_str());
    return nullptr;
  }
  ImageCheck check = checkPngImage(bytes.data(), bytes.size(), header);
  if (check != ImageCheck::OK) {
    logError("TextureCache: cannot use image %s: %s", fullPath.c_str(),
             imageRefusal(check, header).c_str());
    return nullptr;
  }
  auto* texture =
      new Texture2D(fullPath, static_cast<int>(header.width), static_cast<int>(header.height));
  _textures[fullPath] = texture;
  texture->release();  // the cache's RefPtr holds it now
  // The caller gets a borrowed pointer and must retain it to keep it beyond the cache's own
  // reference.
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& fullPath) const {
  auto found = _textures.find(fullPath);
  return found == _textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    // A count of 1 is the cache's own reference. A raw pointer from addImage that nobody retained
    // does not count, and its texture goes too.
    if (it->second->getReferenceCount() == 1) {
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

// Textures still retained elsewhere live on, but the next addImage for their path makes a new
// object.
void TextureCache::removeAllTextures() {
  _textures.clear();
}

}  // namespace engine
