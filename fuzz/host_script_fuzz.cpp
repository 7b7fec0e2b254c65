// A headless run's script file is whatever the user hands the host: parsing it must never
// crash, and what it accepts must be well-formed events in time order.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "HostScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto events =
      parseHostScript(std::string(reinterpret_cast<const char*>(data), size), &error);
  if (!events) {
    if (error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  double last = 0;
  for (const ScriptEvent& event : *events) {
    if (!std::isfinite(event.time) || event.time < last || !std::isfinite(event.x) ||
        !std::isfinite(event.y) || event.line < 1)
      std::abort();
    last = event.time;
  }
  return 0;
}
