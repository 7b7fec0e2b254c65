// Draws labels onto a canvas with FreeType, sized to fit the box they label.
#pragma once

#include <string>

#include "Canvas.h"

namespace assetgen {

class TextPainter {
 public:
  // Opens the font; throws std::runtime_error when FreeType or the font cannot be loaded.
  explicit TextPainter(const std::string& fontPath);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Draws the UTF-8 text centred in the box, as large as fits (never above maxPixels).
  void drawCentred(Canvas& canvas, const std::string& text, int boxX, int boxY, int boxW, int boxH,
                   Rgba ink, int maxPixels = 200);

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace assetgen
