/*
 * Turns the JSON text of a layout file into a checked tree of LayoutNodeDescription values.
 * parseLayoutDocument tests size, JSON syntax, format name, version and top-level keys in that
 * order, then hands the root value to DocumentParser. That class walks the tree recursively:
 * parseNode visits the keys of one object, parseNodeKey picks a reader for each, and readChildren
 * goes back into parseNode one level deeper. A reader that rejects its value reports through fail,
 * which writes the shared error string and returns false. The first failure ends the walk, so the
 * error holds a single message.
 */
#include "engine/layout/LayoutDocument.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/resources/StrictJson.h"

namespace engine {
namespace {

using Json = rapidjson::Value;

// Serves one parse and writes into the caller's error string, which must outlive it. The `where`
// path grows on the way down: "root", then "root.children", "root.children[2]" and
// "root.children[2].position".
class DocumentParser {
 public:
  explicit DocumentParser(std::string& error) : _error(error) {}

  // Fills `node` from one JSON object. The root counts as depth 1, so with a limit of 64 a node on
  // level 64 is read and one on level 65 is refused before its keys are looked at. On failure
  // `node` can be left partly filled.
  bool parseNode(const Json& json, const std::string& where, int depth,
                 LayoutNodeDescription& node) {
    if (depth > kMaxLayoutDepth) return fail(where, "nested deeper than the reader allows");
    if (!json.IsObject()) return fail(where, "expected an object");
    for (auto it = json.MemberBegin(); it != json.MemberEnd(); ++it) {
      std::string key(it->name.GetString(), it->name.GetStringLength());
      if (!parseNodeKey(key, it->value, where + "." + key, depth, node)) return false;
    }
    // readString refuses an empty class, so an empty name here can only mean that the key was
    // absent.
    if (node.className.empty()) return fail(where, "missing \"class\"");
    return true;
  }

 private:
  // `where` already ends in the key, so the readers pass it to fail as it is. A key outside this
  // list fails the file, so a misspelt one is reported instead of being silently dropped. A new
  // key needs a line here and a field in LayoutNodeDescription.
  bool parseNodeKey(const std::string& key, const Json& v, const std::string& where, int depth,
                    LayoutNodeDescription& node) {
    if (key == "class") return readString(v, where, node.className, false);
    if (key == "name") return readString(v, where, node.name, true);
    if (key == "memberName") return readString(v, where, node.memberName, false);
    if (key == "menuSelector") return readString(v, where, node.menuSelector, false);
    if (key == "controlSelector") return readString(v, where, node.controlSelector, false);
    if (key == "tag") return readInt(v, where, node.tag);
    if (key == "zOrder") return readInt(v, where, node.zOrder);
    if (key == "opacity") return readByte(v, where, node.opacity);
    if (key == "position") return readVec2(v, where, node.position);
    if (key == "positionPercent") return readVec2(v, where, node.positionPercent);
    if (key == "anchorPoint") return readVec2(v, where, node.anchorPoint);
    if (key == "contentSize") return readSize(v, where, node.contentSize);
    if (key == "rotation") return readFloat(v, where, node.rotation);
    if (key == "visible") return readBool(v, where, node.visible);
    if (key == "ignoreAnchorPointForPosition") {
      return readBool(v, where, node.ignoreAnchorPointForPosition);
    }
    if (key == "scale") return readScale(v, where, node.scale);
    if (key == "color") return readColor(v, where, node.color);
    if (key == "properties") return readValueMap(v, where, node);
    if (key == "customProperties") return readCustomProperties(v, where, node);
    if (key == "children") return readChildren(v, where, depth, node);
    return fail(where, "unknown key");
  }

  // For the fields read with allowEmpty false, an empty string means "not given" to the code that
  // uses the description, so the file may not spell one out. The explicit length keeps any zero
  // characters inside the string.
  bool readString(const Json& v, const std::string& where, std::string& out, bool allowEmpty) {
    if (!v.IsString()) return fail(where, "expected a string");
    out.assign(v.GetString(), v.GetStringLength());
    if (!allowEmpty && out.empty()) return fail(where, "expected a non-empty string");
    return true;
  }

  // RapidJSON treats a number written as 3.0 as a double, so only integer notation within int
  // range passes.
  bool readInt(const Json& v, const std::string& where, std::optional<int>& out) {
    if (!v.IsInt()) return fail(where, "expected an integer");
    out = v.GetInt();
    return true;
  }

  // The range check lets the loader narrow the stored int to uint8_t without losing anything: 255
  // passes, 256 and -1 are refused.
  bool readByte(const Json& v, const std::string& where, std::optional<int>& out) {
    if (!v.IsInt() || v.GetInt() < 0 || v.GetInt() > 255) {
      return fail(where, "expected an integer from 0 to 255");
    }
    out = v.GetInt();
    return true;
  }

