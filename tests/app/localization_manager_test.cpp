/*
 * Checks how languages map between enum value, folder name and language code, and how the device's
 * code is turned into one of them. The first tests need no set-up, as they give the language in
 * the call. The later ones set the code on an application object and look up paths, with a
 * temporary folder as the resource root. Whatever is not recognised ends up as English along each
 * of these routes.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/LocalizationManager.h"
#include "engine/base/Singletons.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"

namespace {

struct LanguageRow {
  MyLanguageType type;
  const char* folder;
  const char* code;
};

// Rows stand in the order of the enum's values, from LANG_DANISH at 0 to LANG_TURKISH at 22. The
// first test counts along with them, so a new language has to go in at the position of its value.
const LanguageRow kLanguages[] = {
    {LANG_DANISH, "Danish", "da"},
    {LANG_DUTCH, "Dutch", "nl"},
    {LANG_ENGLISH, "English", "en"},
    {LANG_FINNISH, "Finnish", "fi"},
    {LANG_FRENCH, "French", "fr"},
    {LANG_GERMAN, "German", "de"},
    {LANG_GREEK, "Greek", "el"},
    {LANG_ITALIAN, "Italian", "it"},
    {LANG_NORWEGIAN, "Norwegian", "nb"},
    {LANG_PORTUGUESE, "Portuguese", "pt"},
    {LANG_PORTUGUESE_BRAZIL, "Portuguese-Brazil", "pt-BR"},
    {LANG_RUSSIAN, "Russian", "ru"},
    {LANG_SPANISH, "Spanish", "es"},
    {LANG_SWEDISH, "Swedish", "sv"},
    {LANG_VIETNAMESE, "Vietnamese", "vi"},
    {LANG_INDONESIAN, "Indonesian", "id"},
    {LANG_CHINESE_TRADITIONAL, "Chinese-Traditional", "zh-Hant"},
    {LANG_CHINESE_SIMPLIFIED, "Chinese-Simplified", "zh-Hans"},
    {LANG_KOREAN, "Korean", "ko"},
    {LANG_MALAY, "Malay", "ms"},
    {LANG_THAI, "Thai", "th"},
    {LANG_JAPANESE, "Japanese", "ja"},
    {LANG_TURKISH, "Turkish", "tr"},
};

TEST(LocalizationManager, TypesFoldersAndCodes) {
  int expectedValue = 0;
  for (const LanguageRow& row : kLanguages) {
    // Pins the numeric values: reordering the enum fails here even when names and codes still
    // match.
    EXPECT_EQ(static_cast<int>(row.type), expectedValue++);
    EXPECT_EQ(LocalizationManager::languageTypeToString(row.type), row.folder);
    EXPECT_EQ(LocalizationManager::getLocalizableFolderName(row.type), row.folder);
    EXPECT_EQ(LocalizationManager::languageCode(row.type), row.code);
    EXPECT_EQ(LocalizationManager::stringToLanguageType(row.folder), row.type);
    // This overload takes a folder name and hands a known one back unchanged.
    EXPECT_EQ(LocalizationManager::getLocalizableFolderName(std::string(row.folder)), row.folder);
  }
  // Ties the table's length to the constant, so a language counted there but missing from the
  // table is noticed.
  EXPECT_EQ(expectedValue, kLanguageCount);
}

TEST(LocalizationManager, OutsideTheTableReadsAsEnglish) {
  // 23 is the first value past LANG_TURKISH; the other two lie below the range and far above it.
  for (int value : {23, -1, 1000}) {
    auto type = static_cast<MyLanguageType>(value);
    EXPECT_EQ(LocalizationManager::languageTypeToString(type), "English");
    EXPECT_EQ(LocalizationManager::getLocalizableFolderName(type), "English");
    EXPECT_EQ(LocalizationManager::languageCode(type), "en");
  }
  // Names must match exactly: a lower-case initial or a trailing space is enough to miss Swedish.
  for (const char* name : {"swedish", "Swedish ", "", "Klingon"}) {
    EXPECT_EQ(LocalizationManager::stringToLanguageType(name), LANG_ENGLISH) << name;
    EXPECT_EQ(LocalizationManager::getLocalizableFolderName(std::string(name)), "English");
  }
}

TEST(LocalizationManager, DetectionByCodePrefix) {
  struct Row {
    const char* code;
    MyLanguageType type;
  };
  // The longer prefix has to win: "pt-BR-x" begins with both "pt-BR" and "pt" and must give
  // Brazilian Portuguese. Case matters, so "pt-br" is plain Portuguese and "DE" is English.
  // Chinese is Traditional unless the code begins with "zh-Hans". Only "nb" gives Norwegian, and
  // "e" is too short to match Greek or Spanish.
  const Row rows[] = {
      {"pt-BR", LANG_PORTUGUESE_BRAZIL},
      {"pt-BR-x", LANG_PORTUGUESE_BRAZIL},
      {"pt", LANG_PORTUGUESE},
      {"pt-PT", LANG_PORTUGUESE},
      {"pt-br", LANG_PORTUGUESE},
      {"zh-Hans", LANG_CHINESE_SIMPLIFIED},
      {"zh-Hant", LANG_CHINESE_TRADITIONAL},
      {"zh", LANG_CHINESE_TRADITIONAL},
      {"zh-CN", LANG_CHINESE_TRADITIONAL},
      {"en-GB", LANG_ENGLISH},
      {"no", LANG_ENGLISH},
      {"nn", LANG_ENGLISH},
      {"nb", LANG_NORWEGIAN},
      {"e", LANG_ENGLISH},
      {"", LANG_ENGLISH},
      {"xx", LANG_ENGLISH},
      {"DE", LANG_ENGLISH},
      {"de", LANG_GERMAN},
      {"da", LANG_DANISH},
      {"nl", LANG_DUTCH},
      {"fi", LANG_FINNISH},
      {"fr", LANG_FRENCH},
      {"el", LANG_GREEK},
      {"it", LANG_ITALIAN},
      {"ru", LANG_RUSSIAN},
      {"es", LANG_SPANISH},
      {"sv", LANG_SWEDISH},
      {"vi", LANG_VIETNAMESE},
      {"id", LANG_INDONESIAN},
      {"ko", LANG_KOREAN},
      {"ms", LANG_MALAY},
      {"th", LANG_THAI},
      {"ja", LANG_JAPANESE},
      {"tr", LANG_TURKISH},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LocalizationManager::languageTypeForCode(row.code), row.type) << row.code;
  }
}

// The device language comes from the application object's language code, asked anew each call.
class DeviceLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the resource root is set, because it would discard a root set on the
    // earlier FileUtils instance.
    engine::resetSingletons();
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets.path());
  }
  void TearDown() override { engine::resetSingletons(); }

  testing_support::TestApplication app{"de"};
  testing_support::TempDir assets;
};

TEST_F(DeviceLanguageTest, FollowsThePlatformCode) {
  app.setLanguage("de");
  EXPECT_EQ(LocalizationManager::getLanguageType(), LANG_GERMAN);
  EXPECT_EQ(LocalizationManager::getLocalizableFolderName(), "German");
  EXPECT_EQ(LocalizationManager::getLocalizableLanguageCode(), "de");
  app.setLanguage("zh-Hans");
  EXPECT_EQ(LocalizationManager::getLocalizableFolderName(), "Chinese-Simplified");
  EXPECT_EQ(LocalizationManager::getLocalizableLanguageCode(), "zh-Hans");
  // The code handed out belongs to the detected language and is not the device's own: "nn" is read
  // as English and so comes back as "en".
  app.setLanguage("nn");
  EXPECT_EQ(LocalizationManager::getLocalizableLanguageCode(), "en");
}

TEST_F(DeviceLanguageTest, LocalizablePathReplacesTheFirstPlaceholderOnly) {
  app.setLanguage("de");
  // The path is not treated as a printf format: the second placeholder stays as it is, and a lone
  // "%" does no harm.
  EXPECT_EQ(LocalizationManager::getLocalizablePath("a/%s/b/%s.png"), "a/German/b/%s.png");
  EXPECT_EQ(LocalizationManager::getLocalizablePath("plain/path.png"), "plain/path.png");
  EXPECT_EQ(LocalizationManager::getLocalizablePath("%"), "%");
}

TEST_F(DeviceLanguageTest, LocalizedImagesFallBackToEnglish) {
  app.setLanguage("fi");
  // No Finnish image exists yet, so the lookup has to fall back.
  EXPECT_EQ(LocalizationManager::getLocalizablePathForImage("Parental_Title.png"),
            "localization/English/Parental_Title.png");
  assets.write("localization/Finnish/Parental_Title.png", "png");
  // The lookup above may have left a cached answer for the Finnish path; without the purge the
  // file just written could go unnoticed.
  engine::FileUtils::getInstance()->purgeCachedEntries();
  EXPECT_EQ(LocalizationManager::getLocalizablePathForImage("Parental_Title.png"),
            "localization/Finnish/Parental_Title.png");
  // The English path is given even when that file is missing too.
  EXPECT_EQ(LocalizationManager::getLocalizablePathForImage("nowhere.png"),
            "localization/English/nowhere.png");
}

}  // namespace
