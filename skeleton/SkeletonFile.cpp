/*
 * Reads skeleton and atlas files into memory and hands the text to the parsers, turning a failure
 * into an empty skeleton.
 */
#include "skeleton/SkeletonFile.h"

#include <fstream>

#include "engine/base/Log.h"
#include "skeleton/Atlas.h"
#include "skeleton/SkeletonJson.h"

namespace skeleton {

bool readWholeFile(const std::string& path, std::string& out, size_t maxBytes) {
  // Opening at the end makes tellg below report the file's size.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) {
    engine::logError("skeleton: cannot open %s", path.c_str());
    return false;
  }
  std::streamoff size = file.tellg();
  // tellg gives -1 on failure, so the sign is tested before the cast to unsigned.
  if (size < 0 || static_cast<unsigned long long>(size) > maxBytes) {
    engine::logError("skeleton: %s is too large or unreadable", path.c_str());
    return false;
  }
  out.resize(static_cast<size_t>(size));
  file.seekg(0);
  if (!file.read(out.data(), size)) {
    engine::logError("skeleton: cannot read %s", path.c_str());
    return false;
  }
  return true;
}

std::shared_ptr<SkeletonData> loadSkeletonFiles(const std::string& jsonPath,
                                                const std::string& atlasPath, float scale) {
  std::string atlasText, jsonText;
  auto atlas = std::make_shared<Atlas>();
  // The atlas is parsed before the skeleton text is read, and the first failure ends the chain, so
  // a bad atlas leaves the skeleton file unopened.
  if (!readWholeFile(atlasPath, atlasText) || !atlas->parse(atlasText, atlasPath) ||
      !readWholeFile(jsonPath, jsonText)) {
    engine::logError("skeleton %s: loaded empty", jsonPath.c_str());
    auto empty = std::make_shared<SkeletonData>();
    empty->name = jsonPath;
    return empty;
  }
  return readSkeletonJson(jsonText, std::move(atlas), scale, jsonPath);
}

}  // namespace skeleton
