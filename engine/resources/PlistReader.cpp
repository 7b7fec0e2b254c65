/*
 * Parses the bytes with tinyxml2, then walks the element tree and turns each element into a
 * PlistValue. parsePlist checks the input and the root, then hands the first element inside
 * <plist> to PlistBuilder::build, which picks a conversion by element name and is called again by
 * buildDictionary and buildArray for each nested value. A failure travels back up as false, with
 * its reason left in the caller's error string, which the builder holds by reference.
 */
#include "engine/resources/PlistReader.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/NameIndex.h"

namespace engine {
namespace {

// GetText gives null for an element without text, such as <string/>. Mapping that to "" yields an
// empty string value, while an empty <integer/> or <real/> still fails because the number parsers
// find no digits.
const char* elementText(const tinyxml2::XMLElement* element) {
  const char* text = element->GetText();
  return text ? text : "";
}

// A number may be followed by white space only.
bool onlyBlanksFrom(const char* end) {
  while (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')
    ++end;
  return *end == '\0';
}

bool parseInteger(const char* text, int64_t& out) {
  // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would reject
  // a good number.
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(text, &end, 10);
  // end stays at text when there are no digits. "9223372036854775808", one past the largest
  // int64_t, sets ERANGE; "12x" passes here and fails on the x below.
  if (end == text || errno == ERANGE) return false;
  if (!onlyBlanksFrom(end)) return false;
  out = value;
  return true;
}

bool parseReal(const char* text, double& out) {
  errno = 0;
  char* end = nullptr;
  double value = std::strtod(text, &end);
  // strtod accepts "inf" and "nan" without a range error, hence the isfinite test; "1e999" is
  // caught by ERANGE.
  if (end == text || errno == ERANGE || !std::isfinite(value)) return false;
  if (!onlyBlanksFrom(end)) return false;
  out = value;
  return true;
}

class PlistBuilder {
 public:
  explicit PlistBuilder(std::string& error) : _error(error) {}

  bool build(const tinyxml2::XMLElement* element, PlistValue& out, int depth) {
    // The value directly under <plist> has depth 1, so 32 levels pass and the 33rd fails. This
    // also bounds the recursion.
    if (depth > kMaxPlistDepth) return fail("nested too deep");
    const char* name = element->Name();
    if (std::strcmp(name, "dict") == 0) return buildDictionary(element, out, depth);
    if (std::strcmp(name, "array") == 0) return buildArray(element, out, depth);
    if (std::strcmp(name, "string") == 0) {
      out = PlistValue::makeString(elementText(element));
      return true;
    }
    if (std::strcmp(name, "data") == 0) {
      out = PlistValue::makeString(elementText(element), PlistValue::Type::Data);
      return true;
    }
    if (std::strcmp(name, "date") == 0) {
      out = PlistValue::makeString(elementText(element), PlistValue::Type::Date);
      return true;
    }
    if (std::strcmp(name, "integer") == 0) {
      int64_t value = 0;
      if (!parseInteger(elementText(element), value)) return fail("malformed <integer>");
      out = PlistValue::makeInteger(value);
      return true;
    }
    if (std::strcmp(name, "real") == 0) {
      double value = 0;
      if (!parseReal(elementText(element), value)) return fail("malformed <real>");
      out = PlistValue::makeReal(value);
      return true;
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
      out = PlistValue::makeBoolean(name[0] == 't');
      return true;
    }
    return fail("unknown element");
  }

 private:
  // A key seen before takes the new value in its old place. The keys are indexed as they come:
  // looking each up among the entries so far would be quadratic in the entries.
  bool buildDictionary(const tinyxml2::XMLElement* element, PlistValue& out, int depth) {
    std::vector<std::pair<std::string, PlistValue>> entries;
    NameIndex positions;
    // Keys and values are siblings in turn, so each round consumes two elements.
    for (const auto* key = element->FirstChildElement(); key;) {
      if (std::strcmp(key->Name(), "key") != 0) return fail("dictionary entry without <key>");
      const auto* value = key->NextSiblingElement();
      if (!value) return fail("<key> without a value");
      PlistValue child;
      if (!build(value, child, depth + 1)) return false;
      std::string name = elementText(key);
      // The index passed is the position the new entry is about to take, so add must come before
      // emplace_back. For keys a, b, a with values 1, 2, 3 the third add is refused and the result
      // is a=3, b=2.
      if (positions.add(name, entries.size())) {
        entries.emplace_back(std::move(name), std::move(child));
      } else {
        entries[positions.find(name)].second = std::move(child);
      }
      key = value->NextSiblingElement();
    }
    // out is assigned only once every entry has been built, so a failed dictionary leaves it
    // untouched.
    out = PlistValue::makeDictionary(std::move(entries));
    return true;
  }

  bool buildArray(const tinyxml2::XMLElement* element, PlistValue& out, int depth) {
    // Unlike a dictionary, the array grows in place: after a failure out holds the items built so
    // far, so use it only when the result is true.
    out = PlistValue::makeArray();
    for (const auto* item = element->FirstChildElement(); item; item = item->NextSiblingElement()) {
      PlistValue child;
      if (!build(item, child, depth + 1)) return false;
      out.append(std::move(child));
    }
    return true;
  }

  bool fail(const char* why) {
    _error = why;
    return false;
  }

  std::string& _error;
};

}  // namespace

bool parsePlist(const char* data, size_t size, PlistValue& root, std::string& error) {
  if (!data || size == 0) {
    error = "empty input";
    return false;
  }
  if (size > kMaxPlistBytes) {
    error = "input too large";
    return false;
  }
  tinyxml2::XMLDocument document;
  if (document.Parse(data, size) != tinyxml2::XML_SUCCESS) {
    error = "not well-formed XML";
    return false;
  }
  const tinyxml2::XMLElement* top = document.RootElement();
  if (!top || std::strcmp(top->Name(), "plist") != 0) {
    error = "root element is not <plist>";
    return false;
  }
  const tinyxml2::XMLElement* value = top->FirstChildElement();
  if (!value) {
    error = "empty <plist>";
    return false;
  }
  PlistBuilder builder(error);
  return builder.build(value, root, 1);
}

}  // namespace engine
