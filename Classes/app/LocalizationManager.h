#pragma once

#include <string>

// The languages the app knows, in the order of its folder-name and language-code tables.
enum MyLanguageType {
  LANG_DANISH = 0,
  LANG_DUTCH,
  LANG_ENGLISH,
  LANG_FINNISH,
  LANG_FRENCH,
  LANG_GERMAN,
  LANG_GREEK,
  LANG_ITALIAN,
  LANG_NORWEGIAN,
  LANG_PORTUGUESE,
  LANG_PORTUGUESE_BRAZIL,
  LANG_RUSSIAN,
  LANG_SPANISH,
  LANG_SWEDISH,
  LANG_VIETNAMESE,
  LANG_INDONESIAN,
  LANG_CHINESE_TRADITIONAL,
  LANG_CHINESE_SIMPLIFIED,
  LANG_KOREAN,
  LANG_MALAY,
  LANG_THAI,
  LANG_JAPANESE,
  LANG_TURKISH,
};

constexpr int kLanguageCount = 23;

// The device's language (from the platform's language code, never the language chosen by the
// grown-ups), conversions between types, folder names and codes, and localized asset paths.
// A type outside the table, an unknown name and an unknown code all read as English.
class LocalizationManager {
 public:
  static LocalizationManager* getInstance();

  // The device language, detected anew from the platform on every call.
  static MyLanguageType getLanguageType();
  // Detection applied to one language code ("pt-BR" -> LANG_PORTUGUESE_BRAZIL, "zh" ->
  // LANG_CHINESE_TRADITIONAL, anything unlisted -> LANG_ENGLISH).
  static MyLanguageType languageTypeForCode(const std::string& code);

  // Exact, case-sensitive match against the folder names.
  static MyLanguageType stringToLanguageType(std::string name);
  static std::string languageTypeToString(MyLanguageType type);

  static std::string getLocalizableFolderName();
  static std::string getLocalizableFolderName(MyLanguageType type);
  static std::string getLocalizableFolderName(std::string name);
  static std::string getLocalizableLanguageCode();
  // The language code of a type ("en" outside the table).
  static std::string languageCode(MyLanguageType type);

  // Replaces the first "%s" in path by the device language's folder name.
  static std::string getLocalizablePath(std::string path);
  // "localization/<device folder>/<name>" when that file exists, else the English one.
  static std::string getLocalizablePathForImage(std::string name);
};
