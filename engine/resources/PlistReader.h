#pragma once

#include <cstddef>
#include <string>

#include "engine/resources/PlistValue.h"

namespace engine {

// Reads an XML property list (<plist><dict>...</dict></plist>) from memory. Input larger than
// kMaxPlistBytes or nested deeper than kMaxPlistDepth is refused; on any error `error` says why
// and false is returned. Numbers must be complete and finite; integers fit in 64 bits.
constexpr size_t kMaxPlistBytes = 4 * 1024 * 1024;
constexpr int kMaxPlistDepth = 32;

bool parsePlist(const char* data, size_t size, PlistValue& root, std::string& error);

}  // namespace engine
