/*
 * Makes one pass over the bytes, and only the three-byte line separators need a look ahead past
 * the current byte.
 */
#include "grownups/JavaScriptString.h"

#include <cstdio>

std::string javaScriptStringBody(const std::string& value) {
  std::string body;
  body.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(value[i]);
    if (c == '\\' || c == '\'' || c == '"') {
      body += '\\';
      body += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f || c == '%') {
      // Five chars hold the backslash, the x, two digits and the terminator: a newline becomes
      // \x0a.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      body += escape;
    } else if (c == 0xe2 && i + 2 < value.size() && value[i + 1] == '\x80' &&
               (value[i + 2] == '\xa8' || value[i + 2] == '\xa9')) {
      body += value[i + 2] == '\xa8' ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      body += static_cast<char>(c);
    }
  }
  return body;
}
