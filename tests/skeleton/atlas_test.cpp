/*
 * Feeds atlas text to the parser and checks the pages and regions that come back, where pixel
 * positions become texture coordinates by division by the page size. One test reads a fixture file
 * and another an inline text with two pages. The remaining tests check that bad input makes
 * parse() return false with a logged reason. Every parse works on its own Atlas, so no result
 * carries over between cases.
 */
#include <gtest/gtest.h>

#include "SkeletonFixtures.h"
#include "skeleton/Atlas.h"
#include "support/LogCapture.h"

namespace {

TEST(Atlas, ReadsPagesAndRegionsWithTextureCoordinates) {
  skeleton::Atlas atlas;
  ASSERT_TRUE(atlas.parse(skeleton_fixtures::text("hero.atlas"), "hero.atlas"));
  ASSERT_EQ(atlas.pages().size(), 1u);
  EXPECT_EQ(atlas.pages()[0].name, "hero.png");
  EXPECT_EQ(atlas.pages()[0].width, 128);
  EXPECT_EQ(atlas.pages()[0].minFilter, "Linear");
  EXPECT_EQ(atlas.regions().size(), 6u);

  const skeleton::AtlasRegion* head = atlas.findRegion("head");
  ASSERT_NE(head, nullptr);
  // The left edge is at pixel 40 of a page 128 wide; v2 is the bottom edge, at pixel 10 of 64.
  EXPECT_FLOAT_EQ(head->u, 40.0f / 128);
  EXPECT_FLOAT_EQ(head->v2, 10.0f / 64);

  // Rotated: the packed box is 16 wide and 20 high; the image's top-left lands top-right.
  const skeleton::AtlasRegion* cat = atlas.findRegion("cat-head");
  ASSERT_NE(cat, nullptr);
  EXPECT_TRUE(cat->rotated);
  EXPECT_EQ(cat->offsetY, 2);
  EXPECT_EQ(cat->originalHeight, 20);
  EXPECT_FLOAT_EQ(cat->u2, 80.0f / 128);
  EXPECT_FLOAT_EQ(cat->v2, 20.0f / 64);
  float u, v;
  cat->mapUV(0, 0, u, v);
  EXPECT_FLOAT_EQ(u, cat->u2);
  EXPECT_FLOAT_EQ(v, cat->v);
  EXPECT_EQ(atlas.findRegion("nope"), nullptr);
}

TEST(Atlas, ReadsSeveralPagesAndTheBoundsForm) {
  skeleton::Atlas atlas;
  ASSERT_TRUE(
      atlas.parse("a.png\nsize: 8,8\nx\n  bounds: 0,0,4,4\n\nb.png\nsize: 16,16\ny\n"
                  "  xy: 8, 8\n  size: 8, 8\n",
                  "two"));
  ASSERT_EQ(atlas.pages().size(), 2u);
  EXPECT_EQ(atlas.findRegion("y")->page, 1);
  // Each region is divided by its own page's size: y starts at 8 of 16 on b.png, x ends at 4 of 8
  // on a.png, and both give 0.5.
  EXPECT_FLOAT_EQ(atlas.findRegion("y")->u, 0.5f);
  EXPECT_FLOAT_EQ(atlas.findRegion("x")->u2, 0.5f);
}

TEST(Atlas, MalformedTextLogsAndLeavesTheAtlasEmpty) {
  // The bounds cases are tight. Unrotated, 62 + 4 = 66 passes the 64 edge. The 8x2 region at y 60
  // would fit upright (62), but turned it is 8 high and ends at 68.
  const char* cases[] = {
      "",
      "\n\n\n",
      "page.png\nsize: 64,64\n",                              // no regions
      "page.png\nr\n  xy: 0,0\n  size: 4,4\n",                // page without a size
      "page.png\nsize: 0,64\nr\n  xy: 0,0\n  size: 4,4\n",    // empty page
      "page.png\nsize: 64,64\nr\n  xy: 0,0\n",                // region without a size
      "page.png\nsize: 64,64\nr\n  xy: 62,0\n  size: 4,4\n",  // outside the page
      "page.png\nsize: 64,64\nr\n  rotate: true\n  xy: 0,60\n  size: 8,2\n",  // rotated outside
      "page.png\nsize: 64,64\nr\n  xy: a,0\n  size: 4,4\n",                   // not a number
      "page.png\nsize: 64,64\nr\n  xy: 0,0,0\n  size: 4,4\n",                 // wrong arity
      "page.png\nsize: 64,64\nr\n  xy: 0,0\n  size: 4,4\n  rotate: maybe\n",
      "page.png\nsize: 64,64\nr\n  xy: 0,0\n  size: 4,4\n  rotate: 270\n",  // turned the other way
      "page.png\nsize: 64,64\nr\n  xy: 0,0\n  size: 4,4\n  orig: 2,2\n",    // smaller than size
      "page.png\nsize: 64,64\n  xy: 0,0\n",  // field before any region
      "page.png\nsize: 99999999999,4\n",
      "size: 64,64\nr\n",  // no page name
  };
  for (const char* text : cases) {
    // Declared inside the loop so that the error count of exactly one belongs to this text alone.
    testing_support::LogCapture log;
    skeleton::Atlas atlas;
    EXPECT_FALSE(atlas.parse(text, "bad.atlas")) << text;
    EXPECT_TRUE(atlas.empty());
    EXPECT_TRUE(atlas.pages().empty());
    EXPECT_EQ(log.errorCount(), 1u) << text;
    EXPECT_TRUE(log.contains("bad.atlas")) << text;
  }
}

TEST(Atlas, OverlongLinesAreRejected) {
  testing_support::LogCapture log;
  skeleton::Atlas atlas;
  // The region also lacks a size, so a false result alone would not prove the length check; the
  // message does.
  std::string text = "page.png\nsize: 64,64\n" + std::string(10000, 'r') + "\n  xy: 0,0\n";
  EXPECT_FALSE(atlas.parse(text, "long.atlas"));
  EXPECT_TRUE(log.contains("line too long"));
}

}  // namespace
