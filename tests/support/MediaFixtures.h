#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

// Tiny media files built in memory, just enough for header parsers and the playback models.

// 16-bit PCM WAV holding `samples` samples per channel.
std::string makeWav(uint32_t samples, uint32_t sampleRate = 8000, uint16_t channels = 1);

enum class MpegVersion { Mpeg1, Mpeg2, Mpeg25 };
// `frames` silent layer III frames: MPEG-1 128 kbit/s 44.1 kHz stereo (1152 samples, 417 bytes),
// MPEG-2 64 kbit/s 22.05 kHz (576 samples, 208 bytes), MPEG-2.5 64 kbit/s 11.025 kHz (576, 417).
std::string makeMp3(int frames, MpegVersion version = MpegVersion::Mpeg1);
// MPEG-1 stream whose first frame is an "Info" header claiming `claimedFrames` frames, followed
// by `realFrames` frames.
std::string makeMp3WithInfoHeader(uint32_t claimedFrames, int realFrames);
// A leading ID3v2 tag of `bodySize` bytes.
std::string id3v2Tag(uint32_t bodySize);

// An MP4 header: "ftyp" then "moov" holding an "mvhd" of the given version.
std::string makeMp4(uint32_t timescale, uint64_t duration, int version = 0);

}  // namespace testing_support
