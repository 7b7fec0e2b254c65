#include <gtest/gtest.h>

#include "engine/platform/Mp3Header.h"
#include "engine/platform/Mp4Header.h"
#include "engine/platform/WavHeader.h"
#include "support/MediaFixtures.h"

namespace {

using namespace testing_support;

const uint8_t* bytes(const std::string& s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

template <class Parse>
auto parse(Parse parser, const std::string& file) {
  return parser(bytes(file), file.size());
}

TEST(WavHeader, DurationFromDataSizeAndByteRate) {
  auto mono = parse(engine::parseWavHeader, makeWav(4000, 8000, 1));
  ASSERT_TRUE(mono);
  EXPECT_DOUBLE_EQ(mono->durationSeconds, 0.5);
  EXPECT_EQ(mono->sampleRate, 8000u);

  auto stereo = parse(engine::parseWavHeader, makeWav(11025, 22050, 2));
  ASSERT_TRUE(stereo);
  EXPECT_DOUBLE_EQ(stereo->durationSeconds, 0.5);
  EXPECT_EQ(stereo->channels, 2u);
}

TEST(WavHeader, TruncatedDataCountsOnlyThePresentBytes) {
  std::string wav = makeWav(8000, 8000);
  wav.resize(wav.size() - 8000);  // half the samples gone
  auto info = parse(engine::parseWavHeader, wav);
  ASSERT_TRUE(info);
  EXPECT_DOUBLE_EQ(info->durationSeconds, 0.5);
}

TEST(WavHeader, RejectsMalformedFiles) {
  std::string good = makeWav(100);
  std::string noFormat = good;
  noFormat.replace(12, 4, "junk");  // the fmt chunk becomes an unknown chunk
  std::string zeroRate = good;
  zeroRate.replace(24, 8, std::string(8, '\0'));
  std::string hugeChunk = good.substr(0, 16) + std::string("\xff\xff\xff\xff", 4);
  for (const std::string& file : {std::string(), std::string("RIFF"), good.substr(0, 30), noFormat,
                                  zeroRate, hugeChunk, std::string("RIFX") + good.substr(4)}) {
    EXPECT_FALSE(parse(engine::parseWavHeader, file)) << file.size();
  }
}

struct Mp3Case {
  const char* name;
  std::string file;
  double seconds;
  uint64_t frames;
  bool fromVbrHeader;
};

class Mp3HeaderTest : public ::testing::TestWithParam<Mp3Case> {};

TEST_P(Mp3HeaderTest, Duration) {
  auto info = parse(engine::parseMp3Header, GetParam().file);
  ASSERT_TRUE(info);
  EXPECT_NEAR(info->durationSeconds, GetParam().seconds, 1e-9);
  EXPECT_EQ(info->frames, GetParam().frames);
  EXPECT_EQ(info->fromVbrHeader, GetParam().fromVbrHeader);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, Mp3HeaderTest,
    ::testing::Values(
        Mp3Case{"mpeg1", makeMp3(5), 5 * 1152 / 44100.0, 5, false},
        Mp3Case{"mpeg2", makeMp3(4, MpegVersion::Mpeg2), 4 * 576 / 22050.0, 4, false},
        Mp3Case{"mpeg25", makeMp3(3, MpegVersion::Mpeg25), 3 * 576 / 11025.0, 3, false},
        Mp3Case{"afterId3", id3v2Tag(300) + makeMp3(2), 2 * 1152 / 44100.0, 2, false},
        Mp3Case{"id3v1AtEnd", makeMp3(2) + "TAG" + std::string(125, 'x'), 2 * 1152 / 44100.0, 2,
                false},
        Mp3Case{"truncatedLastFrame", makeMp3(3).substr(0, 417 * 2 + 100), 2 * 1152 / 44100.0, 2,
                false},
        Mp3Case{"infoHeader", makeMp3WithInfoHeader(1000, 2), 1000 * 1152 / 44100.0, 1000, true},
        Mp3Case{"junkBeforeFirstFrame", std::string("\xff\xfb\x00\x11junk", 8) + makeMp3(2),
                2 * 1152 / 44100.0, 2, false}),
    [](const ::testing::TestParamInfo<Mp3Case>& p) { return std::string(p.param.name); });

TEST(Mp3Header, RejectsWhatHoldsNoFrame) {
  std::string freeFormat = makeMp3(2);
  freeFormat[2] = 0x00;  // bitrate index 0
  freeFormat[419] = 0x00;
  std::string layer2 = makeMp3(2);
  layer2[1] = static_cast<char>(0xFD);
  layer2[418] = static_cast<char>(0xFD);
  for (const std::string& file : {std::string(), std::string("\xff\xfb", 2), id3v2Tag(50),
                                  std::string(2000, '\xff'), freeFormat, layer2}) {
    EXPECT_FALSE(parse(engine::parseMp3Header, file)) << file.size();
  }
  // A tag whose size runs past the file leaves nothing to read.
  EXPECT_FALSE(parse(engine::parseMp3Header, id3v2Tag(10).substr(0, 10) + "xx"));
}

TEST(Mp4Header, MovieHeaderVersions) {
  auto v0 = parse(engine::parseMp4Header, makeMp4(600, 1500, 0));
  ASSERT_TRUE(v0);
  EXPECT_DOUBLE_EQ(v0->durationSeconds, 2.5);
  auto v1 = parse(engine::parseMp4Header, makeMp4(1000, 5000000000ull, 1));
  ASSERT_TRUE(v1);
  EXPECT_DOUBLE_EQ(v1->durationSeconds, 5000000.0);
}

TEST(Mp4Header, RejectsBrokenBoxes) {
  std::string good = makeMp4(600, 1500);
  std::string overlong = good;
  overlong[good.size() - 112 - 1] = 0x7f;  // moov size byte made larger than the file
  std::string tinyBox = good;
  tinyBox.replace(0, 4, std::string("\0\0\0\4", 4));
  for (const std::string& file :
       {std::string(), good.substr(0, 40), good.substr(0, good.size() - 90), overlong, tinyBox,
        makeMp4(0, 100), makeMp4(600, 0xFFFFFFFFu), makeMp4(600, 100, 2)}) {
    EXPECT_FALSE(parse(engine::parseMp4Header, file)) << file.size();
  }
}

}  // namespace
