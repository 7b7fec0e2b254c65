#include "engine/resources/ResourceAccess.h"

#include <sys/stat.h>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

std::vector<std::string>& fallbackRoots() {
  static std::vector<std::string> roots{""};
  return roots;
}

bool isRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

void setFallbackResourceRoots(std::vector<std::string> roots) {
  fallbackRoots() = std::move(roots);
}

std::string resolveResourcePath(const std::string& name) {
  if (name.empty()) return "";
  if (name.front() == '/') return isRegularFile(name) ? name : "";
  for (const auto& root : fallbackRoots()) {
    std::string candidate = root.empty() ? name : root + "/" + name;
    if (isRegularFile(candidate)) return candidate;
  }
  return "";
}

bool readResourceFile(const std::string& fullPath, std::vector<unsigned char>& bytes) {
  bytes.clear();
  if (fullPath.empty()) return false;
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace engine
