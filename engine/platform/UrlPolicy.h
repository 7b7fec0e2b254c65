#pragma once

#include <string>

namespace engine {

// The scheme of a URL (what comes before its first ':'), in lower case: schemes are
// case-insensitive. "" when there is no ':'.
std::string urlScheme(const std::string& url);

// Whether the app may hand a URL to the platform: only http, https, mailto and market URLs
// (scheme compared without regard to case), and nothing with control characters or blanks.
bool isOpenableUrl(const std::string& url);

}  // namespace engine
