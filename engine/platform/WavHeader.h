#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

struct WavInfo {
  double durationSeconds = 0;
  uint32_t sampleRate = 0;
  uint32_t channels = 0;
};

// Reads the RIFF/WAVE "fmt " and "data" chunks. A data chunk that claims more bytes than the
// file holds (a truncated or streamed file) counts only the bytes present. Nothing on failure.
std::optional<WavInfo> parseWavHeader(const uint8_t* data, size_t size);

}  // namespace engine
