/*
 * Turns the text of a skeleton file into SkeletonData, or into an empty one with a logged error
 * when a check fails. readSkeletonJson tests the scale, the size and the nesting depth before
 * parsing, then a single Loader walks the document. The sections are read in a fixed order because
 * later ones refer to earlier ones by name: slots to bones, skins to slots, animations to bones,
 * slots and events. Names are indexed as they are read, and those references are stored as
 * positions. A reader that fails returns false, which ends the whole load, while known but
 * unsupported features are noted and skipped.
 */
#include "skeleton/SkeletonJson.h"

#include <rapidjson/document.h>

#include <cmath>
#include <iterator>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/NameIndex.h"
#include "engine/resources/StrictJson.h"
#include "skeleton/Atlas.h"
#include "skeleton/Degrees.h"
#include "skeleton/JsonDepth.h"

namespace skeleton {
namespace {

using Value = rapidjson::Value;

// 16 MiB, the same as readWholeFile's default limit; tested again here for callers that pass text
// from elsewhere.
constexpr size_t kMaxFileBytes = 16 << 20;
constexpr int kMaxDepth = 32;
constexpr size_t kMaxBones = 1024;
constexpr size_t kMaxSlots = 1024;
constexpr size_t kMaxSkins = 256;
// Counted over all skins together, not per skin.
constexpr size_t kMaxAttachments = 16384;
constexpr size_t kMaxEvents = 1024;
constexpr size_t kMaxAnimations = 1024;
// Small enough for a vertex index to fit an unsigned short and for one mesh to fit a single draw
// batch.
constexpr size_t kMaxVertices = 8192;
constexpr size_t kMaxKeys = 1 << 20;  // over all timelines of the file

// A number the file stores as a float that must be a whole number in [low, high]; compared
// before the conversion, which is undefined for a value no int holds.
bool wholeNumberIn(float value, int low, int high, int& out) {
  // Written as a negated "inside" test so that NaN, which fails both comparisons, is rejected too.
  if (!(value >= static_cast<float>(low) && value <= static_cast<float>(high))) return false;
  out = static_cast<int>(value);
  // The cast drops any fraction, so 2.5 becomes 2 and no longer compares equal, while 3 passes.
  return static_cast<float>(out) == value;
}

// The loader stops at the first error and keeps its message.
class Loader {
 public:
  // A null atlas is allowed: regions are then not looked up and texture coordinates stay as the
  // file gives them.
  Loader(const Atlas* atlas, float scale) : _atlas(atlas), _scale(scale) {}

  // Fills out as it goes, so after a failure it holds part of a skeleton and must be dropped. The
  // name indexes and counters are not reset, so one loader serves one file.
  bool load(const Value& root, SkeletonData& out);
  const std::string& error() const { return _error; }
  const std::set<std::string>& skipped() const { return _skipped; }

 private:
  bool fail(const std::string& where, const std::string& message) {
    // Keeps the first message, and the false it returns lets a reader report and leave in one
    // statement.
    if (_error.empty()) _error = where + ": " + message;
    return false;
  }

  // Typed field readers: a missing field takes the fallback; a field of the wrong type fails.
  bool readFloat(const Value& obj, const char* key, float fallback, float& out,
                 const std::string& where);
  bool readInt(const Value& obj, const char* key, int fallback, int& out, const std::string& where);
  bool readString(const Value& obj, const char* key, std::string& out, const std::string& where,
                  bool required = false);
  bool readColor(const Value& obj, const char* key, engine::Color4F& out, const std::string& where,
                 bool required = false);
  bool readFloatArray(const Value& obj, const char* key, std::vector<float>& out,
                      const std::string& where);

  // A member that may be absent (out null) but must otherwise be an object of at most limit
  // members.
  bool optionalObject(const Value& root, const char* key, size_t limit, const Value*& out);
  bool readSkeletonInfo(const Value& root, SkeletonData& out);
  bool readBones(const Value& root, SkeletonData& out);
  bool readSlots(const Value& root, SkeletonData& out);
  bool readSkins(const Value& root, SkeletonData& out);
  bool readSkin(const std::string& name, const Value& slots, SkeletonData& out);
  // Returning true with skipped set means the attachment is valid but of a kind that is not kept;
  // readSkin then leaves it out.
  bool readAttachment(const Value& map, const std::string& key, Attachment& out,
                      const SkeletonData& data, const std::string& where, bool& skipped);
  bool readRegion(const Value& map, Attachment& out, const std::string& where);
  bool readMesh(const Value& map, Attachment& out, const SkeletonData& data,
                const std::string& where);
  bool readEvents(const Value& root, SkeletonData& out);
  bool readAnimations(const Value& root, SkeletonData& out);
  bool readAnimation(const Value& map, Animation& out, const SkeletonData& data,
                     const std::string& where);
  bool readTimelines(const Value& targets, bool ofBones, Animation& out, const std::string& where);
  bool readEventKeys(const Value& events, Animation& out, const SkeletonData& data,
                     const std::string& where);
  bool readKeys(const Value& keys, Timeline& timeline, const std::string& where);
  bool readCurve(const Value& key, Curves& curves, const std::string& where);

  void skip(const std::string& feature) { _skipped.insert(feature); }
  // The position of a name read so far, or -1.
  static int indexOf(const engine::NameIndex& index, const std::string& name) {
    // Turns the index's npos into -1, the "none" value that the data's own position fields use.
    size_t found = index.find(name);
    return found == engine::NameIndex::npos ? -1 : static_cast<int>(found);
  }

