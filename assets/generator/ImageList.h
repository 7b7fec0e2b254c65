// Reads the image list: one placeholder image per line.
//   path  width  height  colour  style  label...
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

enum class Style { Box, Round, Plain, Frame, Clear, Dot, Text, Windows };

struct ImageSpec {
  std::string path;  // relative to the image folder
  int width = 0;
  int height = 0;
  Rgba colour;
  Style style = Style::Box;
  std::string label;
  int line = 0;  // line number in the list, for messages
};

// Parses the whole list; throws std::runtime_error naming the file and line of the first
// malformed entry (bad number, unknown colour or style, unsafe path, duplicate path).
std::vector<ImageSpec> readImageList(const std::string& listPath);

// "#rrggbb", "#rrggbbaa" or "transparent"; false for anything else.
bool parseColour(const std::string& text, Rgba& out);

// A relative path that stays inside the output folder: no leading "/", no "..", no empty part.
bool isSafeRelativePath(const std::string& path);

}  // namespace assetgen
