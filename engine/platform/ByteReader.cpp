/*
 * Assembles integers from bytes after one range check per read; the header's fixed-width readers
 * differ only in count and byte order.
 */
#include "engine/platform/ByteReader.h"

namespace engine {

bool ByteReader::read(size_t offset, size_t count, bool bigEndian, uint32_t& out) const {
  if (!has(offset, count)) return false;
  out = 0;
  for (size_t i = 0; i < count; ++i) {
    uint32_t byte = _data[offset + (bigEndian ? i : count - 1 - i)];
    // Takes the most significant byte first: little-endian 34 12 is read from its end, giving
    // 0x12, then 0x1234.
    out = (out << 8) | byte;
  }
  return true;
}

bool ByteReader::u64be(size_t offset, uint64_t& out) const {
  uint32_t high = 0;
  uint32_t low = 0;
  // The first read proves that offset + 4 is within the data, so the sum cannot overflow.
  if (!u32be(offset, high) || !u32be(offset + 4, low)) return false;
  out = (static_cast<uint64_t>(high) << 32) | low;
  return true;
}

bool ByteReader::tagAt(size_t offset, const char* tag) const {
  if (!has(offset, 4)) return false;
  for (size_t i = 0; i < 4; ++i) {
    if (_data[offset + i] != static_cast<uint8_t>(tag[i])) return false;
  }
  return true;
}

}  // namespace engine
