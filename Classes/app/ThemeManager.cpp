#include "app/ThemeManager.h"

#include <cstdint>

#include "app/LocalizationManager.h"
#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/platform/UserDefault.h"

namespace {

const char* const kThemeLanguageKey = "theme-language";
constexpr int kLanguageThemeIndex = 3;

// The digit-sound folder under "theme4" for each language; three languages borrow a set.
const char* languageThemeFolder(MyLanguageType type) {
  switch (type) {
    case LANG_VIETNAMESE:
    case LANG_THAI:
      return "English";
    case LANG_CHINESE_TRADITIONAL:
      return "Chinese-Simplified";
    default:
      // Every other known type has its own folder; an unknown one reads as English there.
      return nullptr;
  }
}

}  // namespace

const std::vector<std::string> ThemeManager::_themes = {"theme1", "theme2", "theme3", "theme4",
                                                        "theme5"};
int ThemeManager::_currentThemeIndex = kLanguageThemeIndex;

namespace {

// Every launch starts on the language theme.
const engine::StateReset kResetTheme([] {
  ThemeManager::_currentThemeIndex = kLanguageThemeIndex;
});

}  // namespace

ThemeManager* ThemeManager::getInstance() {
  static ThemeManager* instance = new ThemeManager();
  return instance;
}

void ThemeManager::switchToNextTheme() {
  _currentThemeIndex = static_cast<int>((_currentThemeIndex + 1) % getThemesCount());
}

void ThemeManager::switchToTheme(int index) {
  uint64_t wide = static_cast<uint64_t>(static_cast<int64_t>(index));
  _currentThemeIndex = static_cast<int>(wide % getThemesCount());
}

int ThemeManager::getCurrentThemeIndex() {
  return _currentThemeIndex;
}

std::string ThemeManager::getCurrentTheme() {
  return _themes[_currentThemeIndex];
}

size_t ThemeManager::getThemesCount() {
  return _themes.size();
}

std::string ThemeManager::getResource(std::string name) {
  return getCurrentTheme() + "/" + name;
}

std::string ThemeManager::getCurrentLanguage() {
  engine::UserDefault* store = engine::UserDefault::getInstance();
  std::string language = store->getStringForKey(kThemeLanguageKey, "");
  if (language.empty()) {
    language = LocalizationManager::languageTypeToString(LocalizationManager::getLanguageType());
  }
  store->setStringForKey(kThemeLanguageKey, language);
  return language;
}

void ThemeManager::setCurrentLanguage(std::string name) {
  engine::UserDefault::getInstance()->setStringForKey(kThemeLanguageKey, name);
}

std::string ThemeManager::getSoundResource(std::string name) {
  if (_currentThemeIndex != kLanguageThemeIndex) return getResource(name);
  MyLanguageType type = LocalizationManager::stringToLanguageType(getCurrentLanguage());
  const char* borrowed = languageThemeFolder(type);
  std::string folder =
      borrowed != nullptr ? borrowed : LocalizationManager::languageTypeToString(type);
  std::string path = "theme4/" + folder + "/" + name;
  engine::log("sound %s", path.c_str());
  return path;
}
