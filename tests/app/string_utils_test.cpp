/*
 * Pins down the exact results of the free string helpers, mostly through tables of input and
 * expected output. The cases cover number checks and conversions, HTML and quoting escapes,
 * replacing, trimming, splitting and random tokens. Many rows fix edge behaviour that callers
 * could depend on, such as wrapping, unchecked digits or dropped empty parts, so a change in a
 * helper shows up as a changed row. The helpers are called directly; only the token test replaces
 * shared state, the engine's random source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StringUtils.h"
#include "engine/base/Random.h"

namespace {

using std::string;

TEST(StringUtils, NumberTests) {
  struct Row {
    const char* text;
    bool isInt;
    bool isDouble;
  };
  // The whole text must form a number; leading blanks are accepted, trailing ones are not. A
  // leading 0 means octal, so "018" is no integer but still a double. The form counts and not the
  // range: twenty nines pass as an integer.
  const Row rows[] = {
      {"", false, false},    {"12", true, true},
      {" -12", true, true},  {"12 ", false, false},
      {"0x1F", true, true},  {"0X1f", true, true},
      {"017", true, true},   {"018", false, true},
      {"+", false, false},   {"-", false, false},
      {"1.5", false, true},  {"1e3", false, true},
      {"inf", false, true},  {"NaN", false, true},
      {"0x", false, false},  {"99999999999999999999", true, true},
      {"abc", false, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(isintstr(row.text), row.isInt) << row.text;
    EXPECT_EQ(isdblstr(row.text), row.isDouble) << row.text;
  }
  EXPECT_FALSE(isintstr(nullptr));
  EXPECT_FALSE(isdblstr(nullptr));
}

TEST(StringUtils, IntToStrCoversTheWholeRange) {
  EXPECT_EQ(inttostr(0), "0");
  EXPECT_EQ(inttostr(-7), "-7");
  EXPECT_EQ(inttostr(5), "5");
  // Longer than any fixed 11-character work area.
  EXPECT_EQ(inttostr(9223372036854775807LL), "9223372036854775807");
  // Written as a subtraction because the positive literal 9223372036854775808 does not fit a long
  // long.
  EXPECT_EQ(inttostr(-9223372036854775807LL - 1), "-9223372036854775808");
}

TEST(StringUtils, DblToStr) {
  EXPECT_EQ(dbltostr(1.5, 0), "2");
  EXPECT_EQ(dbltostr(3.14159, 2), "3.14");
  EXPECT_EQ(dbltostr(-0.125, 3), "-0.125");
  EXPECT_EQ(dbltostr(2, 0), "2");
  // Results far past 11 characters.
  EXPECT_EQ(dbltostr(1e20, 2), "100000000000000000000.00");
  // "0." and 15 decimals make 17 characters.
  EXPECT_EQ(dbltostr(1.0 / 3, 15).size(), 17u);
}

TEST(StringUtils, DecToHex) {
  struct Row {
    unsigned long value;
    unsigned short width;
    const char* hex;
  };
  // The width is a minimum: 10 is padded to "0A", while 291 keeps all three digits of "123" at
  // width 2.
  const Row rows[] = {
      {0, 0, "0"},
      {255, 2, "FF"},
      {10, 2, "0A"},
      {291, 2, "123"},
      {18, 8, "00000012"},
      {0xDEADBEEFUL, 0, "DEADBEEF"},
      {0xFFFFFFFFFFFFFFFFUL, 0, "FFFFFFFFFFFFFFFF"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(dectohex(row.value, row.width), row.hex) << row.hex;
  // Widths past 19 are padded all the same.
  EXPECT_EQ(dectohex(1, 40), string(39, '0') + "1");
}

TEST(StringUtils, HexToDec) {
  struct Row {
    const char* text;
    long value;
  };
  // Letters are not checked against F: 'G' is 71, and 71 - 55 gives 16. The 32-bit sum is read as
  // signed, so "ffffffff" becomes -1.
  const Row rows[] = {
      {"ff", 255},
      {"FF", 255},
      {"fF", 255},
      {"g", 16},
      {"G", 16},
      {"0", 0},
      {"1234567", 0x1234567},
      {"7fffffff", 2147483647},
      {"ffffffff", -1},
      {"80000000", -2147483647L - 1},
      // Past eight digits the 32-bit sum wraps instead of overflowing.
      {"100000000", 0},
      {"123456789", 0x23456789},
      {"", 0},
  };
  for (const Row& row : rows)
    EXPECT_EQ(hextodec(row.text), row.value) << row.text;
  EXPECT_EQ(hextodec(nullptr), 0);
  // Bytes above 127 count by their unsigned value minus 55.
  EXPECT_EQ(hextodec("\xC3"), 0xC3 - 55);
}

TEST(StringUtils, HtmlEntityEncodeAndDecode) {
  EXPECT_EQ(html_entity_encode("a b"), "a%20b");
  EXPECT_EQ(html_entity_encode("\xC3"), "%C3");
  EXPECT_EQ(html_entity_encode("Az09-_."), "Az09%2D%5F%2E");
  // The explicit length keeps the zero byte; a plain literal would convert to an empty string.
  EXPECT_EQ(html_entity_encode(string("\0", 1)), "%00");

  struct Row {
    string text;
    string decoded;
  };
  const Row rows[] = {
      {"a%20b", "a b"},
      {"+ab", " ab"},
      {"ab", "ab"},
      {"a+", "a+"},
      {"%C3%A9", "\xC3\xA9"},
      // The trailing "+" lies past the backward walk and stays.
      {"ab+", "ab+"},
      // A decoded "%" is read again as the digit of a "%" to its left.
      {"%%41", "\n"},
      {"%zz", string(1, static_cast<char>((('z' - 87) * 16 + ('z' - 87)) & 0xFF))},
  };
  for (const Row& row : rows)
    EXPECT_EQ(html_entity_decode(row.text), row.decoded) << row.text;
  const string original = "Gr\xC3\xBC\xC3\x9F Gott & bye";
  EXPECT_EQ(html_entity_decode(html_entity_encode(original)), original);
}

TEST(StringUtils, HtmlSpecialChars) {
  // Spaces, quotes, angle brackets and ampersands become numeric entities, while '=' and '/' pass
  // unchanged.
  EXPECT_EQ(htmlspecialchars("<a href=\"x\">'&'</a>"),
            "&#60;a&#32;href=&#34;x&#34;&#62;&#39;&#38;&#39;&#60;/a&#62;");
  EXPECT_EQ(htmlspecialchars(string("\0", 1)), "&#0;");
  EXPECT_EQ(htmlspecialchars("\xC3\xA9"), "\xC3\xA9");
}

TEST(StringUtils, QuoteString) {
  EXPECT_EQ(quote_string(".\\+*?[^]($)'\""), "\\.\\\\\\+\\*\\?\\[\\^\\]\\(\\$\\)\\'\\\"");
  // Braces and the bar are left alone, so the result is not a full escape for regex dialects that
  // treat them as operators.
  EXPECT_EQ(quote_string("{a|b}"), "{a|b}");
  EXPECT_EQ(quote_string(string("\0", 1)), string("\\\0", 2));
}

TEST(StringUtils, ReplaceString) {
  struct Row {
    string text, from, to;
    bool all;
    string result;
  };
  // The scan goes on behind each replacement. "aaa" therefore gives "ba", with one letter left
  // over, and "x" can become "xx" without the new text being matched again.
  const Row rows[] = {
      {"aaa", "aa", "b", true, "ba"},
      {"a.b.c", ".", "--", true, "a--b--c"},
      {"", "x", "y", true, ""},
      {"abc", "abcd", "x", true, "abc"},
      {"xax", "x", "xx", true, "xxaxx"},
      // An empty pattern would never advance the scan: the text comes back unchanged.
      {"abc", "", "x", true, "abc"},
      {"abc", "", "x", false, "abc"},
      // Only the first occurrence, wherever it stands.
      {"a.b.c", ".", "-", false, "a-b.c"},
      {".b.c", ".", "-", false, "-b.c"},
      {"abc", "x", "-", false, "abc"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ReplaceString(row.text, row.from, row.to, row.all), row.result)
        << row.text << " / " << row.from;
  }
}

TEST(StringUtils, TrimAndCase) {
  // Control bytes are cut from both ends, but a space is not one of them and also ends the cut.
  EXPECT_EQ(trim("\t x \n"), " x ");
  EXPECT_EQ(trim("\r\n\t"), "");
  EXPECT_EQ(trim(""), "");
  // Bytes from 128 up are not control bytes.
  EXPECT_EQ(trim("\xC3\xA9\n"), "\xC3\xA9");
  EXPECT_EQ(toupper("abc-Z\xC3\xA9"), "ABC-Z\xC3\xA9");
  EXPECT_EQ(tolower("ABC-z\xC3\x89"), "abc-z\xC3\x89");
}

TEST(StringUtils, ReplaceEscapeSequences) {
  // The input is two backslashes and an n. The pair shrinks to one backslash, which then joins the
  // n, so a single newline comes out.
  EXPECT_EQ(replace_escape_sequences("\\\\n"), "\n");
  EXPECT_EQ(replace_escape_sequences("a\\tb\\vc\\bd\\ne"), "a\tb\vc\bd\ne");
  EXPECT_EQ(replace_escape_sequences("\\x"), "\\x");
}

TEST(StringUtils, RoundPrec) {
  // Halves round away from zero, on the negative side as well.
  EXPECT_EQ(round_prec(2.5, 0), 3);
  EXPECT_EQ(round_prec(-2.5, 0), -3);
  EXPECT_DOUBLE_EQ(round_prec(1.2345, 2), 1.23);
  EXPECT_DOUBLE_EQ(round_prec(1.5, 18), 1.5);
  // Past 18 digits the power no longer fits a 64-bit integer; no overflow.
  EXPECT_DOUBLE_EQ(round_prec(1.5, 19), 1.5);
}

TEST(StringUtils, MergeAndSplit) {
  EXPECT_EQ(merge_strings({"a", "", "b"}, ','), "a,,b");
  EXPECT_EQ(merge_strings({}, ','), "");
  EXPECT_EQ(merge_strings({"one"}, ','), "one");

  using V = std::vector<string>;
  // Leading and inner empty parts are kept, but a separator at the end adds none. Merging and then
  // splitting thus loses a last empty string.
  EXPECT_EQ(split_string("a,,b,", ','), (V{"a", "", "b"}));
  EXPECT_EQ(split_string("", ','), V{});
  EXPECT_EQ(split_string("abc", ','), V{"abc"});
  EXPECT_EQ(split_string(",a", ','), (V{"", "a"}));

  V out{"kept"};
  // This overload appends to the caller's vector without clearing it and returns that same vector.
  V& same = split_string("x;y", ';', out);
  EXPECT_EQ(&same, &out);
  EXPECT_EQ(out, (V{"kept", "x", "y"}));
}

TEST(StringUtils, RandomToken) {
  const string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  EXPECT_EQ(random_token(0), "");
  // Each draw picks the letter at draw % 62: 61 gives 'z', 62 wraps to '0', 10 gives 'A' and 36
  // gives 'a'.
  std::vector<uint32_t> draws = {0, 61, 62, 10, 36, 0xFFFFFFFFu};
  size_t next = 0;
  engine::setArc4randomSource([&] { return draws[next++ % draws.size()]; });
  EXPECT_EQ(random_token(6), "0z0Aa3");  // 0xFFFFFFFF % 62 == 3
  // The source refers to locals of this test, so it has to be removed before they go out of scope;
  // the next token uses the default source.
  engine::resetRandomSources();
  string token = random_token(200);
  EXPECT_EQ(token.size(), 200u);
  EXPECT_EQ(token.find_first_not_of(alphabet), string::npos);
}

}  // namespace
