// The tokeniser that the host's scripts and the tests' scripted runs share.
#include <gtest/gtest.h>

#include "LineScript.h"

namespace {

using line_script::Comments;

// Passes no error string, so a text that fails to split is reported through the expectation and
// gives an empty list. A case that expects no words therefore still fails when the split itself
// does.
std::vector<std::vector<std::string>> wordsOf(const std::string& text, Comments comments) {
  std::vector<std::vector<std::string>> words;
  auto lines = line_script::splitLines(text, comments, nullptr);
  EXPECT_TRUE(lines) << text;
  if (lines) {
    for (const line_script::Line& line : *lines)
      words.push_back(line.words);
  }
  return words;
}

// Each format keeps its comment rule: the host's '#' anywhere, the scripted runs' only at a
// word's start (their node paths hold '#'); quoted words shield blanks and '#' in both.
TEST(LineScriptTest, WordsCommentsAndQuotes) {
  using Words = std::vector<std::vector<std::string>>;
  // Each text is split under both rules. They differ only for the node path: Anywhere cuts at the
  // # and leaves "A/", while AtWordStart keeps "A/#5/b" because that # stands inside a word. A
  // quote inside a word, as in a"b, is an ordinary character and opens nothing.
  const struct {
    const char* text;
    Words anywhere;
    Words atWordStart;
  } kCases[] = {
      {"# a comment\n\n  \t\n", {}, {}},
      {"at 1 tap 2 3  # press\n", {{"at", "1", "tap", "2", "3"}}, {{"at", "1", "tap", "2", "3"}}},
      {"tap node A/#5/b\n", {{"tap", "node", "A/"}}, {{"tap", "node", "A/#5/b"}}},
      {"shot \"my #1.png\" x\n", {{"shot", "my #1.png", "x"}}, {{"shot", "my #1.png", "x"}}},
      {"a\"b c\n", {{"a\"b", "c"}}, {{"a\"b", "c"}}},
      {"one\r\ntwo\n", {{"one"}, {"two"}}, {{"one"}, {"two"}}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(wordsOf(c.text, Comments::Anywhere), c.anywhere) << c.text;
    EXPECT_EQ(wordsOf(c.text, Comments::AtWordStart), c.atWordStart) << c.text;
  }

  std::string error;
  // One unclosed quote fails the whole text, the good first line included. The message counts
  // lines from 1.
  EXPECT_FALSE(line_script::splitLines("ok\nshot \"open\n", Comments::Anywhere, &error));
  EXPECT_EQ(error, "line 2: a quoted word is not closed");

  // The empty first line yields no Line but is still counted, so the only result has number 2.
  auto lines = line_script::splitLines("\nexpect sound  Fairy/Hey (2).mp3  # said\n",
                                       Comments::AtWordStart, nullptr);
  ASSERT_TRUE(lines && lines->size() == 1);
  const line_script::Line& line = lines->front();
  EXPECT_EQ(line.number, 2);
  EXPECT_EQ(line.restAfter(2), "Fairy/Hey (2).mp3");
  // The rest is cut from the line as written: both blanks after "sound" survive, which joining the
  // words again would lose. The comment and the blanks before it are gone.
  EXPECT_EQ(line.restAfter(0), "expect sound  Fairy/Hey (2).mp3");
  // The line has four words, so asking for the rest after nine gives an empty string.
  EXPECT_EQ(line.restAfter(9), "");
}

TEST(LineScriptTest, NumbersSizesAndKeyValues) {
  double number = 0;
  EXPECT_TRUE(line_script::parseNumber("2.5", 0, 10, &number));
  EXPECT_DOUBLE_EQ(number, 2.5);
  // The C library's strtod accepts "nan" and "inf", so a parser has to refuse them on purpose. The
  // last two are well formed but outside 0 to 10.
  for (const char* bad : {"", "1x", "nan", "inf", "-1", "11"})
    EXPECT_FALSE(line_script::parseNumber(bad, 0, 10, &number)) << bad;

  long whole = 0;
  EXPECT_TRUE(line_script::parseWholeNumber("7", 0, 9, &whole));
  EXPECT_EQ(whole, 7);
  // The last value has twenty digits, more than a 64-bit long can hold, so overflow must count as
  // a failure too.
  for (const char* bad : {"", "7.0", "10", "-1", "99999999999999999999"})
    EXPECT_FALSE(line_script::parseWholeNumber(bad, 0, 9, &whole)) << bad;

  long width = 0, height = 0;
  EXPECT_TRUE(line_script::parseSize("640x960", 1, 10000, &width, &height));
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 960);
  // "0x5" looks like a hexadecimal number, but as a size it is width 0 by height 5, and 0 is below
  // the minimum of 1.
  for (const char* bad : {"640", "0x5", "640x", "x960", "1x2x3", "640.5x960"})
    EXPECT_FALSE(line_script::parseSize(bad, 1, 10000, &width, &height)) << bad;

  std::string key, value;
  EXPECT_TRUE(line_script::parseKeyValue("theme-language=German", &key, &value));
  EXPECT_EQ(key, "theme-language");
  EXPECT_EQ(value, "German");
  // The value may be empty, the key may not.
  EXPECT_TRUE(line_script::parseKeyValue("a=", &key, &value));
  EXPECT_EQ(value, "");
  EXPECT_FALSE(line_script::parseKeyValue("=b", &key, &value));
  EXPECT_FALSE(line_script::parseKeyValue("ab", &key, &value));
}

}  // namespace
