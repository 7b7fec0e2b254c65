#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/NameIndex.h"

namespace skeleton {

// One texture page of a text atlas.
struct AtlasPage {
  std::string name;  // the image file, relative to the atlas file's folder
  int width = 0;
  int height = 0;
  std::string format;
  std::string minFilter;
  std::string magFilter;
  std::string repeat;
  bool premultipliedAlpha = false;
};

// A region line the runtime does not use ("key: a, b"), kept for the tools that make the pages.
struct AtlasField {
  std::string key;
  std::vector<std::string> values;
};

// One packed image on a page; u/v are texture coordinates of its packed box (v down).
struct AtlasRegion {
  std::string name;
  int page = 0;
  int x = 0, y = 0;                           // top-left corner of the packed box on the page
  int width = 0, height = 0;                  // the image's own size (before a packing rotation)
  int originalWidth = 0, originalHeight = 0;  // size before whitespace was stripped
  int offsetX = 0, offsetY = 0;               // stripped whitespace on the left and at the bottom
  int index = -1;
  bool rotated = false;  // packed turned 90 degrees clockwise
  float u = 0, v = 0, u2 = 0, v2 = 0;
  std::vector<AtlasField> otherFields;

  // Page texture coordinates of a point (s, t) of the image, s rightwards and t downwards,
  // both 0..1; takes the packing rotation into account.
  void mapUV(float s, float t, float& outU, float& outV) const;
};

// The libgdx-style text atlas: pages, each followed by its regions.
class Atlas {
 public:
  // Parses the text; on any error logs it (naming sourceName), leaves the atlas empty and
  // returns false.
  bool parse(std::string_view text, const std::string& sourceName);

  const std::vector<AtlasPage>& pages() const { return _pages; }
  const std::vector<AtlasRegion>& regions() const { return _regions; }
  // The first region of that name; one look-up, however many regions there are.
  const AtlasRegion* findRegion(std::string_view name) const;
  bool empty() const { return _regions.empty(); }

 private:
  std::vector<AtlasPage> _pages;
  std::vector<AtlasRegion> _regions;
  engine::NameIndex _regionIndex;
};

}  // namespace skeleton
