/*
 * Owns a uniquely named folder for one test and offers simple binary file access in it.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
  // A writable array, because mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/toyphone-test-XXXXXX";
  if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  _path = std::string(pattern) + "/";
}

TempDir::~TempDir() {
  // The error code overload reports failures without throwing, which a destructor must not do.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& contents) const {
  std::string full = _path + name;
  std::filesystem::create_directories(std::filesystem::path(full).parent_path());
  // The temporary stream closes at the end of this statement, so the contents are written out
  // before the path is returned.
  std::ofstream(full, std::ios::binary) << contents;
  return full;
}

std::string TempDir::read(const std::string& fullPath) {
  std::ifstream in(fullPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDir::exists(const std::string& fullPath) {
  return std::filesystem::exists(fullPath);
}

}  // namespace testing_support
