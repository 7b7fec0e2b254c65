/*
 * Checks a URL against an allow-list of schemes, taken in lower case from the text before the
 * first colon, then scans its bytes.
 */
#include "engine/platform/UrlPolicy.h"

#include <cctype>

namespace engine {

std::string urlScheme(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos) return "";
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
  }
  return scheme;
}

bool isOpenableUrl(const std::string& url) {
  const std::string scheme = urlScheme(url);
  if (scheme != "http" && scheme != "https" && scheme != "mailto" && scheme != "market") {
    return false;
  }
  for (char c : url) {
    unsigned char byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass, so unescaped UTF-8 text is accepted.
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  return true;
}

}  // namespace engine
