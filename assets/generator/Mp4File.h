// Writes the smallest MP4 container a player can open: a file type box and a movie header
// that declares the duration, with an empty media box. There are no frames; the intro
// player only needs the length.
#pragma once

#include <string>

namespace assetgen {

// Throws std::runtime_error when the file cannot be written.
void writeMinimalMp4(const std::string& path, double seconds);

}  // namespace assetgen
