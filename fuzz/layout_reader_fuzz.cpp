// Layout files are parsed into a checked description tree before any node is made.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/layout/LayoutDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::LayoutNodeDescription root;
  std::string error;
  engine::parseLayoutDocument(reinterpret_cast<const char*>(data), size, root, error);
  return 0;
}
