#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>

namespace engine {

// Reads the settings store's file: one JSON object of key -> value, parsed strictly and without
// recursion, so deep or hostile input cannot exhaust the stack. On any failure `out` is left an
// empty object and `error` says why; members that are not scalars are dropped.
bool parseSettingsDocument(const char* data, size_t size, rapidjson::Document& out,
                           std::string& error);

// The compact JSON text of a settings document.
std::string serializeSettingsDocument(const rapidjson::Document& document);

}  // namespace engine