  // Finite and within float range, so conversions never overflow.
  static bool isFiniteNumber(const Json& v) {
    return v.IsNumber() && std::isfinite(v.GetDouble()) &&
           std::fabs(v.GetDouble()) <= std::numeric_limits<float>::max();
  }

  bool readFloat(const Json& v, const std::string& where, std::optional<float>& out) {
    if (!isFiniteNumber(v)) return fail(where, "expected a finite number");
    out = static_cast<float>(v.GetDouble());
    return true;
  }

  bool readBool(const Json& v, const std::string& where, std::optional<bool>& out) {
    if (!v.IsBool()) return fail(where, "expected true or false");
    out = v.GetBool();
    return true;
  }

  // Leaves the error alone, unlike the other readers, because each caller words its own message.
  // Both items are checked before either output is written.
  bool readPair(const Json& v, float& a, float& b) {
    if (!v.IsArray() || v.Size() != 2 || !isFiniteNumber(v[0]) || !isFiniteNumber(v[1])) {
      return false;
    }
    a = static_cast<float>(v[0].GetDouble());
    b = static_cast<float>(v[1].GetDouble());
    return true;
  }

  bool readVec2(const Json& v, const std::string& where, std::optional<Vec2>& out) {
    Vec2 p;
    if (!readPair(v, p.x, p.y)) return fail(where, "expected [x, y]");
    out = p;
    return true;
  }

  bool readSize(const Json& v, const std::string& where, std::optional<Size>& out) {
    Size s;
    // Zero is a valid width or height. The sign tests run only after readPair has filled `s`.
    if (!readPair(v, s.width, s.height) || s.width < 0 || s.height < 0) {
      return fail(where, "expected [width, height], not negative");
    }
    out = s;
    return true;
  }

  bool readScale(const Json& v, const std::string& where, std::optional<Vec2>& out) {
    // A single number scales both axes: 2 becomes (2, 2), while [2, 0.5] sets them separately.
    if (isFiniteNumber(v)) {
      float s = static_cast<float>(v.GetDouble());
      out = Vec2(s, s);
      return true;
    }
    Vec2 s;
    if (!readPair(v, s.x, s.y)) return fail(where, "expected a number or [scaleX, scaleY]");
    out = s;
    return true;
  }

  bool readColor(const Json& v, const std::string& where, std::optional<Color3B>& out) {
    if (!v.IsArray() || v.Size() != 3) return fail(where, "expected [r, g, b]");
    uint8_t c[3];
    for (unsigned i = 0; i < 3; ++i) {
      // IsInt comes first because GetInt may only be called on a value that holds an int.
      if (!v[i].IsInt() || v[i].GetInt() < 0 || v[i].GetInt() > 255) {
        return fail(where, "expected [r, g, b] with integers from 0 to 255");
      }
      c[i] = static_cast<uint8_t>(v[i].GetInt());
    }
    out = Color3B(c[0], c[1], c[2]);
    return true;
  }

  // The JSON type picks the LayoutValue type, and only the matching field is filled. `out` must be
  // freshly made, since list items are appended to it. A number beyond float range matches no
  // branch and ends at the last message, as do null and nested objects.
  bool readValue(const Json& v, const std::string& where, LayoutValue& out) {
    if (v.IsBool()) {
      out.type = LayoutValue::Type::Boolean;
      out.boolean = v.GetBool();
      return true;
    }
    if (isFiniteNumber(v)) {
      out.type = LayoutValue::Type::Number;
      out.number = v.GetDouble();
      return true;
    }
    if (v.IsString()) {
      out.type = LayoutValue::Type::String;
      out.string.assign(v.GetString(), v.GetStringLength());
      return true;
    }
    if (v.IsArray()) {
      out.type = LayoutValue::Type::NumberList;
      // An empty array gives an empty list and is accepted here; a loader that needs a certain
      // length has to check it.
      for (const auto& item : v.GetArray()) {
        if (!isFiniteNumber(item)) return fail(where, "expected a list of finite numbers");
        out.numbers.push_back(item.GetDouble());
      }
      return true;
    }
    return fail(where, "expected a boolean, number, string or list of numbers");
  }

  // Reads an object of loosely typed values, handing each to `store` in file order.
  template <class Store>
  bool readValues(const Json& v, const std::string& where, bool allowLists, Store store) {
    if (!v.IsObject()) return fail(where, "expected an object");
    for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
      std::string key(it->name.GetString(), it->name.GetStringLength());
      LayoutValue value;
      if (!readValue(it->value, where + "." + key, value)) return false;
      // Lists are refused after reading, since readValue accepts them for both callers.
      if (!allowLists && value.type == LayoutValue::Type::NumberList) {
        return fail(where + "." + key, "expected a boolean, number or string");
      }
      store(key, std::move(value));
    }
    return true;
  }

