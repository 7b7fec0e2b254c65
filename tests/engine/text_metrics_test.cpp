/*
 * Checks how engine::layoutText splits text into lines and sizes them. With a font path that
 * cannot be loaded, or none, it falls back to a fixed-width model, so those cases expect exact
 * numbers. With a real font the glyph widths are the font's own, so that case only compares
 * layouts with each other.
 */
#include <gtest/gtest.h>

#include "engine/base/Singletons.h"
#include "engine/text/TextMetrics.h"
#include "support/LogCapture.h"

namespace {

const std::string kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextMetricsTest : public ::testing::Test {
 protected:
  // Singletons brought up by one test go here, so none carries over to the next.
  void TearDown() override { engine::resetSingletons(); }
};

TEST_F(TextMetricsTest, FallbackModelIsFixedAndLogsTheMissingFont) {
  testing_support::LogCapture capture;
  auto layout = engine::layoutText("/nonexistent/DR_Agu.ttf", 20, "12345");
  EXPECT_TRUE(capture.contains("cannot load /nonexistent/DR_Agu.ttf"));
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_EQ(layout.size, engine::Size(50, 25));
  // Code points, not bytes: "é" is one character.
  EXPECT_EQ(engine::layoutText("", 10, "\xc3\xa9\xc3\xa9").size.width, 10);
  // A stray continuation byte is one replacement character, not a stop.
  EXPECT_EQ(engine::layoutText("", 10,
                               "a\x80"
                               "b")
                .size.width,
            15);
}

TEST_F(TextMetricsTest, BreaksAtNewlinesAndWrapsAtSpaces) {
  auto lines = engine::layoutText("", 10, "ab\ncdef");
  EXPECT_EQ(lines.lines, (std::vector<std::string>{"ab", "cdef"}));
  // The widest line sets the width, "cdef" at 4 x 5 = 20, and two lines of 12.5 make 25.
  EXPECT_EQ(lines.size, engine::Size(20, 25));
  // 5 points per character, 30 points wide: "one two" does not fit, "one" does.
  auto wrapped = engine::layoutText("", 10, "one two three", 30);
  EXPECT_EQ(wrapped.lines, (std::vector<std::string>{"one", "two", "three"}));
  // With no space to break at, the word is cut where the width runs out: 20 points hold 4
  // characters of 5.
  auto word = engine::layoutText("", 10, "abcdefgh", 20);
  EXPECT_EQ(word.lines, (std::vector<std::string>{"abcd", "efgh"}));
  EXPECT_TRUE(engine::layoutText("", 10, "").lines.empty());
}

TEST_F(TextMetricsTest, MeasuresRealGlyphsWithFreeType) {
  if (!engine::canLoadFont(kSystemFont)) GTEST_SKIP() << "no system font installed";
  auto narrow = engine::layoutText(kSystemFont, 32, "iiii");
  auto wide = engine::layoutText(kSystemFont, 32, "WWWW");
  EXPECT_GT(narrow.size.width, 0);
  EXPECT_LT(narrow.size.width, wide.size.width);  // proportional font, unlike the fallback
  auto big = engine::layoutText(kSystemFont, 64, "WWWW");
  EXPECT_NEAR(big.size.width, 2 * wide.size.width, 0.5);  // unhinted: scales linearly
  EXPECT_GT(wide.lineHeight, 32);
}

}  // namespace
