#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/SoundManifest.h"
#include "characters/CharacterAnimationTable.h"

namespace {

// The intro preloads every sound a character can play, so none of them stalls on first use.
TEST(CharacterSounds, EverySoundOfTheTableIsPreloaded) {
  const std::set<std::string> manifest(kSoundManifest, kSoundManifest + kSoundManifestSize);
  for (const char* folder : {"Cat", "Cow", "Fairy", "Frog", "Monkey", "Pirate"}) {
    for (const auto& [type, entries] : characterAnimationTable(folder)) {
      for (const AnimationCont& entry : entries) {
        EXPECT_EQ(manifest.count(entry.soundFile), 1u) << entry.soundFile;
      }
    }
    EXPECT_EQ(manifest.count(characterBackgroundMusic(folder)), 1u) << folder;
    EXPECT_EQ(manifest.count(characterSleepMusic(folder)), 1u) << folder;
  }
}

}  // namespace
