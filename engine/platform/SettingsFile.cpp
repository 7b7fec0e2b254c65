#include "engine/platform/SettingsFile.h"

#include <cmath>

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace engine {

bool parseSettingsDocument(const char* data, size_t size, rapidjson::Document& out,
                           std::string& error) {
  out.SetObject();
  if (size == 0) {
    error = "the file is empty";
    return false;
  }
  rapidjson::Document parsed;
  // Full precision: a stored double must read back as the same double.
  parsed.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag>(data, size);
  if (parsed.HasParseError()) {
    error = std::string(rapidjson::GetParseError_En(parsed.GetParseError())) + " at offset " +
            std::to_string(parsed.GetErrorOffset());
    return false;
  }
  if (!parsed.IsObject()) {
    error = "the top level is not an object";
    return false;
  }
  // Keep the scalar members only, the first of each name (the one lookups would find).
  for (auto& member : parsed.GetObject()) {
    const rapidjson::Value& value = member.value;
    if (!(value.IsBool() || value.IsNumber() || value.IsString())) continue;
    // A number past the double range parses as a non-finite value, which has no JSON form: kept,
    // it would cut the next write short and lose every setting.
    if (value.IsDouble() && !std::isfinite(value.GetDouble())) continue;
    if (out.HasMember(member.name)) continue;
    out.AddMember(rapidjson::Value(member.name, out.GetAllocator()),
                  rapidjson::Value(value, out.GetAllocator()), out.GetAllocator());
  }
  return true;
}

std::string serializeSettingsDocument(const rapidjson::Document& document) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  document.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace engine
