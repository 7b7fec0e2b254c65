#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

// The measured layout of a text block: its lines after breaking, each line's width, the line
// height and the whole block's size, all in points.
struct TextLayout {
  std::vector<std::string> lines;
  std::vector<float> lineWidths;
  float lineHeight = 0;
  Size size;
};

// Measures `text` in the font file at `fontPath` (a resolved path) at `fontSize` points.
// Lines break at '\n' and, when maxWidth > 0, greedily at spaces (a word longer than the width
// breaks between characters).
//
// When the font cannot be opened (empty path, missing or undecodable file) the metrics fall back
// to a fixed model, so layouts stay deterministic without font files: every code point advances
// 0.5 * fontSize and a line is 1.25 * fontSize high.
TextLayout layoutText(const std::string& fontPath, float fontSize, const std::string& text,
                      float maxWidth = 0);

// True when the font file opened with FreeType (so layoutText measures real glyphs).
bool canLoadFont(const std::string& fontPath);

}  // namespace engine
