/*
 * Builds WAV, MP3 and MP4 bytes in strings from two integer writers, one for each byte order. WAV
 * uses the little-endian one, MP3 and MP4 the big-endian one. Sizes inside the headers are
 * computed from the payload, so they stay consistent with the bytes that follow.
 */
#include "support/MediaFixtures.h"

namespace testing_support {
namespace {

void le(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void be(std::string& out, uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i)
    out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string box(const char* type, const std::string& payload) {
  std::string out;
  // The size field counts its own 4 bytes and the 4 of the type, so an empty payload gives 8. The
  // type must be four characters.
  be(out, payload.size() + 8, 4);
  out += type;
  return out + payload;
}

std::string mp3Frame(MpegVersion version) {
  std::string frame;
  // Frame length is samples / 8 * bit rate / sample rate, rounded down: 144 * 128000 / 44100 gives
  // 417 and 72 * 64000 / 22050 gives 208. It must agree with the header, or a parser will miss the
  // next frame.
  size_t length = 417;
  switch (version) {
    case MpegVersion::Mpeg1:
      be(frame, 0xFFFB9000u, 4);
      break;
    case MpegVersion::Mpeg2:
      be(frame, 0xFFF38000u, 4);
      length = 208;
      break;
    case MpegVersion::Mpeg25:
      be(frame, 0xFFE38000u, 4);
      break;
  }
  frame.resize(length, '\0');
  return frame;
}

}  // namespace

std::string makeWav(uint32_t samples, uint32_t sampleRate, uint16_t channels) {
  uint32_t blockAlign = 2u * channels;
  uint32_t dataSize = samples * blockAlign;
  std::string out = "RIFF";
  // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for the
  // data header make 36. With 8000 mono samples, dataSize is 16000 and this field 16036.
  le(out, 36 + dataSize, 4);
  out += "WAVEfmt ";
  le(out, 16, 4);
  le(out, 1, 2);  // PCM
  le(out, channels, 2);
  le(out, sampleRate, 4);
  le(out, sampleRate * blockAlign, 4);
  le(out, blockAlign, 2);
  le(out, 16, 2);
  out += "data";
  le(out, dataSize, 4);
  out.append(dataSize, '\0');
  return out;
}

std::string makeMp3(int frames, MpegVersion version) {
  std::string out;
  for (int i = 0; i < frames; ++i)
    out += mp3Frame(version);
  return out;
}

std::string makeMp3WithInfoHeader(uint32_t claimedFrames, int realFrames) {
  std::string info = mp3Frame(MpegVersion::Mpeg1);
  std::string tag = "Info";
  be(tag, 1, 4);  // flags: frame count present
  be(tag, claimedFrames, 4);
  // The tag sits after the 4-byte header and 32 bytes of MPEG-1 stereo side information. It
  // replaces as many bytes as it has, so the frame stays 417 bytes long.
  info.replace(4 + 32, tag.size(), tag);
  return info + makeMp3(realFrames);
}

std::string id3v2Tag(uint32_t bodySize) {
  std::string out = "ID3";
  out += '\x04';
  out += '\0';
  out += '\0';
  // ID3v2 sizes carry 7 bits per byte with the top bit clear: 257 becomes 0, 0, 2, 1. Sizes must
  // stay below 2^28.
  for (int shift = 21; shift >= 0; shift -= 7)
    out += static_cast<char>((bodySize >> shift) & 0x7F);
  out.append(bodySize, '\xFF');  // sync-like bytes the parser must not take for frames
  return out;
}

std::string makeMp4(uint32_t timescale, uint64_t duration, int version) {
  std::string mvhd;
  mvhd += static_cast<char>(version);
  mvhd.append(3, '\0');
  // Version 1 widens the two times and the duration to 64 bits; version 0 keeps only the low 32
  // bits of the duration.
  if (version == 1) {
    be(mvhd, 0, 8);
    be(mvhd, 0, 8);
    be(mvhd, timescale, 4);
    be(mvhd, duration, 8);
  } else {
    be(mvhd, 0, 4);
    be(mvhd, 0, 4);
    be(mvhd, timescale, 4);
    be(mvhd, duration, 4);
  }
  mvhd.append(80, '\0');  // rate, volume, matrix and the rest, unread
  std::string ftyp = "isom";
  be(ftyp, 0x200, 4);
  ftyp += "isomiso2mp41";
  return box("ftyp", ftyp) + box("moov", box("mvhd", mvhd));
}

}  // namespace testing_support
