#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Bounds-checked reads of little- and big-endian integers from a byte range. Every read checks
// that the bytes are there and reports failure otherwise; nothing reads past `size`.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : _data(data), _size(size) {}

  size_t size() const { return _size; }
  bool has(size_t offset, size_t count) const { return offset <= _size && count <= _size - offset; }

  bool u16le(size_t offset, uint32_t& out) const { return read(offset, 2, false, out); }
  bool u32le(size_t offset, uint32_t& out) const { return read(offset, 4, false, out); }
  bool u32be(size_t offset, uint32_t& out) const { return read(offset, 4, true, out); }
  bool u64be(size_t offset, uint64_t& out) const;
  // True when the four bytes at offset spell `tag`.
  bool tagAt(size_t offset, const char* tag) const;
  const uint8_t* at(size_t offset) const { return _data + offset; }

 private:
  bool read(size_t offset, size_t count, bool bigEndian, uint32_t& out) const;

  const uint8_t* _data;
  size_t _size;
};

}  // namespace engine
