#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

struct Mp4Info {
  double durationSeconds = 0;
  uint32_t timescale = 0;
  uint64_t duration = 0;  // in timescale units
};

// Reads the movie header ("mvhd", version 0 or 1) inside the top-level "moov" box of an
// ISO base media file. Box sizes are checked against their container; a zero timescale or an
// unknown duration (all ones) gives nothing.
std::optional<Mp4Info> parseMp4Header(const uint8_t* data, size_t size);

}  // namespace engine
