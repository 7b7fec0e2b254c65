#include "engine/platform/Mp3Header.h"

#include "engine/platform/ByteReader.h"

namespace engine {
namespace {

enum Version { kMpeg25 = 0, kMpeg2 = 2, kMpeg1 = 3 };

struct FrameHeader {
  Version version = kMpeg1;
  uint32_t sampleRate = 0;
  uint32_t samples = 0;  // per frame
  uint32_t length = 0;   // bytes, header included
  bool mono = false;
};

// kbit/s by bitrate index; index 0 (free format) and 15 are not usable.
const uint32_t kBitratesMpeg1[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                     112, 128, 160, 192, 224, 256, 320, 0};
const uint32_t kBitratesMpeg2[16] = {0,  8,  16, 24,  32,  40,  48,  56,
                                     64, 80, 96, 112, 128, 144, 160, 0};
const uint32_t kSampleRatesMpeg1[3] = {44100, 48000, 32000};

std::optional<FrameHeader> readFrameHeader(const ByteReader& bytes, size_t offset) {
  uint32_t word = 0;
  if (!bytes.u32be(offset, word)) return std::nullopt;
  if ((word & 0xFFE00000u) != 0xFFE00000u) return std::nullopt;  // frame sync
  uint32_t versionBits = (word >> 19) & 3u;
  uint32_t layerBits = (word >> 17) & 3u;
  uint32_t bitrateIndex = (word >> 12) & 15u;
  uint32_t rateIndex = (word >> 10) & 3u;
  if (versionBits == 1 || layerBits != 1 || rateIndex == 3) return std::nullopt;  // layer III only

  FrameHeader header;
  header.version = static_cast<Version>(versionBits);
  bool mpeg1 = header.version == kMpeg1;
  uint32_t bitrate = (mpeg1 ? kBitratesMpeg1 : kBitratesMpeg2)[bitrateIndex] * 1000;
  if (bitrate == 0) return std::nullopt;
  header.sampleRate = kSampleRatesMpeg1[rateIndex] >> (mpeg1                      ? 0
                                                       : header.version == kMpeg2 ? 1
                                                                                  : 2);
  header.samples = mpeg1 ? 1152 : 576;
  uint32_t padding = (word >> 9) & 1u;
  header.length = (mpeg1 ? 144 : 72) * bitrate / header.sampleRate + padding;
  header.mono = ((word >> 6) & 3u) == 3u;
  return header;
}

size_t skipId3v2(const ByteReader& bytes) {
  if (!bytes.tagAt(0, "ID3\x03") && !bytes.tagAt(0, "ID3\x04") && !bytes.tagAt(0, "ID3\x02")) {
    return 0;
  }
  if (!bytes.has(0, 10)) return 0;
  const uint8_t* h = bytes.at(0);
  // The size is four 7-bit bytes; a footer adds ten more.
  size_t tagSize = (size_t(h[6] & 0x7F) << 21) | (size_t(h[7] & 0x7F) << 14) |
                   (size_t(h[8] & 0x7F) << 7) | size_t(h[9] & 0x7F);
  size_t total = 10 + tagSize + ((h[5] & 0x10) ? 10 : 0);
  return total <= bytes.size() ? total : bytes.size();
}

// A sync word is taken as the first frame only when the frame after it also parses (or the
// stream ends right there), so stray 0xFF bytes in leading junk do not count.
std::optional<size_t> findFirstFrame(const ByteReader& bytes, size_t from) {
  for (size_t offset = from; bytes.has(offset, 4); ++offset) {
    auto header = readFrameHeader(bytes, offset);
    if (!header) continue;
    size_t next = offset + header->length;
    if (next == bytes.size() || readFrameHeader(bytes, next)) return offset;
  }
  return std::nullopt;
}

// Frame count from a Xing/Info header (after the side info) or a VBRI header (at 36).
std::optional<uint64_t> vbrFrameCount(const ByteReader& bytes, size_t frame, const FrameHeader& h) {
  size_t sideInfo = h.version == kMpeg1 ? (h.mono ? 17 : 32) : (h.mono ? 9 : 17);
  size_t xing = frame + 4 + sideInfo;
  if (bytes.tagAt(xing, "Xing") || bytes.tagAt(xing, "Info")) {
    uint32_t flags = 0, frames = 0;
    if (bytes.u32be(xing + 4, flags) && (flags & 1u) && bytes.u32be(xing + 8, frames)) {
      return frames;
    }
    return std::nullopt;
  }
  size_t vbri = frame + 4 + 32;
  uint32_t frames = 0;
  if (bytes.tagAt(vbri, "VBRI") && bytes.u32be(vbri + 14, frames)) return frames;
  return std::nullopt;
}

}  // namespace

std::optional<Mp3Info> parseMp3Header(const uint8_t* data, size_t size) {
  ByteReader bytes(data, size);
  auto first = findFirstFrame(bytes, skipId3v2(bytes));
  if (!first) return std::nullopt;
  FrameHeader head = *readFrameHeader(bytes, *first);

  Mp3Info info;
  info.sampleRate = head.sampleRate;
  if (auto frames = vbrFrameCount(bytes, *first, head)) {
    info.frames = *frames;
    info.fromVbrHeader = true;
    info.durationSeconds = static_cast<double>(*frames) * head.samples / head.sampleRate;
    return info;
  }
  // Walk the frames; the walk ends at the first thing that is no frame (an ID3v1 tag, junk).
  double seconds = 0;
  size_t offset = *first;
  while (auto header = readFrameHeader(bytes, offset)) {
    if (!bytes.has(offset, header->length)) break;  // a truncated last frame does not play
    ++info.frames;
    seconds += static_cast<double>(header->samples) / header->sampleRate;
    offset += header->length;
  }
  if (info.frames == 0) return std::nullopt;
  info.durationSeconds = seconds;
  return info;
}

}  // namespace engine
