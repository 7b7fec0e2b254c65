#pragma once

#include <string>
#include <vector>

namespace engine {

// The one place where the interaction layer (sprites, labels, particles, layout files) finds and
// reads resource files. Resolution goes through the search paths once FileUtils is available;
// until then names resolve against the resource roots set here.
std::string resolveResourcePath(const std::string& name);
// Whole-file read of a resolved path; false when the file cannot be read.
bool readResourceFile(const std::string& fullPath, std::vector<unsigned char>& bytes);

// Fallback roots for resolveResourcePath, tried in order ("" means the current directory).
void setFallbackResourceRoots(std::vector<std::string> roots);

}  // namespace engine
