/*
 * Turns a locale name into a language code by cutting off codeset and modifier, splitting language
 * from region and normalising their case. Only Portuguese and Chinese look at the region. The
 * environment variant feeds the first non-empty variable through the same conversion.
 */
#include "engine/platform/LocaleLanguage.h"

#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

bool isLetters(const std::string& text) {
  for (char c : text) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  }
  return !text.empty();
}

std::string lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string upper(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string languageCodeFromLocale(const std::string& locale) {
  // language[_territory][.codeset][@modifier]
  std::string name = locale.substr(0, locale.find_first_of(".@"));
  std::string language = lower(name.substr(0, name.find_first_of("_-")));
  std::string region;
  if (size_t split = name.find_first_of("_-"); split != std::string::npos) {
    region = upper(name.substr(split + 1));
  }
  // "C" fails on length (1) and "POSIX" too (5), so both end as "en"; an empty name fails
  // isLetters.
  if (!isLetters(language) || language.size() < 2 || language.size() > 3) return "en";
  if (language == "pt" && region == "BR") return "pt-BR";
  if (language == "zh") {
    return region == "TW" || region == "HK" || region == "MO" || region == "HANT" ? "zh-Hant"
                                                                                  : "zh-Hans";
  }
  return language;
}

std::string languageCodeFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable set to an empty string counts as unset, so the next one is tried.
    if (value && *value) return languageCodeFromLocale(value);
  }
  return "en";
}

}  // namespace engine
