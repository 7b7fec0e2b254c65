// Image headers are read from asset and downloaded files of any content.
#include <cstddef>
#include <cstdint>

#include "engine/resources/PngHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::PngHeader header;
  engine::readPngHeader(data, size, header);
  return 0;
}
