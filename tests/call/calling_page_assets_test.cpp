/*
 * Checks the calling page from both ends of its dependence on assets. The first test looks up the
 * files the page needs, taking the per-character names from the background and touch tables, and
 * creates the particle systems while the log must stay free of errors. The second points the file
 * lookup at an empty folder and drives six calls, one after another, from start to cancel. The
 * messages it looks for at the end are gathered across all six calls.
 */
#include <gtest/gtest.h>

#include "call/BgObjectTouchTable.h"
#include "call/CallFixture.h"
#include "call/CharacterBgTable.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "support/TempDir.h"

namespace {

using call_testing::CallFixture;

// Indexed by character id minus 1, so id 1 is Cat and id 6 is Frog; the order has to match the ids
// that select the tables.
const char* const kCharacters[] = {"Cat", "Monkey", "Pirate", "Cow", "Fairy", "Frog"};

// Every image, sound and particle definition the calling page names is in the asset kit.
TEST_F(CallFixture, AssetKitHoldsEverythingThePageNames) {
  std::vector<std::string> names = {"Call_Page/Bg_animations_buttons.png",
                                    "Call_Page/Bg_end.png",
                                    "Call_Page/End_norm.png",
                                    "Call_Page/End_press.png",
                                    "Call_Page/bg.png",
                                    "Call_Page/character_bottom_line.png",
                                    "End_Button_big.png",
                                    "kiss.png",
                                    "Boombox_1.png",
                                    "Boombox_2.png",
                                    "Boombox_3.png",
                                    "calling.mp3",
                                    "answered.mp3",
                                    "call.mp3",
                                    "cancel.mp3",
                                    "click.mp3",
                                    "Monkey/plant.mp3"};
  for (const char* action : {"kiss", "dance", "talk", "umbrella", "mixture", "cold", "sleep",
                             "ball", "skate", "bubblegum", "insect", "rope"}) {
    for (const char* state : {"_norm.png", "_press.png"}) {
      names.push_back(std::string("Call_Page/Button_") + action + state);
    }
  }
  for (int id = 1; id <= 6; ++id) {
    const std::string folder = kCharacters[id - 1];
    names.push_back(folder + "/Avatar.png");
    names.push_back(folder + "/bg/Bg.png");
    for (const BgItemRow& row : characterBgTable(id)) {
      names.push_back(folder + "/bg/" + row.file + ".png");
    }
    // The sound is appended as it stands, so the table's string must bring its own slash and
    // extension, while row.file gets both from the code above.
    for (const BgTouchObject& object : bgTouchObjects(id))
      names.push_back(folder + object.sound);
  }
  auto* files = engine::FileUtils::getInstance();
  // A missing file does not end the loop, so one run names all that are missing.
  for (const std::string& name : names)
    EXPECT_TRUE(files->isFileExist(name)) << name;

  for (const char* definition :
       {"tomb-obj.plist", "particle/tunes.plist", "particle/mixture.plist", "particle/rain.plist",
        "particle/snow-storm.plist", "particle/snow-wind.plist"}) {
    auto* particles = engine::ParticleSystemQuad::create(definition);
    ASSERT_NE(particles, nullptr) << definition;
    EXPECT_TRUE(files->isFileExist(particles->getTextureFileName())) << definition;
    EXPECT_GE(particles->getTotalParticles(), 2) << definition;
  }
  // The chest's burst ends, so that auto-removal takes it away.
  EXPECT_GT(engine::ParticleSystemQuad::create("tomb-obj.plist")->getDuration(), 0);
  EXPECT_EQ(logs.errorCount(), 0u);
}

// With no assets at all the page still runs its whole course: every missing image, particle
// definition and object is left out with a logged error.
TEST_F(CallFixture, PageWithoutAnyAssetsRunsItsCourse) {
  testing_support::TempDir empty;
  auto* files = engine::FileUtils::getInstance();
  files->setDefaultResourceRootPath(empty.path());
  // Drops lookups remembered from before the root changed, which could still lead to real files.
  files->purgeCachedEntries();

  for (int id = 1; id <= 6; ++id) {
    startCall(id, CALL_FROM_CONTACTS);
    // This is 3.8 s of the call in all, by which time the touch listener has to exist for the
    // touch below.
    stepSeconds(2 + 0.5f + 0.7f + 0.6f);
    ASSERT_NE(page->touchListener, nullptr);
    for (int action = 1; action <= 12; ++action) {
      page->onActionButtonTouched(action, engine::ui::Widget::TouchEventType::ENDED);
      stepSeconds(0.5f);
    }
    // Tag 210 is a plant of the Monkey, so the other five characters have no such object in their
    // tables at all. With nothing loaded, the call must cope with an absent object for each id.
    page->animatePlant(210, DIRECTION_RIGHT);
    touchDown(engine::Vec2(300, 1200));
    page->onCancelButtonTouched(page->endButton, engine::ui::Widget::TouchEventType::ENDED);
    stepSeconds(1);
    EXPECT_EQ(sceneCount(), 1u) << id;
  }
  EXPECT_TRUE(logs.contains("Calling page: image"));
  EXPECT_TRUE(logs.contains("Calling page: background object"));
  EXPECT_TRUE(logs.contains("Calling page: no particle system"));
  EXPECT_TRUE(logs.contains("Calling page: no page background tile"));
}

}  // namespace
