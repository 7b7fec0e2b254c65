/*
 * Keeps parsed definitions in a map made on the first store and deleted by the singleton reset,
 * after which pointers handed out earlier are dangling.
 */
#include "engine/particles/ParticleDefinitionCache.h"

#include <unordered_map>

#include "engine/base/Singletons.h"

namespace engine {
namespace {

using Definitions = std::unordered_map<std::string, ParticleDefinition>;

Definitions* s_definitions = nullptr;

Definitions& definitions() {
  if (!s_definitions) {
    s_definitions = new Definitions();
    registerSingletonReset([] {
      delete s_definitions;
      s_definitions = nullptr;
    });
  }
  return *s_definitions;
}

}  // namespace

const ParticleDefinition* findCachedParticleDefinition(const std::string& fullPath) {
  if (!s_definitions) return nullptr;
  auto found = s_definitions->find(fullPath);
  return found == s_definitions->end() ? nullptr : &found->second;
}

// The returned reference survives later insertions, since unordered_map does not move its elements
// on rehash. Storing a path again overwrites the same element.
const ParticleDefinition& cacheParticleDefinition(const std::string& fullPath,
                                                  const ParticleDefinition& definition) {
  return definitions().insert_or_assign(fullPath, definition).first->second;
}

}  // namespace engine
