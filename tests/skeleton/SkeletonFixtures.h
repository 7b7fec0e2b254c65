#pragma once

#include <memory>
#include <string>

#include "skeleton/Atlas.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonFile.h"

// The small hero skeleton of tests/fixtures/skeleton, loaded the way the node loads files.
namespace skeleton_fixtures {

inline std::string path(const std::string& name) {
  return std::string(TOYPHONE_FIXTURES_DIR) + "/skeleton/" + name;
}

inline std::string text(const std::string& name) {
  std::string out;
  skeleton::readWholeFile(path(name), out);
  return out;
}

inline std::shared_ptr<skeleton::SkeletonData> hero(const std::string& json = "hero-object.json",
                                                    float scale = 1) {
  return skeleton::loadSkeletonFiles(path(json), path("hero.atlas"), scale);
}

}  // namespace skeleton_fixtures
