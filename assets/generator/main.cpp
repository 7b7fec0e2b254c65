// Build-time generator of the placeholder asset kit.
//   asset_generator images <images.txt> <image-dir> <font.ttf>
//   asset_generator atlas-pages <resource-dir> <output-dir> <font.ttf>
//   asset_generator video <file.mp4> <seconds>
// Exits non-zero, with a message, on any failure: the build must never go on with a partial kit.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "AtlasPages.h"
#include "ImageList.h"
#include "Mp4File.h"
#include "Placeholder.h"
#include "PngFile.h"
#include "TextPainter.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: asset_generator images <images.txt> <image-dir> <font.ttf>\n"
               "       asset_generator atlas-pages <resource-dir> <output-dir> <font.ttf>\n"
               "       asset_generator video <file.mp4> <seconds>\n");
  return 2;
}

int run(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  if (command == "images" && argc == 5) {
    const auto specs = assetgen::readImageList(argv[2]);
    assetgen::TextPainter text(argv[4]);
    for (const auto& spec : specs) {
      const std::string path = (std::filesystem::path(argv[3]) / spec.path).string();
      assetgen::writePng(assetgen::paintPlaceholder(spec, text), path);
    }
    return 0;
  }
  if (command == "atlas-pages" && argc == 5) {
    assetgen::TextPainter text(argv[4]);
    assetgen::writeAtlasPages(argv[2], argv[3], text);
    return 0;
  }
  if (command == "video" && argc == 4) {
    char* end = nullptr;
    const double seconds = std::strtod(argv[3], &end);
    if (end == argv[3] || *end != '\0') return usage();
    assetgen::writeMinimalMp4(argv[2], seconds);
    return 0;
  }
  return usage();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "asset_generator: %s\n", e.what());
    return 1;
  }
}
