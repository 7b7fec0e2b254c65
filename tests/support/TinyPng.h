#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// A real, decodable RGBA PNG of the given size (all pixels transparent), for image fixtures
// made on the fly.
std::vector<unsigned char> makePng(uint32_t width, uint32_t height);
// A PNG that declares the given size but carries no pixels: a few dozen bytes on disk that a
// decoder trusting its header would allocate width * height pixels for.
std::vector<unsigned char> makePngHeader(uint32_t width, uint32_t height);
// Writes makePng(width, height) to path, creating nothing else; false on an I/O error.
bool writePng(const std::string& path, uint32_t width, uint32_t height);

}  // namespace testing_support
