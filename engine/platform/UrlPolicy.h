#pragma once

#include <string>

namespace engine {

// Whether the app may hand a URL to the platform: only http, https, mailto and market URLs
// (scheme compared without regard to case), and nothing with control characters or blanks.
bool isOpenableUrl(const std::string& url);

}  // namespace engine
