#pragma once

#include <string>

// Hands a URL to the desktop's handler (xdg-open) as one argument of an argument vector, never
// through a shell. The application's openURL has already checked the scheme.
class UrlOpener {
 public:
  // Installs the application's open-URL handler: it logs every URL and, when `launch` is set,
  // starts xdg-open for it.
  static void install(bool launch);
  // Starts `program url` detached (the host does not wait for it). False when it cannot start.
  static bool launchDetached(const std::string& program, const std::string& url);
};
