// Reads skeleton atlas text files and paints their page images.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Canvas.h"
#include "TextPainter.h"

namespace assetgen {

struct AtlasRegion {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // as packed on the page (rotation applied)
  // Our own "fill: r, g, b, a" line: a flat colour instead of the labelled box, for skeletons
  // whose meshes take their colours from the attachments.
  std::optional<Rgba> fill;
};

struct AtlasPage {
  std::string file;  // page image name, relative to the atlas's folder
  int width = 0, height = 0;
  std::vector<AtlasRegion> regions;
};

// Parses an atlas with the skeleton runtime's reader (skeleton/Atlas.h), so the kit holds only
// atlases the game reads. Throws std::runtime_error naming the file when the runtime refuses it
// (its reason and line are logged) or a page name is unsafe.
std::vector<AtlasPage> parseAtlas(const std::string& text, const std::string& sourceName);

// Finds every *.atlas under resourceRoot and writes its pages into outputRoot at the same
// relative folder, skipping a page image that resourceRoot already holds. Returns the number
// of pages written.
int writeAtlasPages(const std::string& resourceRoot, const std::string& outputRoot,
                    TextPainter& text);

}  // namespace assetgen
