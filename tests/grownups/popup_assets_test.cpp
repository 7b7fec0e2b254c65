/*
 * Checks that the image, sound and font names used by the popups appear in the asset lists, so a
 * missing asset fails here and not on a device. The names are written out by hand or built from
 * language folders, and listed() turns a list file into a set to look them up in. No image is
 * opened; a name in the list is all that is tested.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/LocalizationManager.h"
#include "grownups/LanguagePopup.h"

namespace {

// The first field of every entry of an asset list ('|' ends it in the sound list).
std::set<std::string> listed(const std::string& list) {
  // A list that cannot be opened gives an empty set, so the look-ups fail instead of passing
  // unnoticed.
  std::ifstream in(std::string(TOYPHONE_ASSETS_DIR) + "/lists/" + list);
  std::set<std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // Without a '|' find returns npos and substr keeps the whole line. The extraction below then
    // drops surrounding blanks: "click.mp3 | x" becomes "click.mp3 " and then "click.mp3".
    std::string name = line.substr(0, line.find('|'));
    std::istringstream(name) >> name;
    names.insert(name);
  }
  return names;
}

// Every language the device may have, offered in the chooser or not.
std::vector<std::string> allLanguages() {
  std::vector<std::string> all;
  all.reserve(kLanguageCount);
  // The cast relies on the language values running from 0 to kLanguageCount - 1 without gaps.
  for (int type = 0; type < kLanguageCount; ++type) {
    all.push_back(LocalizationManager::getLocalizableFolderName(static_cast<MyLanguageType>(type)));
  }
  return all;
}

TEST(PopupAssets, EveryImageThePopupsNameIsInTheKit) {
  std::vector<std::string> images = {"parental-gate/bg.png",
                                     "parental-gate/close-button.png",
                                     "parental-gate/empty-button.png",
                                     "language-popup/selected.png",
                                     "language-popup/close-button.png",
                                     "Up.png",
                                     "rate/rate-bg.png",
                                     "rate/rate-star.png",
                                     "rate/rate-star-bg.png",
                                     "rate/rate-button-close.png",
                                     "rate/rate-button-ok.png"};
  for (int i = 1; i <= 3; ++i) {
    images.push_back("parental-gate/button" + std::to_string(i) + ".png");
    images.push_back("parental-gate/button" + std::to_string(i) + "-pressed.png");
  }
  // The nine pieces of the stretchable background: four corners, four edges and the middle.
  for (const char* part : {"top-left", "top", "top-right", "left", "middle", "right", "bottom-left",
                           "bottom", "bottom-right"}) {
    images.push_back(std::string("language-popup/bg-") + part + ".png");
  }
  // Flags and country names are needed only for languages the chooser offers, a narrower set than
  // the one used for the texts below.
  for (const std::string& language : LanguagePopup::offeredLanguages()) {
    images.push_back("localization/" + language + "/Flag.png");
    images.push_back("localization/" + language + "/Country.png");
  }
  // The localized texts exist for every device language, not only through the English fallback.
  for (const std::string& language : allLanguages()) {
    for (const char* name :
         {"Parental_Title.png", "rate-text-please-rate-us.png", "rate-text-review-android.png",
          "rate-text-feedback.png", "rate-button-review-android.png", "rate-button-feedback.png"}) {
      images.push_back("localization/" + language + "/" + name);
    }
  }
  // The list is read once, and the checks after it do not stop at a failure, so one run names
  // every missing image.
  std::set<std::string> kit = listed("images.txt");
  for (const std::string& image : images)
    EXPECT_TRUE(kit.count(image)) << image;
}

TEST(PopupAssets, EverySoundAndFontThePopupsNameIsInTheKit) {
  std::set<std::string> sounds = listed("sounds.txt");
  for (const char* sound : {"click.mp3", "parental-right.mp3", "parental-wrong.mp3"}) {
    EXPECT_TRUE(sounds.count(sound)) << sound;
  }
  EXPECT_TRUE(listed("fonts.txt").count("DR_Agu.ttf"));
}

}  // namespace
