#include "engine/platform/UserDefault.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsFile.h"

namespace engine {
namespace {

UserDefault* s_instance = nullptr;

}  // namespace

UserDefault* UserDefault::getInstance() {
  if (!s_instance) {
    s_instance = new UserDefault();
    registerSingletonReset(&UserDefault::destroyInstance);
  }
  return s_instance;
}

void UserDefault::destroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

UserDefault::UserDefault() : _filePath(FileUtils::getInstance()->getWritablePath() + kFileName) {
  // What killed writes left: the one store of the folder is the only writer of its file.
  removeLeftoverTempFiles(_filePath);
  load();
}

void UserDefault::load() {
  _values.SetObject();
  FileUtils* files = FileUtils::getInstance();
  if (!files->isFileExist(_filePath)) {
    log("UserDefault: no settings file yet at %s", _filePath.c_str());
    return;
  }
  std::string text = files->getStringFromFile(_filePath);
  std::string error;
  if (!parseSettingsDocument(text.data(), text.size(), _values, error)) {
    logError("UserDefault: %s unreadable (%s); starting with no settings", _filePath.c_str(),
             error.c_str());
  }
}

const rapidjson::Value* UserDefault::find(const char* key) const {
  if (!key) return nullptr;
  auto member = _values.FindMember(key);
  return member == _values.MemberEnd() ? nullptr : &member->value;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) const {
  const rapidjson::Value* value = find(key);
  return value && value->IsBool() ? value->GetBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) const {
  const rapidjson::Value* value = find(key);
  if (!value || !value->IsNumber()) return defaultValue;
  if (value->IsInt()) return value->GetInt();
  double number = value->GetDouble();
  // A number out of int range (a hand-edited file) is not an int value.
  if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())) {
    return defaultValue;
  }
  return static_cast<int>(number);
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) const {
  const rapidjson::Value* value = find(key);
  if (!value || !value->IsNumber()) return defaultValue;
  double number = value->GetDouble();
  // Like an int, a number out of float range is no float value (and its conversion undefined).
  if (std::fabs(number) > std::numeric_limits<float>::max()) return defaultValue;
  return static_cast<float>(number);
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) const {
  const rapidjson::Value* value = find(key);
  return value && value->IsNumber() ? value->GetDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) const {
  const rapidjson::Value* value = find(key);
  if (!value || !value->IsString()) return defaultValue;
  return std::string(value->GetString(), value->GetStringLength());
}

void UserDefault::setBoolForKey(const char* key, bool value) {
  store(key, rapidjson::Value(value));
}

void UserDefault::setIntegerForKey(const char* key, int value) {
  store(key, rapidjson::Value(value));
}

void UserDefault::setFloatForKey(const char* key, float value) {
  setDoubleForKey(key, static_cast<double>(value));
}

void UserDefault::setDoubleForKey(const char* key, double value) {
  if (!std::isfinite(value)) {
    logError("UserDefault: refusing a non-finite number for %s", key ? key : "(null)");
    return;
  }
  store(key, rapidjson::Value(value));
}

void UserDefault::setStringForKey(const char* key, const std::string& value) {
  store(key, rapidjson::Value(value.data(), static_cast<rapidjson::SizeType>(value.size()),
                              _values.GetAllocator()));
}

void UserDefault::deleteValueForKey(const char* key) {
  if (!key || !_values.HasMember(key)) return;
  _values.EraseMember(key);
  save();
}

void UserDefault::store(const char* key, rapidjson::Value value) {
  if (!key) return;
  auto member = _values.FindMember(key);
  if (member != _values.MemberEnd()) {
    // The file already holds this value (launch writes "sound-on" every time): no rewrite.
    if (member->value == value && !_unsaved) return;
    member->value = value;
  } else {
    _values.AddMember(rapidjson::Value(key, _values.GetAllocator()), value, _values.GetAllocator());
  }
  save();
}

void UserDefault::save() {
  _unsaved = !writeFileAtomically(_filePath, serializeSettingsDocument(_values));
}

void UserDefault::flush() {
  if (_unsaved) save();
}

}  // namespace engine
