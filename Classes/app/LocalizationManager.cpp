/*
 * Turns the platform's language code into a MyLanguageType and that type into a folder name, a
 * code or an asset path. The type is the hub: detection goes through a prefix table, while the two
 * name tables are indexed directly by the enum value. Nothing is cached, so each call that needs
 * the device language asks the application object again.
 */
#include "app/LocalizationManager.h"

#include <cstddef>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"

namespace {

// Indexed by MyLanguageType, so a new language needs its enum value, a larger kLanguageCount and
// an entry at the same index here and in languageCodes. A forgotten last entry would be a null
// pointer, from which no std::string can be made.
const char* const languageFolderNames[kLanguageCount] = {
    "Danish",
    "Dutch",
    "English",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Italian",
    "Norwegian",
    "Portuguese",
    "Portuguese-Brazil",
    "Russian",
    "Spanish",
    "Swedish",
    "Vietnamese",
    "Indonesian",
    "Chinese-Traditional",
    "Chinese-Simplified",
    "Korean",
    "Malay",
    "Thai",
    "Japanese",
    "Turkish",
};

const char* const languageCodes[kLanguageCount] = {
    "da", "nl", "en", "fi", "fr",      "de",      "el", "it", "nb", "pt", "pt-BR", "ru",
    "es", "sv", "vi", "id", "zh-Hant", "zh-Hans", "ko", "ms", "th", "ja", "tr",
};

// Tested in order: codes with a region or script come before the two letters that begin them.
struct CodePrefix {
  const char* prefix;
  MyLanguageType type;
};
// "pt-PT" fails the first row and matches "pt", giving LANG_PORTUGUESE; "zh-TW" passes both script
// rows and lands on "zh", giving traditional Chinese. Were "pt" moved above "pt-BR", Brazilian
// Portuguese would never be detected.
const CodePrefix kDetectionRows[] = {
    {"pt-BR", LANG_PORTUGUESE_BRAZIL},
    {"da", LANG_DANISH},
    {"nl", LANG_DUTCH},
    {"en", LANG_ENGLISH},
    {"fi", LANG_FINNISH},
    {"fr", LANG_FRENCH},
    {"de", LANG_GERMAN},
    {"el", LANG_GREEK},
    {"it", LANG_ITALIAN},
    {"nb", LANG_NORWEGIAN},
    {"pt", LANG_PORTUGUESE},
    {"ru", LANG_RUSSIAN},
    {"es", LANG_SPANISH},
    {"sv", LANG_SWEDISH},
    {"vi", LANG_VIETNAMESE},
    {"zh-Hant", LANG_CHINESE_TRADITIONAL},
    {"zh-Hans", LANG_CHINESE_SIMPLIFIED},
    {"zh", LANG_CHINESE_TRADITIONAL},
    {"id", LANG_INDONESIAN},
    {"ko", LANG_KOREAN},
    {"ms", LANG_MALAY},
    {"th", LANG_THAI},
    {"ja", LANG_JAPANESE},
    {"tr", LANG_TURKISH},
};

// Negative values count as outside because the test is made on the unsigned value.
bool isKnownType(MyLanguageType type) {
  // For example, -1 becomes 4294967295 with 32-bit ints, which is not below 23.
  return static_cast<unsigned>(type) < static_cast<unsigned>(kLanguageCount);
}

}  // namespace

LocalizationManager* LocalizationManager::getInstance() {
  // Stateless: one empty object for the whole run.
  static LocalizationManager instance;
  return &instance;
}

MyLanguageType LocalizationManager::languageTypeForCode(const std::string& code) {
  for (const CodePrefix& row : kDetectionRows) {
    // Compares only as many characters as the prefix has. A code shorter than the prefix, even an
    // empty one, simply does not match. Case counts, so "pt-br" matches "pt" and not "pt-BR".
    if (code.compare(0, std::char_traits<char>::length(row.prefix), row.prefix) == 0) {
      return row.type;
    }
  }
  return LANG_ENGLISH;
}

MyLanguageType LocalizationManager::getLanguageType() {
  engine::Application* application = engine::Application::getInstance();
  // Detection needs a live application object; before one exists the answer is English, with an
  // error logged.
  if (application == nullptr) {
    engine::logError("LocalizationManager: no application object to ask for the language");
    return LANG_ENGLISH;
  }
  return languageTypeForCode(application->getCurrentLanguageCode());
}

MyLanguageType LocalizationManager::stringToLanguageType(std::string name) {
  for (int i = 0; i < kLanguageCount; ++i) {
    if (name == languageFolderNames[i]) return static_cast<MyLanguageType>(i);
  }
  return LANG_ENGLISH;
}

std::string LocalizationManager::languageTypeToString(MyLanguageType type) {
  return getLocalizableFolderName(type);
}

std::string LocalizationManager::getLocalizableFolderName() {
  return getLocalizableFolderName(getLanguageType());
}

std::string LocalizationManager::getLocalizableFolderName(MyLanguageType type) {
  // The range test must come before the table is indexed, since a caller may have cast any int to
  // the enum.
  return isKnownType(type) ? languageFolderNames[type] : languageFolderNames[LANG_ENGLISH];
}

std::string LocalizationManager::getLocalizableFolderName(std::string name) {
  return getLocalizableFolderName(stringToLanguageType(name));
}

std::string LocalizationManager::getLocalizableLanguageCode() {
  return languageCode(getLanguageType());
}

std::string LocalizationManager::languageCode(MyLanguageType type) {
  return isKnownType(type) ? languageCodes[type] : languageCodes[LANG_ENGLISH];
}

std::string LocalizationManager::getLocalizablePath(std::string path) {
  size_t at = path.find("%s");
  // A path without the placeholder comes back unchanged, and the device language is not asked for.
  if (at == std::string::npos) return path;
  return path.replace(at, 2, getLocalizableFolderName());
}

std::string LocalizationManager::getLocalizablePathForImage(std::string name) {
  // The folder's placeholder comes before the name, so a "%s" inside the name itself is left
  // alone.
  std::string localized = getLocalizablePath("localization/%s/" + name);
  if (engine::FileUtils::getInstance()->isFileExist(localized)) return localized;
  // Returned without checking that the English file exists, so a caller can get a path to nothing.
  return "localization/English/" + name;
}
