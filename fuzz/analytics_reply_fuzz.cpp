// The statistics server's reply body, as the token reader sees it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Analytics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string token;
  Analytics::tokenFromReply(std::string(reinterpret_cast<const char*>(data), size), token);
  return 0;
}
