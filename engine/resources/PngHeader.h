#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

struct PngHeader {
  uint32_t width = 0;
  uint32_t height = 0;
};

// Reads the image size from a PNG's signature and IHDR chunk. False for anything that is not a
// PNG with a well-formed IHDR of non-zero size; never reads past `size`.
bool readPngHeader(const unsigned char* data, size_t size, PngHeader& header);

}  // namespace engine
