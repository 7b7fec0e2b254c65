/*
 * Builds the whole file in memory and then writes it in one go. BoxWriter appends big-endian
 * values and fills in each box's size once its content is known. The boxes are a 28-byte "ftyp", a
 * "moov" holding only "mvhd", and an empty "mdat". An inner box must be closed before its outer
 * one gets more content.
 */
#include "Mp4File.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

class BoxWriter {
 public:
  void u8(uint8_t v) { bytes_.push_back(v); }
  void u16(uint16_t v) {
    u8(static_cast<uint8_t>(v >> 8));
    u8(static_cast<uint8_t>(v));
  }
  void u32(uint32_t v) {
    u16(static_cast<uint16_t>(v >> 16));
    u16(static_cast<uint16_t>(v));
  }
  void fourcc(const char* code) {
    for (int i = 0; i < 4; ++i)
      u8(static_cast<uint8_t>(code[i]));
  }
  void zeros(int n) { bytes_.insert(bytes_.end(), static_cast<size_t>(n), 0); }

  // Opens a box and returns where its size goes; close() fills it in.
  size_t open(const char* type) {
    // An offset stays valid when the vector grows and moves its bytes; a pointer would not.
    const size_t at = bytes_.size();
    u32(0);
    fourcc(type);
    return at;
  }
  void close(size_t at) {
    // The size counts the box's own 8-byte header, so the empty "mdat" has size 8, and "moov"
    // includes the whole of "mvhd".
    const uint32_t size = static_cast<uint32_t>(bytes_.size() - at);
    for (int i = 0; i < 4; ++i)
      bytes_[at + i] = static_cast<uint8_t>(size >> (24 - 8 * i));
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace

void writeMinimalMp4(const std::string& path, double seconds) {
  // The negated comparison also refuses NaN, which `seconds <= 0.0` would let through.
  if (!(seconds > 0.0) || seconds > 3600.0) throw std::runtime_error("bad video length");
  constexpr uint32_t kTimescale = 1000;  // milliseconds
  BoxWriter w;

  size_t box = w.open("ftyp");
  w.fourcc("isom");
  w.u32(0x200);
  for (const char* brand : {"isom", "iso2", "mp41"})
    w.fourcc(brand);
  w.close(box);

  // Kept apart from `box`, because "mvhd" is opened and closed while "moov" is still open.
  const size_t moov = w.open("moov");
  box = w.open("mvhd");
  w.u32(0);  // version 0, no flags
  w.u32(0);  // creation time
  w.u32(0);  // modification time
  w.u32(kTimescale);
  // The duration is in timescale units: 2.5 seconds becomes 2500. The one-hour limit gives
  // 3,600,000, well within 32 bits.
  w.u32(static_cast<uint32_t>(std::lround(seconds * kTimescale)));
  w.u32(0x00010000);  // rate 1.0
  w.u16(0x0100);      // volume 1.0
  w.zeros(10);        // reserved
  // Identity matrix in 16.16 / 2.30 fixed point.
  for (uint32_t v : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u})
    w.u32(v);
  w.zeros(24);  // pre-defined
  w.u32(1);     // next track id
  w.close(box);
  w.close(moov);

  box = w.open("mdat");
  w.close(box);

  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(w.bytes().data()),
            static_cast<std::streamsize>(w.bytes().size()));
  // A failed open also leaves the stream in a failed state, so this test covers opening as well as
  // the write.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
