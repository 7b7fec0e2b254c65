#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

struct PngHeader {
  uint32_t width = 0;
  uint32_t height = 0;
};

// Reads the image size from a PNG's signature and IHDR chunk. False for anything that is not a
// PNG with a well-formed IHDR of non-zero size; never reads past `size`.
bool readPngHeader(const unsigned char* data, size_t size, PngHeader& header);

// The largest image the app decodes. A decoder allocates what the header declares, so a small
// file can ask for gigabytes; these bounds are held against the header before any decoding.
// The largest asset image is 640 x 1280 and a shelf icon is meant to have its placeholder's
// size (560 x 280): 4096 a side leaves more than three times the room and is a texture size
// that phone GPUs commonly take; 16 Mpixel keeps one decoded RGBA image within 64 MB.
constexpr uint32_t kMaxImageSide = 4096;
constexpr uint64_t kMaxImagePixels = 16u << 20;

enum class ImageCheck { OK, NOT_PNG, TOO_LARGE };

// Reads the header and holds its size against the bounds; `header` is set unless NOT_PNG.
ImageCheck checkPngImage(const unsigned char* data, size_t size, PngHeader& header);
// The same for a file, reading only its first bytes; NOT_PNG when it cannot be read.
ImageCheck checkPngFile(const std::string& path, PngHeader& header);
// Why an image was refused, for a log line: "not a PNG" or "16000x16000 pixels, over ...".
std::string imageRefusal(ImageCheck check, const PngHeader& header);

}  // namespace engine
