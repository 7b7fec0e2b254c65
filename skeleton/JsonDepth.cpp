/*
 * Measures JSON nesting by counting containers as a streaming parse opens and closes them, without
 * building a document.
 */
#include "skeleton/JsonDepth.h"

#include <rapidjson/reader.h>

#include "engine/resources/StrictJson.h"

namespace skeleton {
namespace {

struct DepthCounter : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DepthCounter> {
  int depth = 0;
  int maxDepth = 0;
  bool Default() { return true; }
  // Returning false stops the parse with an error, so text that is too deep and malformed text
  // both make jsonDepthWithin false.
  bool open() { return ++depth <= maxDepth; }
  bool close() {
    --depth;
    return true;
  }
  bool StartObject() { return open(); }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return open(); }
  bool EndArray(rapidjson::SizeType) { return close(); }
};

}  // namespace

bool jsonDepthWithin(std::string_view json, int maxDepth) {
  DepthCounter counter;
  counter.maxDepth = maxDepth;
  return !engine::parseStrictJson(json.data(), json.size(), counter).IsError();
}

}  // namespace skeleton
