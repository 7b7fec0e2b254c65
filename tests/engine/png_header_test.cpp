#include <gtest/gtest.h>

#include "engine/resources/PngHeader.h"
#include "support/TinyPng.h"

namespace {

TEST(PngHeader, ReadsTheSizeOfARealPng) {
  auto png = testing_support::makePng(37, 5);
  engine::PngHeader header;
  ASSERT_TRUE(engine::readPngHeader(png.data(), png.size(), header));
  EXPECT_EQ(header.width, 37u);
  EXPECT_EQ(header.height, 5u);
}

TEST(PngHeader, RefusesDamagedHeaders) {
  auto good = testing_support::makePng(4, 4);
  struct Case {
    const char* what;
    size_t offset;  // byte to change, or the size to cut to when change is negative
    int change;
  };
  const Case cases[] = {
      {"truncated inside IHDR", 20, -1}, {"bad signature", 1, 'X'}, {"wrong chunk length", 11, 12},
      {"first chunk not IHDR", 12, 'J'}, {"zero width", 19, 0},     {"width over 2^31-1", 16, 0x80},
  };
  for (const auto& c : cases) {
    auto bytes = good;
    if (c.change < 0) {
      bytes.resize(c.offset);
    } else {
      if (c.offset == 19) bytes[16] = bytes[17] = bytes[18] = 0;
      bytes[c.offset] = static_cast<unsigned char>(c.change);
    }
    engine::PngHeader header;
    EXPECT_FALSE(engine::readPngHeader(bytes.data(), bytes.size(), header)) << c.what;
  }
  engine::PngHeader header;
  EXPECT_FALSE(engine::readPngHeader(nullptr, 0, header));
}

}  // namespace
