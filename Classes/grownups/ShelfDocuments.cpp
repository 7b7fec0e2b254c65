#include "grownups/ShelfDocuments.h"

#include <cstring>

#include "engine/base/WorkCount.h"
#include "engine/platform/UrlPolicy.h"
#include "engine/resources/StrictJson.h"

namespace {

rapidjson::Value keyOf(const std::string& key) {
  return rapidjson::Value(rapidjson::StringRef(key.data(), key.size()));
}

std::string text(const rapidjson::Value& value) {
  return std::string(value.GetString(), value.GetStringLength());
}

bool isText(const rapidjson::Value& value, const std::string& expected) {
  return value.IsString() && value.GetStringLength() == expected.size() &&
         std::memcmp(value.GetString(), expected.data(), expected.size()) == 0;
}

// The first member of that name is there and is a string.
bool isStringMember(const rapidjson::Value& object, const char* name) {
  auto member = object.FindMember(name);
  return member != object.MemberEnd() && member->value.IsString();
}

bool isArrayOfStrings(const rapidjson::Value& value) {
  if (!value.IsArray()) return false;
  for (const auto& item : value.GetArray())
    if (!item.IsString()) return false;
  return true;
}

bool isObjectOfStrings(const rapidjson::Value& value) {
  if (!value.IsObject()) return false;
  for (const auto& member : value.GetObject())
    if (!member.value.IsString()) return false;
  return true;
}

bool areLinks(const rapidjson::Value& links, const std::string& platform) {
  if (!links.IsObject()) return false;
  for (const auto& app : links.GetObject()) {
    if (!app.value.IsObject()) return false;
    auto link = app.value.FindMember(keyOf(platform));
    if (link != app.value.MemberEnd() && !link->value.IsString()) return false;
  }
  return true;
}

bool hasShelfShape(const rapidjson::Document& document, const std::string& appBundleId,
                   const std::string& platform) {
  if (!document.IsObject() || !isStringMember(document, "promotedApp")) return false;
  if (text(document["promotedApp"]) == appBundleId && !isStringMember(document, "alternativeApp"))
    return false;
  auto order = document.FindMember("appsOrder");
  if (order != document.MemberEnd() && !isArrayOfStrings(order->value)) return false;
  auto files = document.FindMember("files");
  if (files != document.MemberEnd() && !isObjectOfStrings(files->value)) return false;
  auto links = document.FindMember("links");
  return links == document.MemberEnd() || areLinks(links->value, platform);
}

}  // namespace

ShelfReadResult readShelfDescriptor(const char* data, size_t size, ShelfDescriptor& descriptor) {
  rapidjson::Document document;
  if (engine::parseStrictJson(data, size, document).IsError()) return ShelfReadResult::PARSE_ERROR;
  if (!document.IsObject() || !isStringMember(document, "root") ||
      !isStringMember(document, "jsonMD5"))
    return ShelfReadResult::INVALID;
  descriptor.root = text(document["root"]);
  descriptor.jsonMD5 = text(document["jsonMD5"]);
  return ShelfReadResult::OK;
}

bool isShelfRootUrl(const std::string& root) {
  const std::string scheme = engine::urlScheme(root);
  if (scheme != "http" && scheme != "https") return false;
  const size_t schemeEnd = scheme.size() + 3;
  if (root.compare(scheme.size(), 3, "://") != 0 || root.size() == schemeEnd) return false;
  for (unsigned char c : root)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

ShelfReadResult readShelfJson(const char* data, size_t size, const std::string& appBundleId,
                              const std::string& platform, rapidjson::Document& document) {
  if (engine::parseStrictJson(data, size, document).IsError()) return ShelfReadResult::PARSE_ERROR;
  return hasShelfShape(document, appBundleId, platform) ? ShelfReadResult::OK
                                                        : ShelfReadResult::INVALID;
}

void dropFromAppsOrder(rapidjson::Document& document, const std::string& bundleId) {
  auto order = document.FindMember("appsOrder");
  if (order == document.MemberEnd() || !order->value.IsArray()) return;
  rapidjson::Value& apps = order->value;
  // One pass: each entry is compared once and moved at most once, and the dropped ones are cut
  // off the end together. Erasing them one at a time would shift the rest each time.
  rapidjson::Value* kept = apps.Begin();
  for (rapidjson::Value* it = apps.Begin(); it != apps.End(); ++it) {
    engine::addWorkSteps(1);
    if (isText(*it, bundleId)) continue;
    if (kept != it) {
      *kept = *it;  // a move: RapidJSON's assignment hands the value over
      engine::addWorkSteps(1);
    }
    ++kept;
  }
  // An empty array has no storage, and RapidJSON would move a null range.
  if (kept != apps.End()) apps.Erase(kept, apps.End());
}

ShelfDigests::ShelfDigests(const rapidjson::Document& document) {
  const rapidjson::Value* files = objectMember(document, "files");
  if (files == nullptr) return;
  for (const auto& file : files->GetObject()) {
    if (!file.value.IsString()) continue;
    if (_index.add(text(file.name), _digests.size())) _digests.push_back(text(file.value));
  }
}

std::string ShelfDigests::of(const std::string& name) const {
  size_t found = _index.find(name);
  return found == engine::NameIndex::npos ? "" : _digests[found];
}

ShelfQueue buildShelfQueue(const rapidjson::Document& document, const std::string& appBundleId,
                           const std::string& suffix) {
  ShelfQueue queue;
  queue.promotedAppBundleId = stringMember(document, "promotedApp");
  if (queue.promotedAppBundleId == appBundleId)
    queue.promotedAppBundleId = stringMember(document, "alternativeApp");
  queue.files.push_back(queue.promotedAppBundleId + "-badge-" + suffix);
  auto order = document.FindMember("appsOrder");
  if (order == document.MemberEnd() || !order->value.IsArray()) return queue;
  for (const auto& app : order->value.GetArray()) {
    if (!app.IsString() || text(app) == appBundleId) continue;
    queue.files.push_back(text(app) + "-icon-" + suffix);
  }
  return queue;
}

std::string stringMember(const rapidjson::Value& object, const std::string& key) {
  if (!object.IsObject()) return "";
  auto member = object.FindMember(keyOf(key));
  if (member == object.MemberEnd() || !member->value.IsString()) return "";
  return text(member->value);
}

const rapidjson::Value* objectMember(const rapidjson::Value& object, const std::string& key) {
  if (!object.IsObject()) return nullptr;
  auto member = object.FindMember(keyOf(key));
  if (member == object.MemberEnd() || !member->value.IsObject()) return nullptr;
  return &member->value;
}

bool isSafeShelfFileName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  for (char c : name) {
    bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '.' || c == '_' || c == '-';
    if (!allowed) return false;
  }
  return true;
}
