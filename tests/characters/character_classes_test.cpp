/*
 * Runs the same checks over the six concrete characters from one table of names, factories,
 * contact files and types. Each class must create its own type with the matching skin, sounds and
 * music, and two characters of one class must not share state. The remaining tests cover the scale
 * a skeleton is loaded at and filling the animation table a second time.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "characters/Cat.h"
#include "characters/CharacterFixture.h"
#include "characters/Cow.h"
#include "characters/Fairy.h"
#include "characters/Frog.h"
#include "characters/Monkey.h"
#include "characters/Pirate.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace {

using character_tests::CharacterTest;

// The six characters by character id.
struct CharacterClass {
  int characterId;
  const char* name;
  // A plain function pointer. The lambdas in the table convert to it because they capture nothing,
  // and they cast their result because the return type has to match exactly.
  BaseCharacter* (*createCharacter)();
  SpineCont (*contactSpineCont)();
  const char* skeletonFile;
  const char* atlasFile;
  // type_info cannot be copied, so a reference is kept; the object it names lasts for the whole
  // program.
  const std::type_info& type;
};

const CharacterClass kClasses[] = {
    {1, "Cat", [] { return static_cast<BaseCharacter*>(Cat::createCharacter()); },
     Cat::contactSpineCont, "Cat/Contact_Cat.json", "Cat/Contact_Cat.atlas", typeid(Cat)},
    {2, "Monkey", [] { return static_cast<BaseCharacter*>(Monkey::createCharacter()); },
     Monkey::contactSpineCont, "Monkey/Contact_Monkey.json", "Monkey/Contact_Monkey.atlas",
     typeid(Monkey)},
    {3, "Pirate", [] { return static_cast<BaseCharacter*>(Pirate::createCharacter()); },
     Pirate::contactSpineCont, "Pirate/Contact_Pirate.json", "Pirate/Contact_Pirate.atlas",
     typeid(Pirate)},
    {4, "Cow", [] { return static_cast<BaseCharacter*>(Cow::createCharacter()); },
     Cow::contactSpineCont, "Cow/Contact_Cow.json", "Cow/Contact_Cow.atlas", typeid(Cow)},
    {5, "Fairy", [] { return static_cast<BaseCharacter*>(Fairy::createCharacter()); },
     Fairy::contactSpineCont, "Fairy/Contact_fairy.json", "Fairy/Contact_fairy.atlas",
     typeid(Fairy)},
    {6, "Frog", [] { return static_cast<BaseCharacter*>(Frog::createCharacter()); },
     Frog::contactSpineCont, "Frog/Contact_Frog.json", "Frog/Contact_Frog.atlas", typeid(Frog)},
};

TEST(CharacterClasses, ContactSkeletonsOfTheSixCharacters) {
  for (const CharacterClass& c : kClasses) {
    const SpineCont contact = c.contactSpineCont();
    EXPECT_EQ(contact.name, c.name);
    EXPECT_EQ(contact.skeletonFile, c.skeletonFile);
    EXPECT_EQ(contact.atlasFile, c.atlasFile);
  }
  // Each call builds a fresh record.
  SpineCont copy = Cow::contactSpineCont();
  copy.skeletonFile = "changed";
  EXPECT_EQ(Cow::contactSpineCont().skeletonFile, "Cow/Contact_Cow.json");
}

TEST_F(CharacterTest, EachClassMakesItsOwnSkinnedCharacter) {
  for (const CharacterClass& c : kClasses) {
    SCOPED_TRACE(c.name);
    BaseCharacter* first = add(c.createCharacter());
    BaseCharacter* second = add(c.createCharacter());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // typeid on the dereferenced pointer gives the object's real class and not BaseCharacter, so a
    // factory that makes the wrong class is caught.
    EXPECT_EQ(typeid(*first), c.type);
    EXPECT_EQ(first->classname(), c.name);
    // Each character needs a skeleton node of its own, or playing on one would move the other.
    EXPECT_NE(first->spine, second->spine);
    ASSERT_NE(first->spine->getSkeleton().skin(), nullptr);
    EXPECT_EQ(first->spine->getSkeleton().skin()->name, c.name);
    EXPECT_EQ(first->backgroundMusicFile, std::string(c.name) + "/background.mp3");
    EXPECT_EQ(first->getAnimationSet(ANIM_HELLO).at(0).soundFile,
              std::string(c.name) + "/hello.mp3");

    // Independent: one playing leaves the other in its setup pose.
    first->playAnimation(ANIM_DANCE, true);
    // The first dance advances the index from 0 to 1. The second character's index stays at 0, so
    // it is kept per object.
    EXPECT_EQ(first->danceIndex, 1);
    EXPECT_EQ(second->danceIndex, 0);
    EXPECT_EQ(second->currentAnimation.type, ANIM_NONE);
  }
  EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(CharacterTest, SkeletonIsLoadedAtTheScreensScale) {
  struct Screen {
    float width, height, scale;
  };
  for (const Screen& screen :
       {Screen{640, 960, 0.375f}, Screen{720, 1280, 0.421875f}, Screen{1536, 2048, 0.8f}}) {
    auto* view = director()->getOpenGLView();
    // Both sizes have to be set before the character is created, because the scale is applied
    // while its skeleton loads.
    view->setFrameSize(screen.width, screen.height);
    view->setDesignResolutionSize(screen.width, screen.height, engine::ResolutionPolicy::NO_BORDER);
    Frog* frog = add(Frog::createCharacter());
    const skeleton::SkeletonData& data = frog->spine->getSkeleton().data();
    const int hip = data.findBone("hip");
    // The scaled hip heights expected below are 112.5, 126.5625 and 240. As they differ, skeleton
    // data loaded for one screen must not be reused for the next.
    ASSERT_GE(hip, 0);
    // The hip sits 300 units above the feet in the skeleton file.
    EXPECT_FLOAT_EQ(data.bones[static_cast<size_t>(hip)].y, 300 * screen.scale)
        << screen.width << "x" << screen.height;
  }
}

TEST_F(CharacterTest, FillingTheTableTwiceKeepsItsSize) {
  Pirate* pirate = add(Pirate::createCharacter());
  // Creation has already filled the table once. This second fill must replace the lists, since
  // appending to them would give 42 entries.
  pirate->setAnimationSet();
  size_t entries = 0;
  for (const auto& [type, list] : pirate->animationSets)
    entries += list.size();
  EXPECT_EQ(entries, 21u);
  EXPECT_EQ(pirate->backgroundMusicFile, "Pirate/background.mp3");
}

}  // namespace
