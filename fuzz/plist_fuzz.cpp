// Property lists (particle definitions) come from asset files; the reader must refuse anything
// malformed without crashing, and the definition reader must accept or refuse what it gets.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/particles/ParticleDefinition.h"
#include "engine/resources/PlistReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::PlistValue root;
  std::string error;
  if (engine::parsePlist(reinterpret_cast<const char*>(data), size, root, error)) {
    engine::ParticleDefinition definition;
    engine::readParticleDefinition(root, definition, error);
  }
  return 0;
}
