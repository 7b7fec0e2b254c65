#pragma once

#include <cstddef>

// Every sound file of the app, as the intro preloads them: the shared sounds at the top level,
// the six character folders and the digit sounds of the five themes. Paths are relative to the
// sound search paths and case-sensitive. The order is ascending by path component, each
// component compared with ASCII letters folded to lower case.
constexpr size_t kSoundManifestSize = 409;
extern const char* const kSoundManifest[kSoundManifestSize];
