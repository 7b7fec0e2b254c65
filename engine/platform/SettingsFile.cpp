#include "engine/platform/SettingsFile.h"

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "engine/base/NameIndex.h"
#include "engine/resources/StrictJson.h"

namespace engine {
namespace {

// Hands a parse on to the document, but converts every number from its text itself. RapidJSON's
// own full-precision conversion reads past its tables on some exponents out of the double range
// (a crash at load) and misreads others; std::from_chars rounds correctly and knows no locale,
// so a double written out reads back bit for bit.
template <class Handler>
struct NumberConverter {
  Handler& out;

  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    const char* end = text + length;
    bool integral = true;
    for (const char* c = text; c != end; ++c)
      integral = integral && *c != '.' && *c != 'e' && *c != 'E';
    if (integral) {
      if (*text == '-') {
        int64_t value = 0;
        if (std::from_chars(text, end, value).ec == std::errc()) return out.Int64(value);
      } else {
        uint64_t value = 0;
        if (std::from_chars(text, end, value).ec == std::errc()) return out.Uint64(value);
      }
    }
    double value = 0;
    const std::from_chars_result read = std::from_chars(text, end, value);
    if (read.ec == std::errc::result_out_of_range) {
      // Too small is zero; too large is infinite, which the reader below then drops.
      bool tooSmall = false;
      for (const char* c = text; c != end; ++c)
        if ((*c == 'e' || *c == 'E') && c + 1 != end && c[1] == '-') tooSmall = true;
      const double magnitude = tooSmall ? 0.0 : std::numeric_limits<double>::infinity();
      value = *text == '-' ? -magnitude : magnitude;
    } else if (read.ec != std::errc()) {
      return false;
    }
    return out.Double(value);
  }

  bool Null() { return out.Null(); }
  bool Bool(bool value) { return out.Bool(value); }
  bool Int(int value) { return out.Int(value); }
  bool Uint(unsigned value) { return out.Uint(value); }
  bool Int64(int64_t value) { return out.Int64(value); }
  bool Uint64(uint64_t value) { return out.Uint64(value); }
  bool Double(double value) { return out.Double(value); }
  bool String(const char* text, rapidjson::SizeType length, bool copy) {
    return out.String(text, length, copy);
  }
  bool StartObject() { return out.StartObject(); }
  bool Key(const char* text, rapidjson::SizeType length, bool copy) {
    return out.Key(text, length, copy);
  }
  bool EndObject(rapidjson::SizeType members) { return out.EndObject(members); }
  bool StartArray() { return out.StartArray(); }
  bool EndArray(rapidjson::SizeType elements) { return out.EndArray(elements); }
};

// Parses strictly, numbers through NumberConverter.
struct SettingsText {
  const char* data;
  size_t size;
  rapidjson::ParseResult result;

  template <class Handler>
  bool operator()(Handler& handler) {
    NumberConverter<Handler> converter{handler};
    result = parseStrictJson<rapidjson::kParseNumbersAsStringsFlag>(data, size, converter);
    return !result.IsError();
  }
};

}  // namespace

bool parseSettingsDocument(const char* data, size_t size, rapidjson::Document& out,
                           std::string& error) {
  out.SetObject();
  if (size == 0) {
    error = "the file is empty";
    return false;
  }
  rapidjson::Document parsed;
  SettingsText text{data, size, {}};
  parsed.Populate(text);
  if (text.result.IsError()) {
    error = std::string(rapidjson::GetParseError_En(text.result.Code())) + " at offset " +
            std::to_string(text.result.Offset());
    return false;
  }
  if (!parsed.IsObject()) {
    error = "the top level is not an object";
    return false;
  }
  // Keep the scalar members only, the first of each name (the one lookups would find). The names
  // kept so far are indexed: a look-up in `out` per member would be quadratic in the members.
  NameIndex kept;
  for (auto& member : parsed.GetObject()) {
    const rapidjson::Value& value = member.value;
    if (!(value.IsBool() || value.IsNumber() || value.IsString())) continue;
    // A number past the double range parses as a non-finite value, which has no JSON form: kept,
    // it would cut the next write short and lose every setting.
    if (value.IsDouble() && !std::isfinite(value.GetDouble())) continue;
    if (!kept.add(std::string(member.name.GetString(), member.name.GetStringLength()), 0)) continue;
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
