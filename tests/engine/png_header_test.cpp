/*
 * Checks reading the size from a PNG header and the bound on image dimensions. Sizes are tried
 * both from memory and from a file, so the two entry points must agree.
 */
#include <gtest/gtest.h>

#include "engine/resources/PngHeader.h"
#include "support/TempDir.h"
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
  // Offsets follow the PNG layout: signature in bytes 0 to 7, chunk length in 8 to 11, chunk type
  // in 12 to 15, big-endian width in 16 to 19. A cut to 20 bytes therefore keeps the width but
  // loses the height.
  const Case cases[] = {
      {"truncated inside IHDR", 20, -1}, {"bad signature", 1, 'X'}, {"wrong chunk length", 11, 12},
      {"first chunk not IHDR", 12, 'J'}, {"zero width", 19, 0},     {"width over 2^31-1", 16, 0x80},
  };
  for (const auto& c : cases) {
    auto bytes = good;
    if (c.change < 0) {
      bytes.resize(c.offset);
    } else {
      // Width spans four bytes; it is zero only if the upper three are cleared too.
      if (c.offset == 19) bytes[16] = bytes[17] = bytes[18] = 0;
      bytes[c.offset] = static_cast<unsigned char>(c.change);
    }
    engine::PngHeader header;
    EXPECT_FALSE(engine::readPngHeader(bytes.data(), bytes.size(), header)) << c.what;
  }
  engine::PngHeader header;
  EXPECT_FALSE(engine::readPngHeader(nullptr, 0, header));
}

TEST(PngHeader, ImagesOverTheBoundsAreRefusedFromTheirHeader) {
  struct Case {
    uint32_t width, height;
    engine::ImageCheck expected;
  };
  // 4096 x 4096 is exactly 16777216 pixels, so both bounds are inclusive. 4097 x 1 has few pixels
  // and fails on its side alone.
  const Case cases[] = {
      {4096, 4096, engine::ImageCheck::OK},          {560, 280, engine::ImageCheck::OK},
      {4097, 1, engine::ImageCheck::TOO_LARGE},      {1, 4097, engine::ImageCheck::TOO_LARGE},
      {16000, 16000, engine::ImageCheck::TOO_LARGE}, {0x7fffffff, 1, engine::ImageCheck::TOO_LARGE},
  };
  testing_support::TempDir dir;
  for (const auto& c : cases) {
    auto bytes = testing_support::makePngHeader(c.width, c.height);
    engine::PngHeader header;
    EXPECT_EQ(engine::checkPngImage(bytes.data(), bytes.size(), header), c.expected) << c.width;
    // The size is filled in even on refusal, since imageRefusal needs it for its message.
    EXPECT_EQ(header.width, c.width);
    std::string path = dir.write("image.png", std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(engine::checkPngFile(path, header), c.expected) << c.width;
  }
  engine::PngHeader header;
  EXPECT_EQ(engine::checkPngFile(dir.file("missing.png"), header), engine::ImageCheck::NOT_PNG);
  header = {16000, 9};
  EXPECT_EQ(engine::imageRefusal(engine::ImageCheck::TOO_LARGE, header),
            "16000x9 pixels, over the bound of 4096 a side and 16777216 pixels");
}

}  // namespace
