/*
 * Walks the chunks after the 12-byte RIFF header, keeps the format from "fmt " and ends at "data",
 * whose byte count over the byte rate is the duration.
 */
#include "engine/platform/WavHeader.h"

#include "engine/platform/ByteReader.h"

namespace engine {

std::optional<WavInfo> parseWavHeader(const uint8_t* data, size_t size) {
  ByteReader bytes(data, size);
  if (!bytes.tagAt(0, "RIFF") || !bytes.tagAt(8, "WAVE")) return std::nullopt;

  WavInfo info;
  uint32_t byteRate = 0;
  bool haveFormat = false;
  size_t offset = 12;
  while (bytes.has(offset, 8)) {
    uint32_t chunkSize = 0;
    bytes.u32le(offset + 4, chunkSize);
    size_t body = offset + 8;
    size_t available = size - body;
    if (bytes.tagAt(offset, "fmt ")) {
      uint32_t channels = 0, sampleRate = 0, blockAlign = 0;
      if (chunkSize < 16 || !bytes.u16le(body + 2, channels) ||
          !bytes.u32le(body + 4, sampleRate) || !bytes.u32le(body + 8, byteRate) ||
          !bytes.u16le(body + 12, blockAlign)) {
        return std::nullopt;
      }
      // A missing rate is derived: 44100 samples of 4 bytes give 176400 bytes per second.
      if (byteRate == 0) byteRate = sampleRate * blockAlign;
      info.channels = channels;
      info.sampleRate = sampleRate;
      haveFormat = true;
    } else if (bytes.tagAt(offset, "data")) {
      // The format must come before the data, and both divisors of a usable result must be
      // nonzero.
      if (!haveFormat || byteRate == 0 || info.sampleRate == 0) return std::nullopt;
      size_t present = chunkSize < available ? chunkSize : available;
      info.durationSeconds = static_cast<double>(present) / byteRate;
      return info;
    }
    // Tested after the data case, because only a data chunk may be cut short.
    if (chunkSize > available) return std::nullopt;
    // Chunks are padded to an even length.
    offset = body + chunkSize + (chunkSize & 1u);
  }
  return std::nullopt;
}

}  // namespace engine
