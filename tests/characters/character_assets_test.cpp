/*
 * Loads the real skeleton files from the assets folder and checks them against the names the code
 * looks up: skins, table animations and contact animations. A renamed or missing part therefore
 * fails here and not on screen. The shared skeleton serves all six characters through its skins,
 * while each contact skeleton has its own files.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "characters/CharacterAnimationTable.h"
#include "skeleton/SkeletonFile.h"
#include "support/LogCapture.h"

namespace {

// The macro must expand to a string literal, because it is joined to the next literal at compile
// time.
const std::string kGeneric = TOYPHONE_ASSETS_DIR "/resources/generic/";

// Every region an attachment names is in the atlas, so nothing draws blank.
void expectAttachmentsResolved(const skeleton::SkeletonData& data) {
  for (const skeleton::Skin& skin : data.skins) {
    for (const auto& slot : skin.slots) {
      for (const auto& [name, attachment] : slot) {
        EXPECT_NE(attachment.region, nullptr) << skin.name << " " << name;
      }
    }
  }
}

TEST(CharacterAssets, SharedSkeletonHasEverySkinAndEveryTableAnimation) {
  // Created before the load so that errors logged while reading the files are counted.
  testing_support::LogCapture log;
  auto data = skeleton::loadSkeletonFiles(kGeneric + "spine/Heroes.json",
                                          kGeneric + "spine/Heroes.atlas", 0.375f);
  ASSERT_FALSE(data->empty());
  EXPECT_EQ(log.errorCount(), 0u);
  EXPECT_GE(data->bones.size(), 20u);
  for (const char* skin : {"Cat", "Cow", "Fairy", "Frog", "Monkey", "Pirate"}) {
    // A skin that is missing gives a negative index.
    EXPECT_GE(data->findSkin(skin), 0) << skin;
  }
  for (const auto& [type, entries] : characterAnimationTable("Cat")) {
    for (const AnimationCont& entry : entries) {
      const skeleton::Animation* animation = data->findAnimation(entry.animationName);
      // Stops the test on a missing animation, because the next check reads through the pointer.
      ASSERT_NE(animation, nullptr) << entry.animationName;
      EXPECT_GT(animation->duration, 1.0f) << entry.animationName;
    }
  }
  expectAttachmentsResolved(*data);
}

// A child tells the six apart by shape and colour: no two skins fill the same slots, and each
// head has a colour of its own.
TEST(CharacterAssets, EverySkinHasItsOwnPartsAndHeadColour) {
  auto data = skeleton::loadSkeletonFiles(kGeneric + "spine/Heroes.json",
                                          kGeneric + "spine/Heroes.atlas", 1.0f);
  ASSERT_FALSE(data->empty());
  const int headSlot = data->findSlot("head");
  ASSERT_GE(headSlot, 0);
  // What tells one skin from another: the indices of the slots it fills and the colour of its
  // head.
  struct Look {
    std::string name;
    std::set<int> slots;
    engine::Color4F head;
  };
  std::vector<Look> looks;
  for (const char* name : {"Cat", "Cow", "Fairy", "Frog", "Monkey", "Pirate"}) {
    const skeleton::Skin& skin = data->skins[static_cast<size_t>(data->findSkin(name))];
    Look look{name, {}, {}};
    for (size_t slot = 0; slot < skin.slots.size(); ++slot) {
      if (!skin.slots[slot].empty()) look.slots.insert(static_cast<int>(slot));
    }
    // Exactly one attachment is required, so begin() below is surely the head and never the end of
    // an empty map.
    ASSERT_EQ(skin.slots[static_cast<size_t>(headSlot)].size(), 1u) << name;
    look.head = skin.slots[static_cast<size_t>(headSlot)].begin()->second.color;
    // Compares with the skins already seen, so the six give 15 comparisons and each pair is met
    // once.
    for (const Look& other : looks) {
      EXPECT_NE(look.slots, other.slots) << name << " and " << other.name;
      // Colours count as equal only if red, green and blue all match; alpha is left out.
      EXPECT_FALSE(look.head.r == other.head.r && look.head.g == other.head.g &&
                   look.head.b == other.head.b)
          << name << " and " << other.name;
    }
    looks.push_back(look);
  }
}

TEST(CharacterAssets, EveryContactSkeletonHasThePortraitAnimations) {
  // The case matters on some file systems: Contact_fairy is lower case although its folder is
  // Fairy.
  const char* const stems[] = {"Cat/Contact_Cat",       "Cow/Contact_Cow",
                               "Fairy/Contact_fairy",   "Frog/Contact_Frog",
                               "Monkey/Contact_Monkey", "Pirate/Contact_Pirate"};
  for (const char* stem : stems) {
    // A new capture for each stem, so an error counts against the skeleton that caused it.
    testing_support::LogCapture log;
    auto data =
        skeleton::loadSkeletonFiles(kGeneric + stem + ".json", kGeneric + stem + ".atlas", 1.0f);
    ASSERT_FALSE(data->empty()) << stem;
    EXPECT_EQ(log.errorCount(), 0u) << stem;
    for (const char* name : {"Idle", "Move_1", "Move_2", "Move_3", "Touch"}) {
      const skeleton::Animation* animation = data->findAnimation(name);
      ASSERT_NE(animation, nullptr) << stem << " " << name;
      EXPECT_GT(animation->duration, 0.0f) << stem << " " << name;
    }
    expectAttachmentsResolved(*data);
  }
}

}  // namespace
