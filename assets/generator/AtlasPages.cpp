#include "AtlasPages.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ImageList.h"
#include "Placeholder.h"
#include "PngFile.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

bool endsWithImageExtension(const std::string& s) {
  for (const char* ext : {".png", ".jpg", ".jpeg", ".webp"}) {
    const size_t n = std::char_traits<char>::length(ext);
    if (s.size() > n && s.compare(s.size() - n, n, ext) == 0) return true;
  }
  return false;
}

std::vector<int> parseInts(const std::string& values, const std::string& where) {
  std::vector<int> out;
  std::stringstream in(values);
  std::string item;
  while (std::getline(in, item, ',')) {
    item = trim(item);
    try {
      size_t used = 0;
      out.push_back(std::stoi(item, &used));
      if (used != item.size()) throw std::invalid_argument(item);
    } catch (const std::exception&) {
      throw std::runtime_error(where + ": not a number list: " + values);
    }
  }
  return out;
}

}  // namespace

std::vector<AtlasPage> parseAtlas(const std::string& text, const std::string& sourceName) {
  std::vector<AtlasPage> pages;
  AtlasRegion* region = nullptr;
  bool rotated = false;
  auto finishRegion = [&]() {
    if (region && rotated) std::swap(region->width, region->height);
    region = nullptr;
    rotated = false;
  };

  std::istringstream in(text);
  std::string raw;
  for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
    const std::string where = sourceName + ":" + std::to_string(lineNo);
    const std::string line = trim(raw);
    if (line.empty()) continue;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      finishRegion();
      if (endsWithImageExtension(line)) {
        if (!isSafeRelativePath(line))
          throw std::runtime_error(where + ": unsafe page name " + line);
        pages.push_back(AtlasPage{line, 0, 0, {}});
      } else {
        if (pages.empty()) throw std::runtime_error(where + ": region before any page");
        AtlasRegion named;
        named.name = line;
        pages.back().regions.push_back(named);
        region = &pages.back().regions.back();
      }
      continue;
    }
    if (pages.empty()) throw std::runtime_error(where + ": property before any page");
    const std::string key = trim(line.substr(0, colon));
    const std::string value = trim(line.substr(colon + 1));
    if (!region) {
      if (key == "size") {
        const std::vector<int> v = parseInts(value, where);
        if (v.size() != 2 || v[0] <= 0 || v[1] <= 0 || v[0] > 8192 || v[1] > 8192)
          throw std::runtime_error(where + ": bad page size " + value);
        pages.back().width = v[0];
        pages.back().height = v[1];
      }
      continue;  // format, filter, repeat, pma: nothing to paint
    }
    if (key == "rotate") {
      rotated = value == "true" || value == "90" || value == "270";
    } else if (key == "fill") {
      const std::vector<int> v = parseInts(value, where);
      if (v.size() != 4 || *std::min_element(v.begin(), v.end()) < 0 ||
          *std::max_element(v.begin(), v.end()) > 255)
        throw std::runtime_error(where + ": bad fill " + value);
      region->fill = Rgba{static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]),
                          static_cast<uint8_t>(v[2]), static_cast<uint8_t>(v[3])};
    } else if (key == "xy" || key == "size" || key == "bounds") {
      const std::vector<int> v = parseInts(value, where);
      const size_t want = key == "bounds" ? 4 : 2;
      if (v.size() != want) throw std::runtime_error(where + ": bad " + key + " " + value);
      if (key == "xy") {
        region->x = v[0];
        region->y = v[1];
      } else if (key == "size") {
        region->width = v[0];
        region->height = v[1];
      } else {
        region->x = v[0];
        region->y = v[1];
        region->width = v[2];
        region->height = v[3];
      }
    }
  }
  finishRegion();

  for (AtlasPage& page : pages) {
    if (page.width > 0) continue;
    for (const AtlasRegion& r : page.regions) {
      page.width = std::max(page.width, r.x + r.width);
      page.height = std::max(page.height, r.y + r.height);
    }
    page.width = std::clamp(page.width, 1, 8192);
    page.height = std::clamp(page.height, 1, 8192);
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
  std::sort(atlases.begin(), atlases.end());

  int written = 0;
  for (const fs::path& atlas : atlases) {
    std::ifstream in(atlas, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + atlas.string());
    std::stringstream content;
    content << in.rdbuf();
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
