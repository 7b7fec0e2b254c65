/*
 * Checks the functions that turn a character's name into its animation table, music paths and
 * crossfade pairs, and the one that turns a screen size into a skeleton scale. They are called
 * directly, with no character or scene. The table is keyed by animation type, and each entry
 * repeats its type next to its animation name, sound file and sound delay. The crossfade pairs are
 * derived from a whole table, so a change to its entries also moves the counts and positions
 * expected of them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "characters/AnimationCont.h"
#include "characters/CharacterAnimationTable.h"
#include "characters/CharacterSkeletonScale.h"

namespace {

const char* const kNames[] = {"Cat", "Cow", "Fairy", "Frog", "Monkey", "Pirate"};

// The delay is compared exactly, not within a tolerance, so the table has to hold the very same
// float.
void expectEntry(const AnimationCont& entry, AnimationType type, const std::string& name,
                 const std::string& sound, float delay) {
  EXPECT_EQ(entry.type, type);
  EXPECT_EQ(entry.animationName, name);
  EXPECT_EQ(entry.soundFile, sound);
  EXPECT_EQ(entry.soundDelay, delay);
}

TEST(AnimationCont, DefaultIsAnEmptyNoneEntry) {
  AnimationCont entry;
  expectEntry(entry, ANIM_NONE, "", "", 0.0f);
  // Pins the numbers behind the names: a type inserted ahead of these two would shift them and
  // fail here.
  EXPECT_EQ(static_cast<int>(ANIM_NONE), 16);
  EXPECT_EQ(static_cast<int>(ANIM_IDLE), 15);
  EXPECT_EQ(sizeof(AnimationType), 4u);
}

TEST(AnimationTable, HoldsSixteenKeysAndTwentyOneEntries) {
  const AnimationSets table = characterAnimationTable("Cat");
  ASSERT_EQ(table.size(), 16u);
  EXPECT_EQ(table.count(ANIM_NONE), 0u);
  size_t entries = 0;
  std::set<std::string> names;
  for (const auto& [type, list] : table) {
    for (const AnimationCont& entry : list) {
      // The type is held twice, as the map key and inside the entry, and the two must agree.
      EXPECT_EQ(entry.type, type) << entry.animationName;
      names.insert(entry.animationName);
    }
    entries += list.size();
  }
  EXPECT_EQ(entries, 21u);
  // The three dance entries share the name "Dance", so 21 entries give 21 - 2 = 19 different
  // names.
  EXPECT_EQ(names.size(), 19u);
  EXPECT_EQ(table.at(ANIM_TALK).size(), 3u);
  EXPECT_EQ(table.at(ANIM_LAUGH).size(), 2u);
  EXPECT_EQ(table.at(ANIM_DANCE).size(), 3u);
}

TEST(AnimationTable, EntriesFollowTheCharactersFolder) {
  expectEntry(characterAnimationTable("Cow").at(ANIM_HELLO)[0], ANIM_HELLO, "Hello",
              "Cow/hello.mp3", 0);
  expectEntry(characterAnimationTable("Fairy").at(ANIM_TALK)[1], ANIM_TALK, "Talk_2",
              "Fairy/talk_2.mp3", 0);
  EXPECT_EQ(characterAnimationTable("Monkey").at(ANIM_BUBBLE_GUM)[0].soundFile,
            "Monkey/bubbleGum.mp3");
  expectEntry(characterAnimationTable("Pirate").at(ANIM_ROPE)[0], ANIM_ROPE, "Rope",
              "Pirate/rope.mp3", 0);
  EXPECT_EQ(characterBackgroundMusic("Pirate"), "Pirate/background.mp3");
  EXPECT_EQ(characterSleepMusic("Cat"), "Cat/sleep_background_2.mp3");
}

TEST(AnimationTable, OnlyTheLaughsWaitBeforeTheirSound) {
  for (const auto& [type, list] : characterAnimationTable("Frog")) {
    for (const AnimationCont& entry : list) {
      EXPECT_EQ(entry.soundDelay, type == ANIM_LAUGH ? 0.1f : 0.0f) << entry.animationName;
      EXPECT_FALSE(entry.soundFile.empty()) << entry.animationName;
    }
  }
}

TEST(AnimationTable, DanceTracksAreSharedByEveryCharacter) {
  for (const char* name : kNames) {
    // Plain auto copies the list, so the checks below do not depend on the table living past this
    // line.
    const auto dances = characterAnimationTable(name).at(ANIM_DANCE);
    ASSERT_EQ(dances.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      expectEntry(dances[i], ANIM_DANCE, "Dance", "dance_" + std::to_string(i + 1) + ".mp3", 0);
    }
  }
}

TEST(AnimationTable, NoSoundFileServesTwoEntries) {
  std::set<std::string> sounds;
  for (const auto& [type, list] : characterAnimationTable("Cat")) {
    // insert reports false when the file is already in the set, which is how a repeat shows up.
    for (const AnimationCont& entry : list)
      EXPECT_TRUE(sounds.insert(entry.soundFile).second);
  }
  EXPECT_EQ(sounds.count(characterBackgroundMusic("Cat")), 0u);
}

TEST(AnimationTable, EveryTwoNamesCrossfadeBothWays) {
  const std::vector<AnimationMix> mixes = characterMixPairs(characterAnimationTable("Cow"));
  // 21 names with repeats: every pair of positions, both ways.
  ASSERT_EQ(mixes.size(), 420u);
  // Each pair is followed at once by its reverse: 21 * 20 / 2 = 210 pairs, doubled, make the 420.
  // The last element is therefore the reverse of the last pair.
  EXPECT_EQ(mixes[0].from, "Hello");
  EXPECT_EQ(mixes[0].to, "Hey");
  EXPECT_EQ(mixes[1].from, "Hey");
  EXPECT_EQ(mixes[1].to, "Hello");
  EXPECT_EQ(mixes.back().from, "Idle");
  EXPECT_EQ(mixes.back().to, "Rope");
  size_t danceIntoDance = 0, idleIntoIdle = 0;
  for (const AnimationMix& mix : mixes) {
    // Each match adds 1. Three "Dance" positions give 3 * 2 = 6 ordered pairs, while the single
    // "Idle" has no second position to pair with.
    danceIntoDance += mix.from == "Dance" && mix.to == "Dance";
    idleIntoIdle += mix.from == "Idle" && mix.to == "Idle";
  }
  EXPECT_EQ(danceIntoDance, 6u);  // a dance after a dance crossfades
  EXPECT_EQ(idleIntoIdle, 0u);    // an idle restarting itself does not
  EXPECT_TRUE(characterMixPairs(AnimationSets()).empty());
}

struct ScaleCase {
  float width, height, scale;
};

TEST(CharacterSkeletonScale, FollowsTheScreenSize) {
  // The expected values fit height / 2560 up to a ratio of 1.5 and width * 1.5 / 2560 above it. At
  // 640x960 both give 0.375, so the scale does not jump there.
  const ScaleCase cases[] = {
      {640, 960, 0.375f},        // exactly 1.5: the height branch
      {720, 1280, 0.421875f},    // tall: the width branch
      {1080, 1920, 0.6328125f},  // tall
      {1536, 2048, 0.8f},        // iPad-like: the height branch
  };
  for (const ScaleCase& c : cases) {
    EXPECT_FLOAT_EQ(characterSkeletonScale(engine::Size(c.width, c.height)), c.scale)
        << c.width << "x" << c.height;
  }
  // 0.375 and 0.421875 are exact binary fractions, 3/8 and 27/64, so strict equality can be asked
  // for.
  EXPECT_EQ(characterSkeletonScale(engine::Size(640, 960)), 0.375f);
  EXPECT_EQ(characterSkeletonScale(engine::Size(720, 1280)), 0.421875f);
}

}  // namespace
