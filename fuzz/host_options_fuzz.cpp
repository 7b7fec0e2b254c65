// The host's command line, as words split at NUL bytes: parsing must never crash, and an
// accepted frame size is never negative.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "HostOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1, "toyphone");
  std::string word;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (!word.empty()) args.push_back(word);
  std::string error;
  const auto options = parseHostOptions(args, &error);
  if (options && (options->frameWidth < 0 || options->frameHeight < 0 || options->seconds < 0))
    std::abort();
  if (!options && error.empty()) std::abort();
  return 0;
}