  // Values are stored by name and keep their loose type; the loader of the node's class checks
  // them later in applyClassProperties.
  bool readValueMap(const Json& v, const std::string& where, LayoutNodeDescription& node) {
    return readValues(v, where, true, [&](const std::string& key, LayoutValue value) {
      node.properties[key] = std::move(value);
    });
  }

  // Appending to a vector keeps file order, which the hooks rely on, where a map would sort by
  // name.
  bool readCustomProperties(const Json& v, const std::string& where, LayoutNodeDescription& node) {
    return readValues(v, where, false, [&](const std::string& key, LayoutValue value) {
      node.customProperties.emplace_back(key, std::move(value));
    });
  }

  bool readChildren(const Json& v, const std::string& where, int depth,
                    LayoutNodeDescription& node) {
    if (!v.IsArray()) return fail(where, "expected an array");
    // Sized once before the loop, so the reference to each child stays valid while its own subtree
    // is filled.
    node.children.resize(v.Size());
    for (unsigned i = 0; i < v.Size(); ++i) {
      const std::string childWhere = where + "[" + std::to_string(i) + "]";
      LayoutNodeDescription& child = node.children[i];
      if (!parseNode(v[i], childWhere, depth + 1, child)) return false;
      // Checked after the whole child is parsed, because the two keys may come in either order.
      if (child.position && child.positionPercent) {
        return fail(childWhere, "position and positionPercent exclude each other");
      }
    }
    return true;
  }

  // Returns false so that a caller can report and leave in one statement.
  bool fail(const std::string& where, const char* what) {
    _error = where + ": " + what;
    return false;
  }

  std::string& _error;
};

}  // namespace

bool parseLayoutDocument(const char* data, size_t size, LayoutNodeDescription& root,
                         std::string& error) {
  // Tested before the parser sees the data, so a null pointer is never read.
  if (!data || size == 0) {
    error = "empty file";
    return false;
  }
  // A file of exactly 4 * 1024 * 1024 = 4194304 bytes still passes; one byte more is refused
  // before any parsing work.
  if (size > kMaxLayoutBytes) {
    error = "file too large";
    return false;
  }
  rapidjson::Document document;
  const rapidjson::ParseResult parsed = parseStrictJson(data, size, document);
  if (parsed.IsError()) {
    error = std::string("not JSON: ") + rapidjson::GetParseError_En(parsed.Code()) + " at offset " +
            std::to_string(parsed.Offset());
    return false;
  }
  if (!document.IsObject()) {
    error = "document: expected an object";
    return false;
  }
  // FindMember may only be called on an object, hence the check above. The end test must come
  // before the value is read.
  auto format = document.FindMember("format");
  if (format == document.MemberEnd() || !format->value.IsString() ||
      std::strcmp(format->value.GetString(), kLayoutFormatName) != 0) {
    error = std::string("document.format: expected \"") + kLayoutFormatName + "\"";
    return false;
  }
  auto version = document.FindMember("version");
  if (version == document.MemberEnd() || !version->value.IsInt()) {
    error = "document.version: expected an integer";
    return false;
  }
  // Only the exact version passes, so older and newer files are both refused. This runs before the
  // unknown-key check, so a file of another version that also has new top-level keys is reported
  // by its version.
  if (version->value.GetInt() != kLayoutFormatVersion) {
    error = "document.version: unsupported version " + std::to_string(version->value.GetInt());
    return false;
  }
  auto rootNode = document.FindMember("root");
  if (rootNode == document.MemberEnd()) {
    error = "document.root: missing";
    return false;
  }
  // Runs before the tree is read, so an extra top-level key is reported ahead of any error inside
  // the root.
  for (auto it = document.MemberBegin(); it != document.MemberEnd(); ++it) {
    std::string key(it->name.GetString(), it->name.GetStringLength());
    if (key != "format" && key != "version" && key != "root") {
      error = "document." + key + ": unknown key";
      return false;
    }
  }
  // Clears whatever the caller's object held, so optionals from an earlier parse can't show
  // through. Failures above this line leave `root` untouched; later ones can leave it partly
  // filled, so use it only when the result is true.
  root = LayoutNodeDescription();
  DocumentParser parser(error);
  if (!parser.parseNode(rootNode->value, "root", 1, root)) return false;
  // The root has no parent to take fractions of.
  if (root.positionPercent) {
    error = "root.positionPercent: not allowed on the root";
    return false;
  }
  return true;
}

}  // namespace engine
