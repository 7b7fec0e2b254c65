#pragma once

#include <memory>
#include <string>

namespace engine {

// The app's key-value settings store: one JSON file in the writable folder. Every set writes the
// whole file through (temp file, fsync, rename), so a kill at any moment leaves the old or the
// new values, never a torn file. A missing file starts empty; an empty or corrupt one starts
// empty with one logged error. A value read with the wrong type, or out of the range of the type
// asked for, gives the default. Main thread.
class UserDefault {
 public:
  static UserDefault* getInstance();
  static void destroyInstance();
  ~UserDefault();

  static constexpr const char* kFileName = "UserDefault.json";

  bool getBoolForKey(const char* key, bool defaultValue = false) const;
  int getIntegerForKey(const char* key, int defaultValue = 0) const;
  float getFloatForKey(const char* key, float defaultValue = 0.0f) const;
  double getDoubleForKey(const char* key, double defaultValue = 0.0) const;
  std::string getStringForKey(const char* key, const std::string& defaultValue = "") const;

  void setBoolForKey(const char* key, bool value);
  void setIntegerForKey(const char* key, int value);
  // Non-finite numbers have no JSON form: they are refused with an error.
  void setFloatForKey(const char* key, float value);
  void setDoubleForKey(const char* key, double value);
  void setStringForKey(const char* key, const std::string& value);
  void deleteValueForKey(const char* key);

  // Every set is already written through; flush retries a write that failed.
  void flush();
  // Whether the file holds every value set (false while a failed write is not yet retried).
  bool isSaved() const { return !_unsaved; }

  const std::string& getFilePath() const { return _filePath; }

 private:
  // The parsed document; its JSON type stays inside the store's source.
  struct Values;

  UserDefault();
  void load();
  void save();

  std::string _filePath;
  std::unique_ptr<Values> _values;
  bool _unsaved = false;
};

}  // namespace engine
