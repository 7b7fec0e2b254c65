/*
 * Keeps the settings as one JSON document in memory and mirrors it to a file. Construction clears
 * leftover temp files and parses the file; after that the getters read only the document. A setter
 * hands its value to put(), which changes the document and tells whether save() has to rewrite the
 * file. A failed write sets _unsaved, and while it is set a later set, even of an unchanged value,
 * or flush() tries again.
 */
#include "engine/platform/UserDefault.h"

#include <rapidjson/document.h>

#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsFile.h"

namespace engine {
namespace {

UserDefault* s_instance = nullptr;

}  // namespace

struct UserDefault::Values {
  rapidjson::Document document;

  const rapidjson::Value* find(const char* key) const {
    if (!key) return nullptr;
    auto member = document.FindMember(key);
    return member == document.MemberEnd() ? nullptr : &member->value;
  }

  // Sets the key; false when there is nothing to write: no key, or the file already holds this
  // value (launch writes "sound-on" every time) and no earlier write is pending.
  bool put(const char* key, rapidjson::Value value, bool writePending) {
    if (!key) return false;
    auto member = document.FindMember(key);
    if (member != document.MemberEnd()) {
      // RapidJSON compares numbers by value, so setting 1.0 over a stored 1 writes nothing; the
      // number getters read either form.
      if (member->value == value && !writePending) return false;
      member->value = value;
    } else {
      // The key is copied into the document's allocator, so the caller's pointer need not outlive
      // the call.
      document.AddMember(rapidjson::Value(key, document.GetAllocator()), value,
                         document.GetAllocator());
    }
    return true;
  }
};

UserDefault* UserDefault::getInstance() {
  if (!s_instance) {
    s_instance = new UserDefault();
    registerSingletonReset(&UserDefault::destroyInstance);
  }
  return s_instance;
}

void UserDefault::destroyInstance() {
  // Writes nothing; the next getInstance() builds a new store from the file.
  delete s_instance;
  s_instance = nullptr;
}

UserDefault::UserDefault()
    : _filePath(FileUtils::getInstance()->getWritablePath() + kFileName),
      _values(std::make_unique<Values>()) {
  // What killed writes left: the one store of the folder is the only writer of its file.
  removeLeftoverTempFiles(_filePath);
  load();
}

// Defined here because unique_ptr needs the complete Values type to delete it.
UserDefault::~UserDefault() = default;

void UserDefault::load() {
  // A new RapidJSON document is null, and member lookup needs an object, so this comes before the
  // early return for a missing file.
  _values->document.SetObject();
  FileUtils* files = FileUtils::getInstance();
  if (!files->isFileExist(_filePath)) {
    log("UserDefault: no settings file yet at %s", _filePath.c_str());
    return;
  }
  std::string text = files->getStringFromFile(_filePath);
  std::string error;
  // After a failed parse the document is an empty object, so the store stays usable. The
  // unreadable file stays in place until a set replaces it.
  if (!parseSettingsDocument(text.data(), text.size(), _values->document, error)) {
    logError("UserDefault: %s unreadable (%s); starting with no settings", _filePath.c_str(),
             error.c_str());
  }
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) const {
  const rapidjson::Value* value = _values->find(key);
  return value && value->IsBool() ? value->GetBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) const {
  const rapidjson::Value* value = _values->find(key);
  if (!value || !value->IsNumber()) return defaultValue;
  if (value->IsInt()) return value->GetInt();
  // Numbers stored with a fraction or beyond int arrive here: 2.9 gives 2, while 3000000000 gives
  // the default.
  double number = value->GetDouble();
  // A number out of int range (a hand-edited file) is not an int value.
  if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())) {
    return defaultValue;
  }
  return static_cast<int>(number);
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) const {
  const rapidjson::Value* value = _values->find(key);
  if (!value || !value->IsNumber()) return defaultValue;
  double number = value->GetDouble();
  // Like an int, a number out of float range is no float value (and its conversion undefined).
  if (std::fabs(number) > std::numeric_limits<float>::max()) return defaultValue;
  return static_cast<float>(number);
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) const {
  const rapidjson::Value* value = _values->find(key);
  return value && value->IsNumber() ? value->GetDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) const {
  const rapidjson::Value* value = _values->find(key);
  if (!value || !value->IsString()) return defaultValue;
  // Built with the stored length, so a string with embedded NUL characters comes back whole.
  return std::string(value->GetString(), value->GetStringLength());
}

void UserDefault::setBoolForKey(const char* key, bool value) {
  if (_values->put(key, rapidjson::Value(value), _unsaved)) save();
}

void UserDefault::setIntegerForKey(const char* key, int value) {
  if (_values->put(key, rapidjson::Value(value), _unsaved)) save();
}

void UserDefault::setFloatForKey(const char* key, float value) {
  // Widening to double is exact, so narrowing the stored number gives the same float.
  setDoubleForKey(key, static_cast<double>(value));
}

void UserDefault::setDoubleForKey(const char* key, double value) {
  // A refused number leaves the key's earlier value in place.
  if (!std::isfinite(value)) {
    logError("UserDefault: refusing a non-finite number for %s", key ? key : "(null)");
    return;
  }
  if (_values->put(key, rapidjson::Value(value), _unsaved)) save();
}

void UserDefault::setStringForKey(const char* key, const std::string& value) {
  // The text is copied with the document's own allocator, since put() moves this value into the
  // document.
  rapidjson::Value text(value.data(), static_cast<rapidjson::SizeType>(value.size()),
                        _values->document.GetAllocator());
  if (_values->put(key, std::move(text), _unsaved)) save();
}

void UserDefault::deleteValueForKey(const char* key) {
  // Also stops a null key before EraseMember. Deleting an absent key does not retry a pending
  // write, unlike a set.
  if (!_values->find(key)) return;
  _values->document.EraseMember(key);
  save();
}

void UserDefault::save() {
  // The whole document is written, so one success also saves the values of earlier failed writes.
  _unsaved = !writeFileAtomically(_filePath, serializeSettingsDocument(_values->document));
}

void UserDefault::flush() {
  if (_unsaved) save();
}

}  // namespace engine
