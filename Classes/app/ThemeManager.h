#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The toy phone's five themes ("theme1" to "theme5"; the current one starts at "theme4", the
// language theme, on every launch) and the language the grown-ups chose for the language
// theme's digit sounds, kept under "theme-language".
class ThemeManager {
 public:
  static ThemeManager* getInstance();

  static void switchToNextTheme();
  // Any index is taken modulo the theme count as an unsigned 64-bit size (-1 gives 0).
  static void switchToTheme(int index);
  static int getCurrentThemeIndex();
  static std::string getCurrentTheme();
  static size_t getThemesCount();
  // The current theme's folder + "/" + name.
  static std::string getResource(std::string name);

  // The stored language name, or the device language's name when none is stored; written back
  // on every call.
  static std::string getCurrentLanguage();
  static void setCurrentLanguage(std::string name);

  // A digit sound: inside the chosen language's folder on the language theme.
  static std::string getSoundResource(std::string name);

  static const std::vector<std::string> _themes;
  static int _currentThemeIndex;

 private:
  ThemeManager() = default;
};
