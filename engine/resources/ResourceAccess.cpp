/*
 * Finds resource files through FileUtils and reads them whole; resolveResourcePath comes first,
 * since readResourceFile expects the full path it returns.
 */
#include "engine/resources/ResourceAccess.h"

#include "engine/platform/FileUtils.h"

namespace engine {

std::string resolveResourcePath(const std::string& name) {
  if (name.empty()) return "";
  auto* files = FileUtils::getInstance();
  std::string fullPath = files->fullPathForFilename(name);
  // Absolute names come back as they are, found or not.
  if (fullPath.empty() || !files->isFileExist(fullPath)) return "";
  return fullPath;
}

bool readResourceFile(const std::string& fullPath, std::vector<unsigned char>& bytes) {
  // Cleared before the checks, so a refused path leaves an empty buffer, not the previous file's
  // bytes.
  bytes.clear();
  if (fullPath.empty() || !FileUtils::getInstance()->isFileExist(fullPath)) return false;
  bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
  return true;
}

}  // namespace engine
