/*
 * Reads a PNG's declared size from its first 24 bytes and judges it against the image bounds,
 * without decoding anything. The file check loads just those bytes and passes them to the memory
 * check, which relies on readPngHeader.
 */
#include "engine/resources/PngHeader.h"

#include <cstdio>
#include <cstring>

namespace engine {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, chunk length, "IHDR", width, height.
constexpr size_t kMinimumSize = 8 + 4 + 4 + 4 + 4;
// The format caps dimensions at 2^31 - 1.
constexpr uint32_t kMaximumDimension = 0x7fffffffu;

// Most significant byte first: 00 00 02 80 gives 2 * 256 + 128 = 640. Widening before the shift
// keeps a high top byte out of the sign bit of int.
uint32_t readBigEndian32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

bool readPngHeader(const unsigned char* data, size_t size, PngHeader& header) {
  if (!data || size < kMinimumSize) return false;
  if (std::memcmp(data, kSignature, sizeof kSignature) != 0) return false;
  // An IHDR chunk always carries 13 bytes of data, and it must come right after the signature.
  if (readBigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  uint32_t width = readBigEndian32(data + 16);
  uint32_t height = readBigEndian32(data + 20);
  if (width == 0 || height == 0 || width > kMaximumDimension || height > kMaximumDimension) {
    return false;
  }
  // Written only after every test has passed, so a refused input leaves header unchanged.
  header.width = width;
  header.height = height;
  return true;
}

ImageCheck checkPngImage(const unsigned char* data, size_t size, PngHeader& header) {
  if (!readPngHeader(data, size, header)) return ImageCheck::NOT_PNG;
  // Both bounds are inclusive: 4096 x 4096 is exactly 16777216 pixels and passes. The product is
  // taken in 64 bits so that it cannot wrap.
  if (header.width > kMaxImageSide || header.height > kMaxImageSide ||
      uint64_t(header.width) * header.height > kMaxImagePixels) {
    return ImageCheck::TOO_LARGE;
  }
  return ImageCheck::OK;
}

ImageCheck checkPngFile(const std::string& path, PngHeader& header) {
  unsigned char start[kMinimumSize];
  // Stays 0 when the file cannot be opened, so the size test refuses it before the unset buffer is
  // read.
  size_t read = 0;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    read = std::fread(start, 1, sizeof start, file);
    std::fclose(file);
  }
  return checkPngImage(start, read, header);
}

std::string imageRefusal(ImageCheck check, const PngHeader& header) {
  if (check != ImageCheck::TOO_LARGE) return "not a PNG";
  return std::to_string(header.width) + "x" + std::to_string(header.height) +
         " pixels, over the bound of " + std::to_string(kMaxImageSide) + " a side and " +
         std::to_string(kMaxImagePixels) + " pixels";
}

}  // namespace engine
