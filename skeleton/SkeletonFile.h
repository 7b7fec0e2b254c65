#pragma once

#include <memory>
#include <string>

#include "skeleton/SkeletonData.h"

namespace skeleton {

// Reads a whole file (at most maxBytes) into out; false, with a logged error, when it is
// missing, unreadable or too large.
bool readWholeFile(const std::string& path, std::string& out, size_t maxBytes = 16 << 20);

// Loads a skeleton and its atlas from files at a load-time scale. Never null: a missing or bad
// file logs an error and yields an empty skeleton. Page images are named relative to the atlas.
std::shared_ptr<SkeletonData> loadSkeletonFiles(const std::string& jsonPath,
                                                const std::string& atlasPath, float scale);

}  // namespace skeleton
