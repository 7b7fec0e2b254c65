#pragma once

#include <string>

namespace testing_support {

// A fresh folder under /tmp, removed with everything in it when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Ends with '/'.
  const std::string& path() const { return _path; }
  std::string file(const std::string& name) const { return _path + name; }

  // Writes `contents` to path() + name, creating the folders on the way.
  std::string write(const std::string& name, const std::string& contents) const;
  static std::string read(const std::string& fullPath);
  static bool exists(const std::string& fullPath);

 private:
  std::string _path;
};

}  // namespace testing_support
