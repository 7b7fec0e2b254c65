#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

struct Mp3Info {
  double durationSeconds = 0;
  uint32_t sampleRate = 0;
  uint64_t frames = 0;
  bool fromVbrHeader = false;  // the frame count came from a Xing/Info or VBRI header
};

// Duration of an MPEG-1/2/2.5 layer III stream: skips a leading ID3v2 tag, finds the first
// frame, and takes the frame count from a Xing/Info or VBRI header when the first frame holds
// one, else walks and counts the frames. Nothing when no frame is found.
std::optional<Mp3Info> parseMp3Header(const uint8_t* data, size_t size);

}  // namespace engine
