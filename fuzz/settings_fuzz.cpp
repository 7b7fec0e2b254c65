// The settings file may be torn, hand-edited or hostile. Loading must never crash, and what was
// loaded must write out as a file that loads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rapidjson::Document loaded;
  std::string error;
  engine::parseSettingsDocument(reinterpret_cast<const char*>(data), size, loaded, error);
  std::string written = engine::serializeSettingsDocument(loaded);
  rapidjson::Document reloaded;
  if (!engine::parseSettingsDocument(written.data(), written.size(), reloaded, error) &&
      written != "{}") {
    std::abort();
  }
  if (engine::serializeSettingsDocument(reloaded) != written) std::abort();
  return 0;
}
