// Writes a canvas as an 8-bit RGBA PNG.
#pragma once

#include <string>

#include "Canvas.h"

namespace assetgen {

// Creates the parent folders as needed; throws std::runtime_error on any failure.
void writePng(const Canvas& canvas, const std::string& path);

}  // namespace assetgen
