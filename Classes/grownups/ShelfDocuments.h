#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/NameIndex.h"

// Reading the two documents of the shelf server: the descriptor that says where the shelf files
// lie, and "shelf.json", the list of apps with their links and the digests of their images.
// Both come from the network, so every value's type is checked before it is read.

// The descriptor's two members.
struct ShelfDescriptor {
  std::string root;     // base URL of the shelf files, as sent
  std::string jsonMD5;  // digest of the current "shelf.json"
};

enum class ShelfReadResult { OK, PARSE_ERROR, INVALID };

// Strict JSON (one value, nothing but white space after it, no recursion on deep input); an
// object whose first "root" and "jsonMD5" members are strings. The first member of a name counts.
ShelfReadResult readShelfDescriptor(const char* data, size_t size, ShelfDescriptor& descriptor);

// Whether a shelf root may be used: an http or https URL (the scheme in any case) without blanks
// or control characters.
bool isShelfRootUrl(const std::string& root);

// Parses "shelf.json" into `document` and checks its shape: an object with a string
// "promotedApp" (and a string "alternativeApp" when "promotedApp" is `appBundleId`), an
// "appsOrder" that is absent or an array of strings, "files" absent or an object of strings,
// and "links" absent or an object of objects whose `platform` member, where present, is a string.
ShelfReadResult readShelfJson(const char* data, size_t size, const std::string& appBundleId,
                              const std::string& platform, rapidjson::Document& document);

// Removes every entry of "appsOrder" equal to `bundleId` (the later entries move up).
void dropFromAppsOrder(rapidjson::Document& document, const std::string& bundleId);

// The digests that "files" of a checked "shelf.json" lists, by file name (the first entry of a
// name counts). Indexed once, so each queued file costs one look-up, not a scan of "files".
class ShelfDigests {
 public:
  ShelfDigests() = default;
  explicit ShelfDigests(const rapidjson::Document& document);
  // "" when "files" lists none for that name.
  std::string of(const std::string& name) const;

 private:
  engine::NameIndex _index;
  std::vector<std::string> _digests;
};

// What the loader fetches for a checked "shelf.json": the promoted app, and the file names,
// badge first, then one icon per app of "appsOrder" other than `appBundleId`, in its order.
struct ShelfQueue {
  std::string promotedAppBundleId;
  std::vector<std::string> files;
};
ShelfQueue buildShelfQueue(const rapidjson::Document& document, const std::string& appBundleId,
                           const std::string& suffix);

// The string a checked document holds at `object`[key], or "" when there is none.
std::string stringMember(const rapidjson::Value& object, const std::string& key);
// The object a checked document holds at `object`[key], or null.
const rapidjson::Value* objectMember(const rapidjson::Value& object, const std::string& key);

// A file name from the network that may be used inside the storage folder: letters, digits,
// '.', '_' and '-' only, and not starting with a dot.
bool isSafeShelfFileName(const std::string& name);
