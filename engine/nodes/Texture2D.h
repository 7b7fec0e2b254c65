#pragma once

#include <string>

#include "engine/base/InternedString.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

// An image known by its full path and pixel size. Nothing is decoded: drawing goes through the
// renderer, which uses the path as the texture key.
class Texture2D : public Ref {
 public:
  Texture2D(std::string fullPath, int pixelsWide, int pixelsHigh)
      : _path(fullPath), _pixelsWide(pixelsWide), _pixelsHigh(pixelsHigh) {}

  const std::string& getPath() const { return _path.str(); }
  // The path as draw commands name the texture.
  InternedString getKey() const { return _path; }
  int getPixelsWide() const { return _pixelsWide; }
  int getPixelsHigh() const { return _pixelsHigh; }
  Size getContentSizeInPixels() const { return Size(float(_pixelsWide), float(_pixelsHigh)); }
  // In points: pixels divided by the director's content scale factor.
  Size getContentSize() const;

 private:
  InternedString _path;
  int _pixelsWide;
  int _pixelsHigh;
};

}  // namespace engine
