/*
 * Computes a movie's duration by descending through nested boxes: findBox locates "moov" in the
 * whole buffer, then "mvhd" within its payload. Each search stays inside the range it is given.
 * Any box that does not fit ends the parse with no result.
 */
#include "engine/platform/Mp4Header.h"

#include "engine/platform/ByteReader.h"

namespace engine {
namespace {

struct Box {
  size_t body = 0;  // offset of the payload
  size_t end = 0;   // offset just past the box
};

// Finds the first box of `type` among the boxes in [begin, end).
std::optional<Box> findBox(const ByteReader& bytes, size_t begin, size_t end, const char* type) {
  size_t offset = begin;
  while (offset < end && end - offset >= 8) {
    uint32_t size32 = 0;
    bytes.u32be(offset, size32);
    uint64_t boxSize = size32;
    size_t header = 8;
    if (size32 == 1) {  // 64-bit size follows the type
      if (end - offset < 16 || !bytes.u64be(offset + 8, boxSize)) return std::nullopt;
      header = 16;
    } else if (size32 == 0) {  // runs to the end of the container
      boxSize = end - offset;
    }
    // A size below the header would stall the loop or step into the header; one past the container
    // would make `end - offset` wrap around.
    if (boxSize < header || boxSize > end - offset) return std::nullopt;
    if (bytes.tagAt(offset + 4, type)) {
      return Box{offset + header, offset + static_cast<size_t>(boxSize)};
    }
    offset += static_cast<size_t>(boxSize);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Mp4Info> parseMp4Header(const uint8_t* data, size_t size) {
  ByteReader bytes(data, size);
  auto moov = findBox(bytes, 0, size, "moov");
  if (!moov) return std::nullopt;
  auto mvhd = findBox(bytes, moov->body, moov->end, "mvhd");
  if (!mvhd || mvhd->end - mvhd->body < 4) return std::nullopt;

  const ByteReader box(bytes.at(mvhd->body), mvhd->end - mvhd->body);
  uint8_t version = *box.at(0);
  Mp4Info info;
  bool ok = false;
  bool unknown = false;
  // Version 1 widens the two times before the timescale, and the duration, to 64 bits, hence the
  // later offsets. Any other version leaves `ok` false.
  if (version == 0) {
    uint32_t duration = 0;
    ok = box.u32be(12, info.timescale) && box.u32be(16, duration);
    info.duration = duration;
    unknown = duration == 0xFFFFFFFFu;
  } else if (version == 1) {
    ok = box.u32be(20, info.timescale) && box.u64be(24, info.duration);
    unknown = info.duration == ~uint64_t(0);
  }
  if (!ok || unknown || info.timescale == 0) return std::nullopt;
  // For example, 1500 units at a timescale of 600 give 2.5 seconds.
  info.durationSeconds = static_cast<double>(info.duration) / info.timescale;
  return info;
}

}  // namespace engine
