// Sound and video files come from the assets; their header parser must stay in bounds on any
// bytes and refuse what it cannot read.
#include <cstddef>
#include <cstdint>

#include "engine/platform/Mp4Header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::parseMp4Header(data, size);
  return 0;
}
