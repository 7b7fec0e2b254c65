#include "engine/resources/StrictJson.h"

namespace engine {

rapidjson::ParseResult parseStrictJson(const char* data, size_t size,
                                       rapidjson::Document& document) {
  rapidjson::ParseResult result;
  auto fill = [&](rapidjson::Document& handler) {
    // The SAX form, the document as its handler (not this overload again).
    result = parseStrictJson<0>(data, size, handler);
    return !result.IsError();
  };
  document.Populate(fill);
  if (result.IsError()) document.SetNull();
  return result;
}

}  // namespace engine
