// Device facts and page values are spliced into the parents' page as JavaScript string literals.
// Whatever the value, the literal must stay one literal (no raw quote, backslash run-off, line
// break or percent sign) and must evaluate back to the value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "grownups/JavaScriptString.h"

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void appendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// What a JavaScript engine makes of the literal's body, for the escapes the writer uses; aborts
// on anything a literal may not hold raw.
std::string evaluate(const std::string& body) {
  std::string value;
  for (size_t i = 0; i < body.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(body[i]);
    if (c == '"' || c == '\'' || c == '%' || c < 0x20 || c == 0x7F) std::abort();
    if (c == 0xE2 && i + 2 < body.size() && static_cast<unsigned char>(body[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(body[i + 2]) & 0xFE) == 0xA8)
      std::abort();  // U+2028 / U+2029 end a line in older engines
    if (c != '\\') {
      value += static_cast<char>(c);
      continue;
    }
    if (++i >= body.size()) std::abort();  // a lone backslash escapes the closing quote
    const char e = body[i];
    int digits = e == 'x' ? 2 : e == 'u' ? 4 : 0;
    if (digits) {
      unsigned code = 0;
      for (int d = 1; d <= digits; ++d) {
        if (i + d >= body.size()) std::abort();
        const int h = hexDigit(body[i + d]);
        if (h < 0) std::abort();
        code = code * 16 + static_cast<unsigned>(h);
      }
      i += digits;
      // \xNN stands for the byte itself in the bytes we compare.
      if (e == 'x') {
        value += static_cast<char>(code);
      } else {
        appendUtf8(value, code);
      }
      continue;
    }
    switch (e) {
      case 'n':
        value += '\n';
        break;
      case 'r':
        value += '\r';
        break;
      case 't':
        value += '\t';
        break;
      case 'b':
        value += '\b';
        break;
      case 'f':
        value += '\f';
        break;
      case 'v':
        value += '\v';
        break;
      case '0':
        value += '\0';
        break;
      default:
        value += e;  // \\ \" \' and the like stand for themselves
    }
  }
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (evaluate(javaScriptStringBody(input)) != input) std::abort();
  return 0;
}
