// Arbitrary bytes through the string utilities that decode or rewrite text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/StringUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // Both strings passed to ReplaceString come from the input. A one-byte input leaves head empty,
  // since 1 / 2 is 0.
  size_t cut = size / 2;
  std::string head = text.substr(0, cut), tail = text.substr(cut);
  html_entity_decode(text);
  html_entity_decode(html_entity_encode(text));
  htmlspecialchars(text);
  quote_string(text);
  replace_escape_sequences(text);
  ReplaceString(text, head.substr(0, 3), tail, true);
  ReplaceString(text, tail.substr(0, 2), head, false);
  trim(text);
  toupper(text);
  tolower(text);
  // size is the input's length, so text may be empty here; text[0] then reads the terminating NUL.
  split_string(text, size ? text[0] : ',');
  hextodec(text.c_str());
  isintstr(text.c_str());
  isdblstr(text.c_str());
  return 0;
}
