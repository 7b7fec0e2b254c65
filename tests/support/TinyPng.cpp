/*
 * Builds small RGBA PNG files without a compression library. Pixel rows are wrapped in a zlib
 * stream of stored blocks, and each chunk gets its length and checksum on the way into the output.
 */
#include "support/TinyPng.h"

#include <algorithm>
#include <fstream>

namespace testing_support {
namespace {

uint32_t crc32(const unsigned char* data, size_t size) {
  uint32_t crc = 0xffffffffu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // Handles one bit per round; the mask is all ones when the low bit is set and zero otherwise,
    // so the polynomial is applied without a branch.
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xffffffffu;
}

void put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<unsigned char>(v >> shift));
}

void addChunk(std::vector<unsigned char>& png, const char* type,
              const std::vector<unsigned char>& body) {
  put32(png, static_cast<uint32_t>(body.size()));
  std::vector<unsigned char> typed(type, type + 4);
  // The checksum covers the type and the body but not the length, so those two are joined first.
  typed.insert(typed.end(), body.begin(), body.end());
  png.insert(png.end(), typed.begin(), typed.end());
  put32(png, crc32(typed.data(), typed.size()));
}

// zlib stream of stored (uncompressed) deflate blocks.
std::vector<unsigned char> zlibStored(const std::vector<unsigned char>& raw) {
  std::vector<unsigned char> out{0x78, 0x01};
  size_t offset = 0;
  // A stored block holds at most 65535 bytes, as its length has 16 bits: 70000 bytes become blocks
  // of 65535 and 4465. The loop runs at least once, so empty input still gets a final block.
  do {
    size_t n = std::min<size_t>(65535, raw.size() - offset);
    bool last = offset + n == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<unsigned char>(n & 0xff));
    out.push_back(static_cast<unsigned char>(n >> 8));
    // Each length is followed by its complement, low byte first, which decoders check.
    out.push_back(static_cast<unsigned char>(~n & 0xff));
    out.push_back(static_cast<unsigned char>((~n >> 8) & 0xff));
    out.insert(out.end(), raw.begin() + offset, raw.begin() + offset + n);
    offset += n;
  } while (offset < raw.size());
  // Adler-32 of the uncompressed bytes, which ends the zlib stream in big-endian order.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  put32(out, (b << 16) | a);
  return out;
}

}  // namespace

std::vector<unsigned char> makePngHeader(uint32_t width, uint32_t height) {
  std::vector<unsigned char> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<unsigned char> ihdr;
  put32(ihdr, width);
  put32(ihdr, height);
  // Bit depth 8 and colour type 6 (RGBA), then default compression, filter and no interlacing.
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  addChunk(png, "IHDR", ihdr);
  return png;
}

std::vector<unsigned char> makePng(uint32_t width, uint32_t height) {
  std::vector<unsigned char> png = makePngHeader(width, height);
  // Each row is a filter byte (0, none) and 4 bytes per pixel, so 2 x 3 needs 3 * 9 = 27 bytes.
  // All zeros make every pixel transparent black.
  std::vector<unsigned char> raw(static_cast<size_t>(height) * (1 + 4 * size_t(width)), 0);
  addChunk(png, "IDAT", zlibStored(raw));
  addChunk(png, "IEND", {});
  return png;
}

bool writePng(const std::string& path, uint32_t width, uint32_t height) {
  std::vector<unsigned char> png = makePng(width, height);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

}  // namespace testing_support
