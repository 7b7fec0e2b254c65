/*
 * Checks how ThemeManager picks a theme by index and turns a file name into a resource path. For
 * theme4 the path also depends on the chosen language, which is taken from the device when none is
 * stored and then kept in UserDefault under "theme-language". The theme index is a static that
 * outlives a test, so the fixture sets it before and after each one and resets the singletons
 * around it. The last test ties the digit paths to the sound manifest that is preloaded elsewhere.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/LocalizationManager.h"
#include "app/SoundManifest.h"
#include "app/ThemeManager.h"
#include "engine/base/Singletons.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"

namespace {

class ThemeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::resetSingletons();
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    ThemeManager::_currentThemeIndex = 3;  // as at every launch
  }
  void TearDown() override {
    ThemeManager::_currentThemeIndex = 3;
    engine::resetSingletons();
  }
  std::string storedLanguage() {
    // The default tells a language never stored from one stored as an empty string.
    return engine::UserDefault::getInstance()->getStringForKey("theme-language", "<none>");
  }

  testing_support::TestApplication app{"en"};
  testing_support::TempDir dir;
};

TEST_F(ThemeManagerTest, ThemesCycleFromTheLanguageTheme) {
  EXPECT_EQ(ThemeManager::getThemesCount(), 5u);
  EXPECT_EQ(ThemeManager::getCurrentTheme(), "theme4");
  const char* expected[] = {"theme5", "theme1", "theme2", "theme3", "theme4"};
  for (const char* theme : expected) {
    ThemeManager::switchToNextTheme();
    EXPECT_EQ(ThemeManager::getCurrentTheme(), theme);
  }
  EXPECT_EQ(ThemeManager::getCurrentThemeIndex(), 3);
  EXPECT_EQ(ThemeManager::getResource("phone.png"), "theme4/phone.png");

  struct Row {
    int argument;
    int index;
  };
  // From 0 up the index is the argument modulo 5, so 7 gives 2. Negative arguments count back from
  // -1, which is index 0: -2 gives 4, and the smallest int gives 3 without overflowing.
  const Row rows[] = {{7, 2}, {-1, 0}, {-2, 4}, {0, 0}, {4, 4}, {5, 0}, {-2147483647 - 1, 3}};
  for (const Row& row : rows) {
    ThemeManager::switchToTheme(row.argument);
    EXPECT_EQ(ThemeManager::getCurrentThemeIndex(), row.index) << row.argument;
  }
}

TEST_F(ThemeManagerTest, TheDeviceLanguageBecomesTheChosenOneAndStays) {
  app.setLanguage("th");
  EXPECT_EQ(ThemeManager::getCurrentLanguage(), "Thai");
  EXPECT_EQ(storedLanguage(), "Thai");
  // The first read has stored Thai, so a later change of the device language has no effect.
  app.setLanguage("de");
  EXPECT_EQ(ThemeManager::getCurrentLanguage(), "Thai");
  testing_support::LogCapture log;
  // Thai has no digit folder of its own, so the path uses English while the stored choice stays
  // Thai.
  EXPECT_EQ(ThemeManager::getSoundResource("7.mp3"), "theme4/English/7.mp3");
  EXPECT_TRUE(log.contains("sound theme4/English/7.mp3"));

  // An empty choice falls back to the device language again.
  ThemeManager::setCurrentLanguage("");
  EXPECT_EQ(ThemeManager::getCurrentLanguage(), "German");
  EXPECT_EQ(storedLanguage(), "German");

  // An unknown stored name comes back as it is and plays the English set.
  ThemeManager::setCurrentLanguage("Klingon");
  EXPECT_EQ(ThemeManager::getCurrentLanguage(), "Klingon");
  EXPECT_EQ(ThemeManager::getSoundResource("1.mp3"), "theme4/English/1.mp3");
}

TEST_F(ThemeManagerTest, ChineseDevicesStoreTraditionalAndPlaySimplified) {
  app.setLanguage("zh-CN");
  EXPECT_EQ(ThemeManager::getSoundResource("3.mp3"), "theme4/Chinese-Simplified/3.mp3");
  // Asking for a sound was enough to store the language; the swap to Simplified affects the path
  // alone.
  EXPECT_EQ(storedLanguage(), "Chinese-Traditional");
}

TEST_F(ThemeManagerTest, DigitFolderForEveryLanguage) {
  for (int value = 0; value < kLanguageCount; ++value) {
    auto type = static_cast<MyLanguageType>(value);
    std::string name = LocalizationManager::languageTypeToString(type);
    std::string folder = name;
    // Three languages borrow another folder; for the others the folder is the language's own name.
    if (type == LANG_VIETNAMESE || type == LANG_THAI) folder = "English";
    if (type == LANG_CHINESE_TRADITIONAL) folder = "Chinese-Simplified";
    ThemeManager::setCurrentLanguage(name);
    EXPECT_EQ(ThemeManager::getSoundResource("0.mp3"), "theme4/" + folder + "/0.mp3") << name;
  }
}

TEST_F(ThemeManagerTest, OtherThemesUseTheirOwnFolderWithoutTouchingTheLanguage) {
  ThemeManager::switchToTheme(1);
  testing_support::LogCapture log;
  EXPECT_EQ(ThemeManager::getSoundResource("7.mp3"), "theme2/7.mp3");
  EXPECT_TRUE(log.lines().empty());
  // Still unset: outside theme4 the lookup does not read the language, which would have stored the
  // device's.
  EXPECT_EQ(storedLanguage(), "<none>");
}

TEST_F(ThemeManagerTest, EveryDigitSoundItCanReturnIsPreloaded) {
  std::set<std::string> manifest(kSoundManifest, kSoundManifest + kSoundManifestSize);
  std::vector<std::string> languages;
  languages.reserve(kLanguageCount);
  for (int value = 0; value < kLanguageCount; ++value) {
    languages.push_back(
        LocalizationManager::languageTypeToString(static_cast<MyLanguageType>(value)));
  }
  // An unknown name has to end in a preloaded path too, through the English fallback.
  languages.push_back("not a language");
  for (int theme = 0; theme < 5; ++theme) {
    ThemeManager::switchToTheme(theme);
    for (const std::string& language : languages) {
      ThemeManager::setCurrentLanguage(language);
      for (int digit = 0; digit <= 9; ++digit) {
        std::string path = ThemeManager::getSoundResource(std::to_string(digit) + ".mp3");
        EXPECT_EQ(manifest.count(path), 1u) << path;
      }
    }
  }
}

}  // namespace
