/*
 * Looks up server addresses and texts by variable name, taking the first source that has one: a
 * value set at run time, the process environment, then the build default. URLs also go through
 * serverUrl, which checks and trims them, while the e-mail address and window title are returned
 * as found. Nothing is cached, so a changed value takes effect on the next call.
 */
#include "app/ServerSettings.h"

#include <cstdlib>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/Singletons.h"

#ifndef TOYPHONE_STATISTICS_URL
#define TOYPHONE_STATISTICS_URL "http://127.0.0.1:8701"
#endif
#ifndef TOYPHONE_SHELF_URL
#define TOYPHONE_SHELF_URL "http://127.0.0.1:8702"
#endif
#ifndef TOYPHONE_PARENTS_URL
#define TOYPHONE_PARENTS_URL "http://127.0.0.1:8703"
#endif
#ifndef TOYPHONE_SUPPORT_EMAIL
#define TOYPHONE_SUPPORT_EMAIL "support@localhost"
#endif
#ifndef TOYPHONE_WINDOW_TITLE
#define TOYPHONE_WINDOW_TITLE "Toy Phone"
#endif

namespace {

bool startsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

bool isHttpUrl(const std::string& url) {
  return (startsWith(url, "http://") && url.size() > 7) ||
         (startsWith(url, "https://") && url.size() > 8);
}

std::string withoutTrailingSlash(std::string url) {
  while (!url.empty() && url.back() == '/')
    url.pop_back();
  return url;
}

std::map<std::string, std::string>& valuesSet() {
  // A function-local static exists from its first use, so other static objects can reach the map
  // whatever their initialization order.
  static std::map<std::string, std::string> values;
  return values;
}

const engine::StateReset kForgetTheValuesSet([] { valuesSet().clear(); });

std::string environmentOr(const char* variable, const char* buildDefault) {
  const auto set = valuesSet().find(variable);
  if (set != valuesSet().end()) return set->second;
  const char* value = std::getenv(variable);
  // A variable that is present but empty counts as not set and gives the build default.
  return (value != nullptr && *value != '\0') ? value : buildDefault;
}

}  // namespace

std::string ServerSettings::serverUrl(const char* variable, const char* buildDefault) {
  std::string url = environmentOr(variable, buildDefault);
  if (!isHttpUrl(url)) {
    engine::logError("ServerSettings: %s is not an http or https URL: %s", variable, url.c_str());
    // The build default replaces a bad value without being checked itself, so it has to be a valid
    // URL at build time.
    url = buildDefault;
  }
  return withoutTrailingSlash(url);
}

void ServerSettings::set(const std::string& variable, const std::string& value) {
  // An empty value removes the override, so the environment or the build default applies again.
  if (value.empty()) {
    valuesSet().erase(variable);
  } else {
    valuesSet()[variable] = value;
  }
}

std::string ServerSettings::statisticsServerUrl() {
  return serverUrl("TOYPHONE_STATISTICS_URL", TOYPHONE_STATISTICS_URL);
}

std::string ServerSettings::shelfServerUrl() {
  return serverUrl("TOYPHONE_SHELF_URL", TOYPHONE_SHELF_URL);
}

std::string ServerSettings::parentsSiteUrl() {
  return serverUrl("TOYPHONE_PARENTS_URL", TOYPHONE_PARENTS_URL);
}

std::string ServerSettings::supportEmail() {
  return environmentOr("TOYPHONE_SUPPORT_EMAIL", TOYPHONE_SUPPORT_EMAIL);
}

std::string ServerSettings::windowTitle() {
  return environmentOr("TOYPHONE_WINDOW_TITLE", TOYPHONE_WINDOW_TITLE);
}
