#pragma once

#include <string>

#include "engine/particles/ParticleDefinition.h"

namespace engine {

// Parsed particle definitions by the full path of their file, so a burst created again and
// again reads and parses its file once. Asset files do not change while the app runs; the cache
// goes with the engine's singletons.
const ParticleDefinition* findCachedParticleDefinition(const std::string& fullPath);
const ParticleDefinition& cacheParticleDefinition(const std::string& fullPath,
                                                  const ParticleDefinition& definition);

}  // namespace engine
