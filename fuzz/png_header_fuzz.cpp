// Image headers are read from asset and downloaded files of any content.
#include <cstddef>
#include <cstdint>

#include "engine/resources/PngHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::PngHeader header;
  bool read = engine::readPngHeader(data, size, header);
  // The bound check must agree with the reader and never pass an image over the bounds.
  engine::ImageCheck check = engine::checkPngImage(data, size, header);
  if (read != (check != engine::ImageCheck::NOT_PNG)) __builtin_trap();
  if (check == engine::ImageCheck::OK &&
      (header.width > engine::kMaxImageSide || header.height > engine::kMaxImageSide ||
       uint64_t(header.width) * header.height > engine::kMaxImagePixels))
    __builtin_trap();
  if (check != engine::ImageCheck::OK) engine::imageRefusal(check, header);
  return 0;
}
