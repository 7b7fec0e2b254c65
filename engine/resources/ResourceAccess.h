#pragma once

#include <string>
#include <vector>

namespace engine {

// The one place where the interaction layer (sprites, labels, particles, layout files) finds and
// reads resource files: through FileUtils' search paths.
// The full path of an existing file, or "" when no search path has it.
std::string resolveResourcePath(const std::string& name);
// Whole-file read of a resolved path; false when the file cannot be read.
bool readResourceFile(const std::string& fullPath, std::vector<unsigned char>& bytes);

}  // namespace engine
