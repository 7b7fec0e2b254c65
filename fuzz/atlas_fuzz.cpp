// Atlases are assets from outside the code; the parser must refuse anything malformed without
// crashing, and every region it accepts must lie on its page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "skeleton/Atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    return true;
  }();
  (void)quiet;
  skeleton::Atlas atlas;
  atlas.parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.atlas");
  for (const skeleton::AtlasRegion& region : atlas.regions()) {
    if (region.page < 0 || region.page >= static_cast<int>(atlas.pages().size())) std::abort();
    if (region.u < 0 || region.v < 0 || region.u2 > 1 || region.v2 > 1) std::abort();
    float u, v;
    region.mapUV(0.5f, 0.5f, u, v);
  }
  return 0;
}
