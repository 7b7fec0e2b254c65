/*
 * Turns atlas text files into painted page images. writeAtlasPages collects the atlas files in a
 * fixed order, has parseAtlas turn each one into pages with their regions, and paints every page
 * on its own canvas before writing it as a PNG. A region is painted as a flat colour when it
 * carries a valid fill, else as a labelled box coloured from its name. Errors are thrown and end
 * the run, and pages written before that stay on disk.
 */
#include "AtlasPages.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ImageList.h"
#include "Placeholder.h"
#include "PngFile.h"
#include "skeleton/Atlas.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// Our "fill: r, g, b, a" line, which the runtime keeps as a field it does not use.
std::optional<Rgba> fillOf(const skeleton::AtlasRegion& region, const std::string& sourceName) {
  // The first "fill" field decides: the loop either returns its colour or throws, so a second one
  // is not looked at.
  for (const skeleton::AtlasField& field : region.otherFields) {
    if (field.key != "fill") continue;
    int v[4];
    bool ok = field.values.size() == 4;
    for (size_t i = 0; ok && i < 4; ++i) {
      const std::string& text = field.values[i];
      // The whole text must be a number from 0 to 255: "12x" leaves a rest, "300" is too large,
      // and a leading space or plus sign does not parse. v[i] is compared only after the parse has
      // succeeded, since a failed one leaves it unset.
      auto result = std::from_chars(text.data(), text.data() + text.size(), v[i]);
      ok = result.ec == std::errc() && result.ptr == text.data() + text.size() && v[i] >= 0 &&
           v[i] <= 255;
    }
    if (!ok) throw std::runtime_error(sourceName + ": bad fill in region " + region.name);
    return Rgba{static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
                static_cast<uint8_t>(v[3])};
  }
  return std::nullopt;
}

}  // namespace

std::vector<AtlasPage> parseAtlas(const std::string& text, const std::string& sourceName) {
  // The runtime's reader, so the kit paints exactly what the game will accept; it logs why a
  // file is refused, with the line.
  skeleton::Atlas atlas;
  if (!atlas.parse(text, sourceName))
    throw std::runtime_error(sourceName + ": not an atlas the runtime reads");
  std::vector<AtlasPage> pages;
  for (const skeleton::AtlasPage& page : atlas.pages()) {
    // The name becomes part of an output path, so it is checked before any page of this atlas is
    // painted.
    if (!isSafeRelativePath(page.name))
      throw std::runtime_error(sourceName + ": unsafe page name " + page.name);
    pages.push_back(AtlasPage{page.name, page.width, page.height, {}});
  }
  for (const skeleton::AtlasRegion& r : atlas.regions()) {
    // r.page indexes `pages` directly, which works because the pages were added in the reader's
    // order. A rotated region swaps its sides: one of 40 x 20 covers 20 x 40 on the page.
    pages[r.page].regions.push_back(AtlasRegion{r.name, r.x, r.y, r.rotated ? r.height : r.width,
                                                r.rotated ? r.width : r.height,
                                                fillOf(r, sourceName)});
  }
  return pages;
}

int writeAtlasPages(const std::string& resourceRoot, const std::string& outputRoot,
                    TextPainter& text) {
  if (!fs::is_directory(resourceRoot)) return 0;
  std::vector<fs::path> atlases;
  for (const auto& entry : fs::recursive_directory_iterator(resourceRoot))
    if (entry.is_regular_file() && entry.path().extension() == ".atlas")
      atlases.push_back(entry.path());
  // Directory iteration has no defined order; sorting makes each run handle the atlases alike.
  std::sort(atlases.begin(), atlases.end());

  int written = 0;
  for (const fs::path& atlas : atlases) {
    std::ifstream in(atlas, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + atlas.string());
    std::stringstream content;
    content << in.rdbuf();
    // Keeps the subfolder: an atlas in <root>/a/b has its pages written to <output>/a/b.
    const fs::path folder = fs::relative(atlas.parent_path(), resourceRoot);
    for (const AtlasPage& page : parseAtlas(content.str(), atlas.string())) {
      if (fs::exists(atlas.parent_path() / page.file)) continue;  // a real page image ships
      Canvas canvas(page.width, page.height);
      for (const AtlasRegion& r : page.regions) {
        if (r.width <= 0 || r.height <= 0) continue;
        if (r.fill) {
          canvas.fillRect(r.x, r.y, r.width, r.height, *r.fill);
          continue;
        }
        // "hero/arm" is labelled "arm". Without a slash, npos + 1 wraps to 0 and the whole name is
        // kept. The colour still comes from the full name.
        const std::string shortName = r.name.substr(r.name.find_last_of('/') + 1);
        paintLabelledBox(canvas, r.x, r.y, r.width, r.height, colourForName(r.name), shortName,
                         text);
      }
      writePng(canvas, (fs::path(outputRoot) / folder / page.file).string());
      ++written;
    }
  }
  return written;
}

}  // namespace assetgen
