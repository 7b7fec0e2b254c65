#pragma once

#include <string>

// The host's writable folder for one run: made when missing, checked to take new files, and
// locked (flock) so that a second host on the same folder refuses to start instead of tearing
// the first one's settings. The lock lasts as long as the object (or the process).
class DataFolder {
 public:
  DataFolder() = default;
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  // False, with the reason in `error`, when the folder cannot be made, written or locked.
  bool open(const std::string& path, std::string* error);
  // Absolute, ending with '/'.
  const std::string& path() const { return _path; }

 private:
  std::string _path;
  int _lock = -1;
};
