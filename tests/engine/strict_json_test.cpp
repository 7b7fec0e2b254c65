// The strict reading every reader of outside JSON shares: one value and nothing after it but
// white space, a NUL byte counting as trailing text rather than as the end.
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/StrictJson.h"

namespace {

using namespace std::string_literals;

TEST(StrictJson, NothingButWhiteSpaceMayFollowTheValue) {
  struct Case {
    std::string text;
    bool parses;
  };
  const Case cases[] = {
      {R"({"a":1})", true},
      {"{\"a\":1} \t\r\n", true},
      {" [1, 2] ", true},
      {"\xEF\xBB\xBF{\"a\":1}", true},  // a byte order mark, as RapidJSON's own Parse allows
      {std::string(100000, '[') + std::string(100000, ']'), true},  // deep, yet no recursion
      {"", false},
      {"   ", false},
      {R"({"a":1} x)", false},
      {R"({"a":1}{})", false},
      {"{\"a\":1}\0"s, false},
      {"{\"a\":1}\0{\"b\":2}"s, false},
      {"{\"a\":1} \0 "s, false},
      {"\0{\"a\":1}"s, false},
      {"{\"a\":\"x\0y\"}"s, false},
      {R"({"a":1,})", false},
      {"{\"a\":1} // comment", false},
  };
  rapidjson::Document document;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    document.SetObject();
    const rapidjson::ParseResult result =
        engine::parseStrictJson(c.text.data(), c.text.size(), document);
    EXPECT_EQ(!result.IsError(), c.parses);
    if (!c.parses) {
      EXPECT_TRUE(document.IsNull());
    }
    // The handler form reads the same.
    rapidjson::BaseReaderHandler<> ignore;
    EXPECT_EQ(!engine::parseStrictJson(c.text.data(), c.text.size(), ignore).IsError(), c.parses);
  }
}

TEST(StrictJson, ATrailingNulIsReportedWhereItStands) {
  const std::string text = "{\"a\":1}  \0x"s;
  rapidjson::Document document;
  const rapidjson::ParseResult result = engine::parseStrictJson(text.data(), text.size(), document);
  EXPECT_EQ(result.Code(), rapidjson::kParseErrorDocumentRootNotSingular);
  EXPECT_EQ(result.Offset(), 9u);
}

}  // namespace