  // Borrowed: readSkeletonJson holds the owning pointer for as long as the loader works.
  const Atlas* _atlas;
  // Applied to lengths and positions only; angles, scale factors, shears, weights and texture
  // coordinates stay as they are.
  float _scale;
  std::string _error;
  // A set, so a feature used a thousand times is reported once.
  std::set<std::string> _skipped;
  size_t _attachmentCount = 0;
  // Shared by readKeys and readEventKeys, so the limit covers both kinds of key.
  size_t _keyCount = 0;
  // The names read so far: every reference to one is a look-up here, not a scan of the list, so
  // a file of many references costs in proportion to its size.
  engine::NameIndex _bones, _slots, _skins, _events, _animations;
};

// Uses the stored length rather than a terminating zero, so a name with a zero character inside is
// kept whole.
template <class Member>
std::string nameOf(const Member& member) {
  return std::string(member.name.GetString(), member.name.GetStringLength());
}

// Reads two hex digits per channel. "ff8000" gives 255, 128 and 0, so about 1, 0.5 and 0, and
// alpha stays 1 because six digits leave the fourth channel at its start value. On failure out is
// left untouched.
bool parseHexColor(const std::string& text, engine::Color4F& out) {
  if (text.size() != 8 && text.size() != 6) return false;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < text.size() / 2; ++i) {
    int value = 0;
    for (size_t j = 0; j < 2; ++j) {
      char ch = text[2 * i + j];
      int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                  : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                  : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                           : -1;
      if (digit < 0) return false;
      // For "80" this goes from 0 to 8 and then to 8 * 16 + 0 = 128.
      value = value * 16 + digit;
    }
    channels[i] = value / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

bool Loader::readFloat(const Value& obj, const char* key, float fallback, float& out,
                       const std::string& where) {
  auto it = obj.FindMember(key);
  if (it == obj.MemberEnd()) {
    out = fallback;
    return true;
  }
  // A null counts as a wrong type here, although readString takes an optional null as absent.
  if (!it->value.IsNumber()) return fail(where, std::string(key) + " is not a number");
  out = static_cast<float>(it->value.GetDouble());
  // Checked after narrowing: 1e39 is an ordinary double but too large for a float.
  if (!std::isfinite(out)) return fail(where, std::string(key) + " is out of range");
  return true;
}

bool Loader::readInt(const Value& obj, const char* key, int fallback, int& out,
                     const std::string& where) {
  auto it = obj.FindMember(key);
  if (it == obj.MemberEnd()) {
    out = fallback;
    return true;
  }
  // IsInt also turns down 1.0, which is parsed as a double, and whole numbers beyond 32 bits.
  if (!it->value.IsInt()) return fail(where, std::string(key) + " is not an integer");
  out = it->value.GetInt();
  return true;
}

// An absent or null optional field leaves out as it was, so callers set their default in it
// beforehand; readAttachment and readEventKeys depend on that.
bool Loader::readString(const Value& obj, const char* key, std::string& out,
                        const std::string& where, bool required) {
  auto it = obj.FindMember(key);
  // A null in a required field is not caught here; it goes on and fails as "not a string".
  if (it == obj.MemberEnd() || (it->value.IsNull() && !required)) {
    if (required) return fail(where, std::string("missing ") + key);
    return true;
  }
  if (!it->value.IsString()) return fail(where, std::string(key) + " is not a string");
  out.assign(it->value.GetString(), it->value.GetStringLength());
  return true;
}

bool Loader::readColor(const Value& obj, const char* key, engine::Color4F& out,
                       const std::string& where, bool required) {
  std::string text;
  if (!readString(obj, key, text, where, required)) return false;
  // Only a truly absent field keeps the caller's colour. A field that is present but null or ""
  // also leaves text empty, and then fails in parseHexColor because of its length.
  if (text.empty() && !obj.HasMember(key)) return true;
  if (!parseHexColor(text, out))
    return fail(where, std::string(key) + " is not an RRGGBBAA colour");
  return true;
}

bool Loader::readFloatArray(const Value& obj, const char* key, std::vector<float>& out,
                            const std::string& where) {
  auto it = obj.FindMember(key);
  if (it == obj.MemberEnd()) return fail(where, std::string("missing ") + key);
  if (!it->value.IsArray()) return fail(where, std::string(key) + " is not an array");
  // The cap of 65536 numbers is tested before the reserve, so the file cannot ask for an oversized
  // buffer.
  if (it->value.Size() > kMaxVertices * 8) return fail(where, std::string(key) + " is too long");
  out.clear();
  out.reserve(it->value.Size());
  for (auto& item : it->value.GetArray()) {
    if (!item.IsNumber()) return fail(where, std::string(key) + " holds a non-number");
    float v = static_cast<float>(item.GetDouble());
    if (!std::isfinite(v)) return fail(where, std::string(key) + " holds a value out of range");
    out.push_back(v);
  }
  return true;
}

bool Loader::load(const Value& root, SkeletonData& out) {
  if (!root.IsObject()) return fail("file", "not a JSON object");
  return readSkeletonInfo(root, out) && readBones(root, out) && readSlots(root, out) &&
         readSkins(root, out) && readEvents(root, out) && readAnimations(root, out);
}

bool Loader::readSkeletonInfo(const Value& root, SkeletonData& out) {
  const Value* found;
  if (!optionalObject(root, "skeleton", 64, found)) return false;
  // The whole section may be absent; version and size then keep their defaults.
  if (!found) return true;
  const Value& info = *found;
  if (!readString(info, "spine", out.version, "skeleton") ||
      !readFloat(info, "width", 0, out.width, "skeleton") ||
      !readFloat(info, "height", 0, out.height, "skeleton")) {
    return false;
  }
  // The stated size is a length like the others, so it follows the load scale.
  out.width *= _scale;
  out.height *= _scale;
  return true;
}

bool Loader::readBones(const Value& root, SkeletonData& out) {
  auto it = root.FindMember("bones");
  if (it == root.MemberEnd()) return fail("bones", "missing");
  if (!it->value.IsArray() || it->value.Empty()) return fail("bones", "not a non-empty array");
  if (it->value.Size() > kMaxBones) return fail("bones", "too many");
  for (auto& map : it->value.GetArray()) {
    std::string where = "bones[" + std::to_string(out.bones.size()) + "]";
    if (!map.IsObject()) return fail(where, "not an object");
    BoneData bone;
    if (!readString(map, "name", bone.name, where, true)) return false;
    where += " '" + bone.name + "'";
    // Names must be unique because bones, slots and animations refer to a bone by name alone.
    if (bone.name.empty() || indexOf(_bones, bone.name) >= 0) {
      return fail(where, "empty or repeated name");
    }
    std::string parent;
    if (!readString(map, "parent", parent, where)) return false;
    if (!parent.empty()) {
      // The index holds only the bones read before this one, so a bone cannot name itself or a
      // later bone and no cycle can form. This is what lets bones be posed in list order.
      bone.parent = indexOf(_bones, parent);
      if (bone.parent < 0) return fail(where, "parent '" + parent + "' is not an earlier bone");
    } else if (!out.bones.empty()) {
      // Together with the look-up above, this makes the first bone the one root: a first bone that
      // names a parent finds the index still empty and fails.
      return fail(where, "only the first bone may be without a parent");
    }
    if (!readFloat(map, "length", 0, bone.length, where) ||
        !readFloat(map, "x", 0, bone.x, where) || !readFloat(map, "y", 0, bone.y, where) ||
        !readFloat(map, "rotation", 0, bone.rotation, where) ||
        !readFloat(map, "scaleX", 1, bone.scaleX, where) ||
        !readFloat(map, "scaleY", 1, bone.scaleY, where) ||
        !readFloat(map, "shearX", 0, bone.shearX, where) ||
        !readFloat(map, "shearY", 0, bone.shearY, where)) {
      return false;
    }
    // scaleX and scaleY are factors, not lengths, so the load scale leaves them alone.
    bone.length *= _scale;
    bone.x *= _scale;
    bone.y *= _scale;
    std::string mode;
    if (!readString(map, "transform", mode, where)) return false;
    static const std::pair<const char*, TransformMode> kModes[] = {
        {"normal", TransformMode::Normal},
        {"onlyTranslation", TransformMode::OnlyTranslation},
        {"noRotationOrReflection", TransformMode::NoRotationOrReflection},
        {"noScale", TransformMode::NoScale},
        {"noScaleOrReflection", TransformMode::NoScaleOrReflection}};
    // An absent mode keeps TransformMode::Normal; an unknown one fails, since the bone would
    // otherwise be posed wrongly without notice.
    if (!mode.empty()) {
      bool known = false;
      for (auto& [name, value] : kModes) {
        if (mode == name) {
          bone.transformMode = value;
          known = true;
        }
      }
      if (!known) return fail(where, "unknown transform '" + mode + "'");
    }
    // Must come before the push_back: the size is still this bone's own position, and the move
    // then takes the name away.
    _bones.add(bone.name, out.bones.size());
    out.bones.push_back(std::move(bone));
  }
  for (const char* constraints : {"ik", "transform", "path"}) {
    auto c = root.FindMember(constraints);
    // An empty array asks for nothing, so it is not reported. Constraints with content are noted
    // and the bones load without them.
    if (c != root.MemberEnd() && !(c->value.IsArray() && c->value.Empty())) {
      skip(std::string(constraints) + " constraints");
    }
  }
  return true;
}

bool Loader::readSlots(const Value& root, SkeletonData& out) {
  auto it = root.FindMember("slots");
  if (it == root.MemberEnd()) return true;
  if (!it->value.IsArray()) return fail("slots", "not an array");
  if (it->value.Size() > kMaxSlots) return fail("slots", "too many");
  for (auto& map : it->value.GetArray()) {
    std::string where = "slots[" + std::to_string(out.slots.size()) + "]";
    if (!map.IsObject()) return fail(where, "not an object");
    SlotData slot;
    std::string boneName;
    if (!readString(map, "name", slot.name, where, true)) return false;
    where += " '" + slot.name + "'";
    if (slot.name.empty() || indexOf(_slots, slot.name) >= 0) {
      return fail(where, "empty or repeated name");
    }
    if (!readString(map, "bone", boneName, where, true)) return false;
    // Needs readBones to have filled the index; the slot keeps the bone's position, not its name.
    slot.bone = indexOf(_bones, boneName);
    if (slot.bone < 0) return fail(where, "unknown bone '" + boneName + "'");
    // Without a colour the slot stays opaque white, and without an attachment its setup pose shows
    // none. The attachment name is not checked against the skins, which are read later.
    if (!readColor(map, "color", slot.color, where) ||
        !readString(map, "attachment", slot.attachmentName, where)) {
      return false;
    }
    std::string blend;
    if (!readString(map, "blend", blend, where)) return false;
    if (blend == "additive") {
      slot.blendMode = BlendMode::Additive;
    } else if (blend == "multiply") {
      slot.blendMode = BlendMode::Multiply;
    } else if (blend == "screen") {
      slot.blendMode = BlendMode::Screen;
    } else if (!blend.empty() && blend != "normal") {
      // An absent blend and "normal" both keep the default, so only an unknown word gets here.
      return fail(where, "unknown blend '" + blend + "'");
    }
    // The slot itself is kept with its ordinary colour; only the second colour is passed over.
    if (map.HasMember("dark")) skip("two-colour tinting");
    _slots.add(slot.name, out.slots.size());
    out.slots.push_back(std::move(slot));
  }
  return true;
}

bool Loader::readSkins(const Value& root, SkeletonData& out) {
  auto it = root.FindMember("skins");
  if (it == root.MemberEnd()) return true;
  const Value& skins = it->value;
  // Two layouts are accepted: an object that maps a skin name to its slots, and an array of
  // objects that carry "name" and "attachments". Both end in readSkin with the same slot map.
  if (skins.IsObject()) {
    if (skins.MemberCount() > kMaxSkins) return fail("skins", "too many");
    for (auto& m : skins.GetObject()) {
      if (!readSkin(nameOf(m), m.value, out)) {
        return false;
      }
    }
    return true;
  }
  if (!skins.IsArray()) return fail("skins", "neither an object nor an array");
  if (skins.Size() > kMaxSkins) return fail("skins", "too many");
  for (auto& skin : skins.GetArray()) {
    std::string where = "skins[" + std::to_string(out.skins.size()) + "]";
    if (!skin.IsObject()) return fail(where, "not an object");
    std::string name;
    if (!readString(skin, "name", name, where, true)) return false;
    for (const char* unsupported : {"bones", "ik", "transform", "path"}) {
      if (skin.HasMember(unsupported)) skip("skin constraints");
    }
    auto attachments = skin.FindMember("attachments");
    // A skin without attachments is read as one with an empty slot map, so it still exists and can
    // be selected. Being static, the value outlives the reference passed on.
    static const Value kNone(rapidjson::kObjectType);
    if (!readSkin(name, attachments == skin.MemberEnd() ? kNone : attachments->value, out)) {
      return false;
    }
  }
  return true;
}

// Reads one skin as slot name -> attachment name -> attachment, with slot names turned into
// positions in the slot list.
bool Loader::readSkin(const std::string& name, const Value& slots, SkeletonData& out) {
  std::string where = "skin '" + name + "'";
  if (name.empty() || indexOf(_skins, name) >= 0) return fail(where, "empty or repeated name");
  if (!slots.IsObject()) return fail(where, "attachments are not an object");
  Skin skin;
  skin.name = name;
  // Makes one map per slot, even for slots this skin leaves empty, so that a slot's position
  // indexes the list directly. It needs the slots to have been read already.
  skin.slots.resize(out.slots.size());
  for (auto& s : slots.GetObject()) {
    std::string slotName = nameOf(s);
    std::string slotWhere = where + " slot '" + slotName + "'";
    int slot = indexOf(_slots, slotName);
    if (slot < 0) return fail(slotWhere, "unknown slot");
    if (!s.value.IsObject()) return fail(slotWhere, "not an object");
    for (auto& a : s.value.GetObject()) {
      std::string key = nameOf(a);
      std::string attachmentWhere = slotWhere + " attachment '" + key + "'";
      // Counted before the attachment is read, so skipped ones use up the limit as well.
      if (++_attachmentCount > kMaxAttachments)
        return fail(attachmentWhere, "too many attachments");
      Attachment attachment;
      bool skipped = false;
      if (!readAttachment(a.value, key, attachment, out, attachmentWhere, skipped)) return false;
      // The key is the name slots and animations ask for. emplace keeps the entry already there if
      // a key comes twice.
      if (!skipped) skin.slots[slot].emplace(key, std::move(attachment));
    }
  }
  // The size is still this skin's position, as it is not pushed yet. Without a skin named
  // "default", defaultSkin stays -1.
  if (name == "default") out.defaultSkin = static_cast<int>(out.skins.size());
  _skins.add(name, out.skins.size());
  out.skins.push_back(std::move(skin));
  return true;
}

bool Loader::readAttachment(const Value& map, const std::string& key, Attachment& out,
                            const SkeletonData& data, const std::string& where, bool& skipped) {
  if (!map.IsObject()) return fail(where, "not an object");
  // Defaults chain: the name falls back to the key, and the path to the name. A key "head" with
  // the name "head-blue" and no path uses the region "head-blue", but the attachment is still
  // called "head".
  std::string type = "region";
  std::string name = key;
  if (!readString(map, "type", type, where) || !readString(map, "name", name, where)) return false;
  out.name = key;
  out.path = name;
  if (!readString(map, "path", out.path, where) || !readColor(map, "color", out.color, where)) {
    return false;
  }
  // Comes before the atlas look-up, because these kinds need not have a region and would fail
  // there.
  if (type == "boundingbox" || type == "path" || type == "point" || type == "clipping" ||
      type == "linkedmesh") {
    skip(type + " attachments");
    skipped = true;
    return true;
  }
  if (type != "region" && type != "mesh") return fail(where, "unknown type '" + type + "'");
  if (_atlas) {
    out.region = _atlas->findRegion(out.path);
    // One missing image fails the whole load rather than leaving a hole in the drawing.
    if (!out.region) return fail(where, "no atlas region '" + out.path + "'");
  }
  return type == "region" ? readRegion(map, out, where) : readMesh(map, out, data, where);
}

// Folds the region's own position, rotation and scale into four corner points in the slot bone's
// space, so drawing needs no separate attachment transform.
bool Loader::readRegion(const Value& map, Attachment& out, const std::string& where) {
  float x, y, rotation, scaleX, scaleY;
  if (!readFloat(map, "x", 0, x, where) || !readFloat(map, "y", 0, y, where) ||
      !readFloat(map, "rotation", 0, rotation, where) ||
      !readFloat(map, "scaleX", 1, scaleX, where) || !readFloat(map, "scaleY", 1, scaleY, where) ||
      !readFloat(map, "width", 32, out.width, where) ||
      !readFloat(map, "height", 32, out.height, where)) {
    return false;
  }
  // Only the position and size are lengths here; rotation, scaleX and scaleY keep their file
  // values.
  x *= _scale;
  y *= _scale;
  out.width *= _scale;
  out.height *= _scale;
  out.type = AttachmentType::Region;
  out.vertexCount = 4;

  // The packed image may have lost transparent borders: place it inside the full size.
  float originalWidth = out.width, originalHeight = out.height;
  float packedWidth = out.width, packedHeight = out.height, offsetX = 0, offsetY = 0;
  // The sizes are divided by below, so a zero original size falls back to treating the image as
  // untrimmed.
  if (out.region && out.region->originalWidth > 0 && out.region->originalHeight > 0) {
    // Converts the atlas's units to the attachment's. An attachment 100 wide on an image
    // originally 200 wide gives 0.5, so a packed width of 120 becomes 60 and an offset of 40
    // becomes 20.
    float toWidth = out.width / out.region->originalWidth;
    float toHeight = out.height / out.region->originalHeight;
    packedWidth = out.region->width * toWidth;
    packedHeight = out.region->height * toHeight;
    offsetX = out.region->offsetX * toWidth;
    offsetY = out.region->offsetY * toHeight;
  }
  // The full size is centred on the origin and the packed part placed within it: for width 100,
  // offset 20, packed width 60 and scaleX 1, left is -50 + 20 = -30 and right is 30. A negative
  // scaleX puts right below left, which mirrors the image.
  float left = (-originalWidth / 2 + offsetX) * scaleX;
  float bottom = (-originalHeight / 2 + offsetY) * scaleY;
  float right = left + packedWidth * scaleX;
  float top = bottom + packedHeight * scaleY;
  float cosR = cosDegrees(rotation), sinR = sinDegrees(rotation);
  const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
  // Matches the corner order above pair by pair. The second coordinate runs downwards, so the
  // bottom corners have 1 and the top corners 0; changing one table without the other would twist
  // the image.
  const float cornerST[8] = {0, 1, 0, 0, 1, 0, 1, 1};
  out.vertices.resize(8);
  out.uvs.resize(8);
  for (int i = 0; i < 4; ++i) {
    float cx = corners[2 * i], cy = corners[2 * i + 1];
    // Rotates first and then moves: at 90 degrees the corner (10, 0) turns to (0, 10) and x, y are
    // added after that.
    out.vertices[2 * i] = cx * cosR - cy * sinR + x;
    out.vertices[2 * i + 1] = cx * sinR + cy * cosR + y;
    if (out.region) {
      // Converts from the region's 0 to 1 square to coordinates on the page, so drawing can use
      // the result directly.
      out.region->mapUV(cornerST[2 * i], cornerST[2 * i + 1], out.uvs[2 * i], out.uvs[2 * i + 1]);
    } else {
      out.uvs[2 * i] = cornerST[2 * i];
      out.uvs[2 * i + 1] = cornerST[2 * i + 1];
    }
  }
  // Two triangles that share the diagonal from bottom-left (0) to top-right (2).
  out.triangles = {0, 1, 2, 2, 3, 0};
  return true;
}

// The uvs fix the vertex count; the length of the vertices array then tells which of the two
// vertex layouts the file uses.
bool Loader::readMesh(const Value& map, Attachment& out, const SkeletonData& data,
                      const std::string& where) {
  out.type = AttachmentType::Mesh;
  std::vector<float> uvs, vertices;
  if (!readFloatArray(map, "uvs", uvs, where) ||
      !readFloatArray(map, "vertices", vertices, where)) {
    return false;
  }
  // Also turns down an empty mesh, so a loaded attachment has at least one vertex.
  if (uvs.empty() || uvs.size() % 2 != 0) return fail(where, "uvs must hold u, v pairs");
  if (uvs.size() / 2 > kMaxVertices) return fail(where, "too many vertices");
  out.vertexCount = static_cast<int>(uvs.size() / 2);
  out.uvs.resize(uvs.size());
  for (int i = 0; i < out.vertexCount; ++i) {
    if (out.region) {
      out.region->mapUV(uvs[2 * i], uvs[2 * i + 1], out.uvs[2 * i], out.uvs[2 * i + 1]);
    } else {
      out.uvs[2 * i] = uvs[2 * i];
      out.uvs[2 * i + 1] = uvs[2 * i + 1];
    }
  }

  // Equal lengths mean plain x, y pairs. A weighted vertex takes at least five numbers (a count
  // and one bone's four) against two uvs, so a complete weighted list is longer and cannot be
  // mistaken for a plain one.
  if (vertices.size() == uvs.size()) {
    for (float& v : vertices)
      v *= _scale;
    out.vertices = std::move(vertices);
  } else {
    // Weighted: per vertex a bone count, then bone index, x, y, weight for each bone.
    size_t i = 0;
    for (int vertex = 0; vertex < out.vertexCount; ++vertex) {
      if (i >= vertices.size()) return fail(where, "weighted vertices end early");
      int count = 0;
      // i is at most the size after the increment, so the unsigned subtraction cannot wrap.
      // Checking room for the whole vertex here lets the inner loop read four numbers per bone
      // without a test.
      if (!wholeNumberIn(vertices[i++], 1, static_cast<int>(data.bones.size()), count) ||
          vertices.size() - i < static_cast<size_t>(count) * 4) {
        return fail(where, "bad weighted vertex bone count");
      }
      // At scale 2 the numbers 2, 0, 5, 1, 0.75, 3, -2, 1, 0.25 store 2, 0, 3 in weightedBones and
      // 10, 2, 0.75, -4, 2, 0.25 in vertices.
      out.weightedBones.push_back(count);
      for (int j = 0; j < count; ++j) {
        int bone = 0;
        if (!wholeNumberIn(vertices[i], 0, static_cast<int>(data.bones.size()) - 1, bone)) {
          return fail(where, "weighted vertex names an unknown bone");
        }
        out.weightedBones.push_back(bone);
        out.vertices.push_back(vertices[i + 1] * _scale);
        out.vertices.push_back(vertices[i + 2] * _scale);
        // The weight is a share, not a length, so it is not scaled.
        out.vertices.push_back(vertices[i + 3]);
        i += 4;
      }
    }
    // Numbers left over mean the array describes more vertices than the uvs do.
    if (i != vertices.size()) return fail(where, "vertices do not match the uvs");
  }

  auto triangles = map.FindMember("triangles");
  if (triangles == map.MemberEnd() || !triangles->value.IsArray()) {
    return fail(where, "triangles are missing or not an array");
  }
  // The cap is 49152 indices, or 16384 triangles.
  if (triangles->value.Size() % 3 != 0 || triangles->value.Size() > kMaxVertices * 6) {
    return fail(where, "triangles must be index triples");
  }
  for (auto& index : triangles->value.GetArray()) {
    // Keeps the triangles within this attachment's own vertices; addAttachment only adds an offset
    // and does not check again. The cast below loses nothing, because vertexCount is at most 8192.
    if (!index.IsInt() || index.GetInt() < 0 || index.GetInt() >= out.vertexCount) {
      return fail(where, "triangle index out of range");
    }
    out.triangles.push_back(static_cast<unsigned short>(index.GetInt()));
  }
  if (!readInt(map, "hull", 0, out.hullLength, where) ||
      !readFloat(map, "width", 0, out.width, where) ||
      !readFloat(map, "height", 0, out.height, where)) {
    return false;
  }
  out.width *= _scale;
  out.height *= _scale;
  return true;
}

// Has three outcomes: false for an error, true with out null when the member is absent, and true
// with out set. Callers must test both.
bool Loader::optionalObject(const Value& root, const char* key, size_t limit, const Value*& out) {
  out = nullptr;
  auto it = root.FindMember(key);
  if (it == root.MemberEnd()) return true;
  if (!it->value.IsObject()) return fail(key, "not an object");
  if (it->value.MemberCount() > limit) return fail(key, "too many members");
  // Points into the parsed document, so it is good only while that document lives.
  out = &it->value;
  return true;
}

bool Loader::readEvents(const Value& root, SkeletonData& out) {
  const Value* events;
  if (!optionalObject(root, "events", kMaxEvents, events)) return false;
  if (!events) return true;
  for (auto& m : events->GetObject()) {
    EventData event;
    event.name = nameOf(m);
    std::string where = "event '" + event.name + "'";
    if (!m.value.IsObject()) return fail(where, "not an object");
    // These values are the defaults that readEventKeys gives to keys that leave a field out.
    if (!readInt(m.value, "int", 0, event.intValue, where) ||
        !readFloat(m.value, "float", 0, event.floatValue, where) ||
        !readString(m.value, "string", event.stringValue, where)) {
      return false;
    }
    _events.add(event.name, out.events.size());
    out.events.push_back(std::move(event));
  }
  return true;
}

bool Loader::readAnimations(const Value& root, SkeletonData& out) {
  const Value* animations;
  if (!optionalObject(root, "animations", kMaxAnimations, animations)) return false;
  if (!animations) return true;
  for (auto& m : animations->GetObject()) {
    Animation animation;
    animation.name = nameOf(m);
    std::string where = "animation '" + animation.name + "'";
    // add refuses a name it already holds, so this one call both records the name and detects a
    // repeat. The size is the position the animation takes when it is pushed below.
    if (!_animations.add(animation.name, out.animations.size()))
      return fail(where, "repeated name");
    if (!readAnimation(m.value, animation, out, where)) return false;
    out.animations.push_back(std::move(animation));
  }
  return true;
}

bool Loader::readAnimation(const Value& map, Animation& out, const SkeletonData& data,
                           const std::string& where) {
  if (!map.IsObject()) return fail(where, "not an object");
  for (auto& part : map.GetObject()) {
    std::string kind(part.name.GetString(), part.name.GetStringLength());
    if (kind == "bones") {
      if (!readTimelines(part.value, true, out, where)) return false;
    } else if (kind == "slots") {
      if (!readTimelines(part.value, false, out, where)) return false;
    } else if (kind == "events") {
      if (!readEventKeys(part.value, out, data, where)) return false;
    } else {
      // deform, drawOrder, ik, transform, paths: valid, not played here.
      skip(kind + " timelines");
    }
  }
  // readTimelines drops timelines without keys, so back() is valid, and times do not decrease, so
  // the last is the greatest. Bones ending at 0.8 and a last event at 1.2 make a duration of 1.2;
  // skipped timelines do not count.
  for (auto& timeline : out.timelines)
    out.duration = std::max(out.duration, timeline.times.back());
  if (!out.events.empty()) out.duration = std::max(out.duration, out.events.back().time);
  return true;
}

// Pairs a timeline's name in the file with the kind that readKeys switches on.
struct TimelineName {
  const char* name;
  Timeline::Kind kind;
};
// Bones and slots have separate tables, so a "color" timeline under a bone is an error rather than
// a silent mismatch.
constexpr TimelineName kBoneTimelines[] = {{"rotate", Timeline::Kind::Rotate},
                                           {"translate", Timeline::Kind::Translate},
                                           {"scale", Timeline::Kind::Scale},
                                           {"shear", Timeline::Kind::Shear}};
constexpr TimelineName kSlotTimelines[] = {{"attachment", Timeline::Kind::Attachment},
                                           {"color", Timeline::Kind::Color}};

// The "bones" or "slots" part of an animation: target name -> timeline name -> keys.
bool Loader::readTimelines(const Value& targets, bool ofBones, Animation& out,
                           const std::string& where) {
  if (!targets.IsObject()) return fail(where, "timelines are not an object");
  for (auto& b : targets.GetObject()) {
    std::string targetName = nameOf(b);
    std::string targetWhere = where + (ofBones ? " bone '" : " slot '") + targetName + "'";
    // The same target name may exist as a bone and as a slot, so the part being read decides which
    // index is used.
    int target = indexOf(ofBones ? _bones : _slots, targetName);
    if (target < 0) return fail(targetWhere, "unknown");
    if (!b.value.IsObject()) return fail(targetWhere, "not an object");
    for (auto& t : b.value.GetObject()) {
      std::string type = nameOf(t);
      // Must be caught before the table search, which would fail it as unknown.
      if (!ofBones && type == "twoColor") {
        skip("two-colour timelines");
        continue;
      }
      Timeline timeline;
      timeline.target = target;
      bool known = false;
      const TimelineName* first = ofBones ? std::begin(kBoneTimelines) : std::begin(kSlotTimelines);
      const TimelineName* last = ofBones ? std::end(kBoneTimelines) : std::end(kSlotTimelines);
      for (const TimelineName* candidate = first; candidate != last; ++candidate) {
        if (type == candidate->name) {
          timeline.kind = candidate->kind;
          known = true;
        }
      }
      if (!known) return fail(targetWhere, "unknown timeline '" + type + "'");
      // readKeys chooses the fields to read from timeline.kind, so the kind has to be set by now.
      if (!readKeys(t.value, timeline, targetWhere + " " + type)) return false;
      // Dropping a timeline without keys is what makes times.back() in readAnimation valid.
      if (!timeline.times.empty()) out.timelines.push_back(std::move(timeline));
    }
  }
  return true;
}

bool Loader::readEventKeys(const Value& events, Animation& out, const SkeletonData& data,
                           const std::string& where) {
  if (!events.IsArray()) return fail(where, "events are not an array");
  for (auto& key : events.GetArray()) {
    std::string keyWhere = where + " event key " + std::to_string(out.events.size());
    if (!key.IsObject()) return fail(keyWhere, "not an object");
    if (++_keyCount > kMaxKeys) return fail(keyWhere, "too many keys");
    EventKey event;
    std::string name;
    if (!readFloat(key, "time", 0, event.time, keyWhere) ||
        !readString(key, "name", name, keyWhere, true)) {
      return false;
    }
    event.event = indexOf(_events, name);
    if (event.event < 0) return fail(keyWhere, "unknown event '" + name + "'");
    // A key takes over what it does not state: if the event's int is 5, a key without "int" gets
    // 5.
    const EventData& defaults = data.events[event.event];
    // Set before the read, because readString leaves the text alone when the key has none.
    event.stringValue = defaults.stringValue;
    if (!readInt(key, "int", defaults.intValue, event.intValue, keyWhere) ||
        !readFloat(key, "float", defaults.floatValue, event.floatValue, keyWhere) ||
        !readString(key, "string", event.stringValue, keyWhere)) {
      return false;
    }
    // Equal times are allowed and keep their file order. The rule that times do not decrease lets
    // readAnimation take the last key as the latest.
    if (event.time < 0 || (!out.events.empty() && event.time < out.events.back().time)) {
      return fail(keyWhere, "time is negative or earlier than the previous key's");
    }
    out.events.push_back(std::move(event));
  }
  return true;
}

// Appends to parallel lists: one time per key, with one value for a rotation, two for a
// translation, scale or shear, four for a colour, or one name for an attachment. The third colour
// key's values therefore start at 8, and a key that added a different number would shift those
// after it.
bool Loader::readKeys(const Value& keys, Timeline& timeline, const std::string& where) {
  if (!keys.IsArray()) return fail(where, "keys are not an array");
  for (auto& key : keys.GetArray()) {
    std::string keyWhere = where + " key " + std::to_string(timeline.times.size());
    if (!key.IsObject()) return fail(keyWhere, "not an object");
    if (++_keyCount > kMaxKeys) return fail(keyWhere, "too many keys");
    float time;
    if (!readFloat(key, "time", 0, time, keyWhere)) return false;
    // A missing time reads as 0, so it passes on the first key but fails after a key with a later
    // time.
    if (time < 0 || (!timeline.times.empty() && time < timeline.times.back())) {
      return fail(keyWhere, "time is negative or earlier than the previous key's");
    }
    timeline.times.push_back(time);
    float a = 0, b = 0;
    switch (timeline.kind) {
      case Timeline::Kind::Rotate:
        // Two spellings are accepted, and "value" wins when both are present. With neither, the
        // angle is 0.
        if (key.HasMember("value")) {
          if (!readFloat(key, "value", 0, a, keyWhere)) return false;
        } else if (!readFloat(key, "angle", 0, a, keyWhere)) {
          return false;
        }
        timeline.values.push_back(a);
        break;
      case Timeline::Kind::Translate:
      case Timeline::Kind::Shear:
      case Timeline::Kind::Scale: {
        // An axis left out means no change, which is 1 for a scale and 0 for a translation or
        // shear.
        float fallback = timeline.kind == Timeline::Kind::Scale ? 1 : 0;
        if (!readFloat(key, "x", fallback, a, keyWhere) ||
            !readFloat(key, "y", fallback, b, keyWhere)) {
          return false;
        }
        // Only a translation is a length: at load scale 0.5 an x of 20 is stored as 10, while a
        // scale of 20 stays 20.
        float factor = timeline.kind == Timeline::Kind::Translate ? _scale : 1;
        timeline.values.push_back(a * factor);
        timeline.values.push_back(b * factor);
        break;
      }
      case Timeline::Kind::Attachment: {
        std::string name;
        if (!readString(key, "name", name, keyWhere)) return false;
        // A missing or null name is stored as an empty string, so the names stay in step with the
        // times.
        timeline.names.push_back(std::move(name));
        break;
      }
      case Timeline::Kind::Color: {
        engine::Color4F color;
        // The colour is required, as there is no neutral value to assume for a key.
        if (!readColor(key, "color", color, keyWhere, true)) return false;
        timeline.values.insert(timeline.values.end(), {color.r, color.g, color.b, color.a});
        break;
      }
    }
    // Names cannot be blended, so attachment keys store no curve, and a "curve" field on one is
    // ignored.
    if (timeline.kind != Timeline::Kind::Attachment && !readCurve(key, timeline.curves, keyWhere)) {
      return false;
    }
  }
  return true;
}

// Adds exactly one curve on success and none on failure, which keeps the curves in step with the
// timeline's keys.
bool Loader::readCurve(const Value& key, Curves& curves, const std::string& where) {
  auto it = key.FindMember("curve");
  if (it == key.MemberEnd()) {
    curves.addLinear();
    return true;
  }
  const Value& curve = it->value;
  if (curve.IsString()) {
    std::string name(curve.GetString(), curve.GetStringLength());
    if (name == "stepped") {
      curves.addStepped();
    } else if (name == "linear") {
      curves.addLinear();
    } else {
      return fail(where, "unknown curve '" + name + "'");
    }
    return true;
  }
  float c[4];
  if (curve.IsArray()) {
    // [cx1, cy1, cx2, cy2]
    if (curve.Size() != 4) return fail(where, "a bezier curve needs four numbers");
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
      if (!curve[i].IsNumber()) return fail(where, "curve holds a non-number");
      c[i] = static_cast<float>(curve[i].GetDouble());
    }
  } else if (curve.IsNumber()) {
    // The later form: "curve": cx1, with "c2", "c3", "c4" beside it.
    c[0] = static_cast<float>(curve.GetDouble());
    // The later form may leave out the rest: "curve": 0.25 alone gives 0.25, 0, 1, 1.
    if (!readFloat(key, "c2", 0, c[1], where) || !readFloat(key, "c3", 1, c[2], where) ||
        !readFloat(key, "c4", 1, c[3], where)) {
      return false;
    }
  } else {
    return fail(where, "curve is neither a name nor numbers");
  }
  // The array values and the first number of the later form were narrowed to float without a
  // check, so they are tested here before use.
  for (float v : c) {
    if (!std::isfinite(v)) return fail(where, "curve value out of range");
  }
  curves.addBezier(c[0], c[1], c[2], c[3]);
  return true;
}

}  // namespace

std::shared_ptr<SkeletonData> readSkeletonJson(std::string_view json,
                                               std::shared_ptr<const Atlas> atlas, float scale,
                                               const std::string& sourceName) {
  auto data = std::make_shared<SkeletonData>();
  data->name = sourceName;
  // Returns a fresh object rather than data, which may be partly filled by the time the loader
  // fails. Only the name is set, so a caller can still tell which source it came from.
  auto failWith = [&](const std::string& message) {
    engine::logError("skeleton %s: %s", sourceName.c_str(), message.c_str());
    auto empty = std::make_shared<SkeletonData>();
    empty->name = sourceName;
    return empty;
  };
  // The isfinite test is needed for NaN, which would pass "scale <= 0" as false.
  if (!std::isfinite(scale) || scale <= 0) return failWith("scale must be a positive number");
  if (json.size() > kMaxFileBytes) return failWith("file too large");
  // Runs before the parser because RapidJSON's default parsing recurses with the nesting, so a
  // very deep file could use up the stack.
  if (!jsonDepthWithin(json, kMaxDepth)) return failWith("not well-formed JSON or nested too deep");
  rapidjson::Document document;
  if (engine::parseStrictJson(json.data(), json.size(), document).IsError())
    return failWith("not well-formed JSON");
  Loader loader(atlas.get(), scale);
  if (!loader.load(document, *data)) return failWith(loader.error());
  // Attachments hold bare pointers to the atlas's regions, so the data must own the atlas. Moving
  // the shared pointer leaves the regions where they are, and the loader has no more look-ups to
  // do.
  data->atlas = std::move(atlas);
  // Reported only after a successful load; a failed one logs just its error.
  for (auto& feature : loader.skipped()) {
    engine::log("skeleton %s: skipping %s", sourceName.c_str(), feature.c_str());
  }
  return data;
}

}  // namespace skeleton
