/*
 * Drives the action buttons of an answered call and checks what a press leaves on the page: click,
 * event, character animation, completion hook and the effects on the action layer. A test answers
 * the call with answeredCall(), presses a button found by its action name, then steps the clock
 * and reads the layer, its particles or the plants' busy flags. BaseCharacter::callback is static,
 * and a hook set by an action empties the layer when the animation completes. Tests that time a
 * long effect therefore reset the hook right after the press.
 */
#include <gtest/gtest.h>

#include "app/SoundManager.h"
#include "call/CallFixture.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/ui/Button.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

using engine::ParticleSystem;
using engine::ParticleSystemQuad;

class ActionButtonsTest : public call_testing::CallFixture {
 protected:
  // Button 0 is the end button, so the action at index i belongs to buttons[i + 1]: "kiss" at
  // index 0 is pressed through buttons[1]. An unknown name gives null.
  engine::ui::Button* buttonFor(const std::string& name) const {
    for (size_t i = 0; i < page->actions.size(); ++i) {
      if (page->actions[i].actionName == name) return page->buttons[i + 1];
    }
    return nullptr;
  }
  void press(const std::string& name) { tapNode(buttonFor(name)); }

  engine::Size background() const { return page->characterBg->getContentSize(); }
  // Looks at direct children only and keeps their order, so an effect added later at the same
  // depth comes later in the result.
  std::vector<ParticleSystemQuad*> particlesIn(engine::Node* parent) const {
    std::vector<ParticleSystemQuad*> found;
    for (engine::Node* child : parent->getChildren()) {
      if (auto* particles = dynamic_cast<ParticleSystemQuad*>(child)) found.push_back(particles);
    }
    return found;
  }
  // Reads the expected count from a fresh system made of the same definition file, so the tests
  // follow the asset and check only the factor the page applies to it.
  static int definitionCount(const std::string& file) {
    return ParticleSystemQuad::create(file)->getTotalParticles();
  }
  // Red, green and blue are given on the 0 to 255 scale and divided here, so 254 is compared as
  // about 0.996; alpha is already a fraction.
  static void expectColour(const engine::Color4F& colour, int r, int g, int b, float a) {
    EXPECT_FLOAT_EQ(colour.r, r / 255.0f);
    EXPECT_FLOAT_EQ(colour.g, g / 255.0f);
    EXPECT_FLOAT_EQ(colour.b, b / 255.0f);
    EXPECT_FLOAT_EQ(colour.a, a);
  }
};

// Each action in turn, 0.6 s apart: its click and event, its animation and hook, and only its
// own effects on the layer (the previous action's are gone).
TEST_F(ActionButtonsTest, EveryActionPlaysItsAnimationAndClearsThePreviousOne) {
  // hookClears tells whether a completion hook must be set after the press, and effects is the
  // number of children on the action layer at that moment.
  struct Case {
    const char* name;
    AnimationType type;
    bool hookClears;
    size_t effects;
  };
  // The order matters: "kiss" follows "dance", so its count of 1 also proves that both boomboxes
  // are gone. "mixture" has 0 because its bursts come seconds later.
  const Case cases[] = {
      {"dance", ANIM_DANCE, false, 2},    {"kiss", ANIM_KISS, true, 1},
      {"talk", ANIM_TALK, true, 0},       {"umbrella", ANIM_RAIN, true, 1},
      {"mixture", ANIM_MIXTURE, true, 0}, {"cold", ANIM_COLD, true, 2},
      {"sleep", ANIM_SLEEP, false, 0},    {"ball", ANIM_BALL, true, 0},
      {"skate", ANIM_SKATE, true, 0},     {"bubblegum", ANIM_BUBBLE_GUM, true, 0},
      {"insect", ANIM_INSECT, true, 0},   {"rope", ANIM_ROPE, true, 0},
  };
  answeredCall(1);
  for (const Case& c : cases) {
    clearSounds();
    clearEvents();
    press(c.name);
    EXPECT_EQ(timesPlayed("click.mp3"), 1u) << c.name;
    ASSERT_EQ(events().size(), 1u) << c.name;
    EXPECT_EQ(events()[0].first, "CHARACTER_ACTION_BUTTON_PRESSED");
    EXPECT_EQ(events()[0].second, std::string("action&") + c.name + "$character&Cat");
    EXPECT_EQ(page->character->currentAnimation.type, c.type) << c.name;
    EXPECT_EQ(static_cast<bool>(BaseCharacter::callback), c.hookClears) << c.name;
    EXPECT_EQ(page->actionLayer->getChildrenCount(), c.effects) << c.name;
    // Longer than the half second in which further presses are ignored; without this wait the next
    // case would not register.
    stepSeconds(0.6f);
  }
}

TEST_F(ActionButtonsTest, PressesWithinHalfASecondAreIgnored) {
  answeredCall(1);
  clearEvents();
  clearSounds();
  press("kiss");
  stepSeconds(0.3f);
  // Only 0.3 s after the first press, so the button must stay silent: no second click, no event,
  // and the kiss goes on.
  press("dance");
  EXPECT_EQ(eventCount("CHARACTER_ACTION_BUTTON_PRESSED"), 1u);
  EXPECT_EQ(timesPlayed("click.mp3"), 1u);
  EXPECT_EQ(page->character->currentAnimation.type, ANIM_KISS);
  // The re-arming runs on the page, so clearing the effects does not cancel it.
  page->clearActionsLayer();
  // Brings the time since the first press to 0.55 s, just past the lock, so the same button works
  // again.
  stepSeconds(0.25f);
  press("dance");
  EXPECT_EQ(eventCount("CHARACTER_ACTION_BUTTON_PRESSED"), 2u);
  EXPECT_EQ(page->character->currentAnimation.type, ANIM_DANCE);
}

TEST_F(ActionButtonsTest, ClearingHookEmptiesTheLayerWhenTheAnimationCompletes) {
  answeredCall(1);
  press("cold");
  ASSERT_EQ(page->actionLayer->getChildrenCount(), 2u);
  // secondsUntil() gives -1 when the limit runs out and 0 when the layer is empty at once, so a
  // result above 0 rules out both.
  const float completed =
      secondsUntil([&] { return page->actionLayer->getChildrenCount() == 0; }, 15);
  ASSERT_GT(completed, 0);
  EXPECT_EQ(page->character->currentAnimation.type, ANIM_IDLE);
  EXPECT_EQ(page->actionLayer->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionButtonsTest, KissFliesForOneSecond) {
  answeredCall(1);
  press("kiss");
  // With the hook gone, only the kiss's own sequence can remove it, and the times below measure
  // that alone.
  BaseCharacter::callback = nullptr;  // as if the animation outlasted the kiss
  ASSERT_EQ(page->actionLayer->getChildrenCount(), 1u);
  engine::Node* kiss = page->actionLayer->getChildren().front();
  EXPECT_FLOAT_EQ(kiss->getScale(), 0.8f);
  EXPECT_FLOAT_EQ(kiss->getPositionX(), background().width / 2);
  EXPECT_FLOAT_EQ(kiss->getPositionY(), background().height / 2);
  stepSeconds(0.2f);
  EXPECT_NEAR(kiss->getScale(), 1.2f, 0.001f);
  // Now at 0.95 s the kiss must still be there; the next 0.05 s complete the second and remove it.
  stepSeconds(0.75f);
  EXPECT_EQ(page->actionLayer->getChildrenCount(), 1u);
  stepSeconds(0.05f);
  EXPECT_EQ(page->actionLayer->getChildrenCount(), 0u);
}

TEST_F(ActionButtonsTest, DanceBringsBoomboxesAndAlternatingNotesUntilTheNextAction) {
  answeredCall(1);
  // A copy, since the dance replaces the static name and the end of the test compares against the
  // earlier one.
  const std::string ownMusic = SoundManager::_backgroundMusicFileName;
  press("dance");
  EXPECT_NE(SoundManager::_backgroundMusicFileName, ownMusic);
  ASSERT_EQ(page->actionLayer->getChildrenCount(), 2u);
  engine::Node* left = page->actionLayer->getChildren()[0];
  engine::Node* right = page->actionLayer->getChildren()[1];
  const engine::Size box = left->getContentSize();
  EXPECT_EQ(left->getAnchorPoint(), engine::Vec2(0.5f, 0));
  EXPECT_FLOAT_EQ(left->getPositionX(), 0);
  EXPECT_FLOAT_EQ(right->getPositionX(), background().width);
  EXPECT_FLOAT_EQ(left->getPositionY(), background().height / 2 - box.height / 2);
  ASSERT_EQ(left->getChildrenCount(), 2u);
  EXPECT_FLOAT_EQ(left->getChildren()[0]->getPositionY(), 0.61f * box.height);
  EXPECT_FLOAT_EQ(left->getChildren()[1]->getPositionY(), 0.246f * box.height);
  EXPECT_EQ(left->getChildren()[0]->getNumberOfRunningActions(), 1u);

  // The first notes appear on the left box one frame after the press, while the right box has none
  // yet.
  stepFrames(1);
  auto notes = particlesIn(left);
  ASSERT_EQ(notes.size(), 1u);
  expectColour(notes[0]->getStartColor(), 254, 66, 124, 1);
  expectColour(notes[0]->getEndColor(), 254, 66, 124, 1);
  EXPECT_EQ(notes[0]->getPositionType(), ParticleSystem::PositionType::GROUPED);
  EXPECT_EQ(notes[0]->getLocalZOrder(), 100);
  EXPECT_EQ(notes[0]->getTotalParticles(), definitionCount("particle/tunes.plist"));
  EXPECT_TRUE(particlesIn(right).empty());

  stepSeconds(0.5f);
  EXPECT_FLOAT_EQ(left->getRotation(), 20);
  EXPECT_FLOAT_EQ(right->getRotation(), -20);
  stepSeconds(0.1f);
  auto rightNotes = particlesIn(right);
  ASSERT_EQ(rightNotes.size(), 1u);
  expectColour(rightNotes[0]->getStartColor(), 5, 199, 153, 1);
  // The right box's notes are mirrored by a skew of 180 degrees, the left one's are not.
  EXPECT_FLOAT_EQ(rightNotes[0]->getRotationSkewY(), 180);
  EXPECT_FLOAT_EQ(notes[0]->getRotationSkewY(), 0);
  // About 3 s after the press each box has had three notes. No action is left running on the
  // layer, yet the boxes stay until another button is pressed.
  stepSeconds(2.4f);
  EXPECT_EQ(particlesIn(left).size(), 3u);
  EXPECT_EQ(particlesIn(right).size(), 3u);
  EXPECT_EQ(page->actionLayer->getNumberOfRunningActions(), 0u);

  press("talk");
  EXPECT_EQ(page->actionLayer->getChildrenCount(), 0u);
  EXPECT_EQ(page->character->currentAnimation.type, ANIM_TALK);
  EXPECT_EQ(SoundManager::_backgroundMusicFileName, ownMusic);
}

TEST_F(ActionButtonsTest, MixtureBurstsAt3p5And9Seconds) {
  answeredCall(1);
  press("mixture");
  BaseCharacter::callback = nullptr;  // as if the animation lasted longer than 9 s
  // The two bursts are two separate waits on the layer, at 3.5 s and 9 s, so clearing the layer's
  // actions would cancel both.
  EXPECT_EQ(page->actionLayer->getNumberOfRunningActions(), 2u);
  stepSeconds(3.5f);
  auto bursts = particlesIn(page->actionLayer);
  ASSERT_EQ(bursts.size(), 1u);
  expectColour(bursts[0]->getStartColor(), 53, 150, 59, 0.5f);
  expectColour(bursts[0]->getEndColor(), 53, 150, 59, 0.7f);
  EXPECT_EQ(bursts[0]->getTotalParticles(), definitionCount("particle/mixture.plist") / 2);
  EXPECT_EQ(bursts[0]->getPositionType(), ParticleSystem::PositionType::GROUPED);
  EXPECT_FLOAT_EQ(bursts[0]->getPositionX(), background().width / 2);
  EXPECT_FLOAT_EQ(bursts[0]->getPositionY(), background().height / 4);
  EXPECT_FLOAT_EQ(bursts[0]->getScale(), 1);
  // 3.5 + 5.5 = 9 s. The first burst is still a child, so the second one is found at index 1.
  stepSeconds(5.5f);
  bursts = particlesIn(page->actionLayer);
  ASSERT_EQ(bursts.size(), 2u);
  expectColour(bursts[1]->getStartColor(), 255, 123, 208, 0.5f);
}

TEST_F(ActionButtonsTest, RainAndSnowAreScaledLikeTheSkeleton) {
  answeredCall(1);
  // Rain and snow must match the skeleton's scale, which is read from the page and not written as
  // a number here.
  const float scale = page->character->spine->getScale();
  const engine::Size bg = background();
  press("umbrella");
  auto rain = particlesIn(page->actionLayer);
  ASSERT_EQ(rain.size(), 1u);
  EXPECT_EQ(rain[0]->getTotalParticles(), definitionCount("particle/rain.plist") / 2);
  EXPECT_EQ(rain[0]->getPosition(), engine::Vec2(bg.width / 2, bg.height));
  EXPECT_FLOAT_EQ(rain[0]->getScale(), scale);
  EXPECT_EQ(rain[0]->getLocalZOrder(), 100);

  // Passes the half-second lock, so "cold" is accepted and replaces the rain with its two snow
  // systems.
  stepSeconds(0.6f);
  press("cold");
  auto snow = particlesIn(page->actionLayer);
  ASSERT_EQ(snow.size(), 2u);
  EXPECT_EQ(snow[0]->getTotalParticles(), definitionCount("particle/snow-storm.plist") / 2);
  EXPECT_EQ(snow[0]->getPosition(), engine::Vec2(bg.width / 2, bg.height));
  EXPECT_EQ(snow[1]->getTotalParticles(), definitionCount("particle/snow-wind.plist"));
  EXPECT_EQ(snow[1]->getPosition(), engine::Vec2(bg.width, bg.height / 2));
  for (auto* particles : snow) {
    EXPECT_FLOAT_EQ(particles->getScale(), scale);
    EXPECT_EQ(particles->getPositionType(), ParticleSystem::PositionType::GROUPED);
  }
}

// Plant tests for character 2, whose "ball" and "skate" actions shake the scenery.
class MonkeyPlantsTest : public ActionButtonsTest {
 protected:
  // Which plants have started a wobble since the last look, by their busy flags.
  std::vector<int> movingPlants() {
    // A plant's touchReady flag is false while it wobbles. The tags are visited in ascending
    // order, and the expected lists must be written in that order too.
    std::vector<int> moving;
    for (int tag : {29, 210, 211, 212}) {
      if (!page->touchReady[tag]) moving.push_back(tag);
    }
    return moving;
  }
};

TEST_F(MonkeyPlantsTest, BallShakesTheLeftPairTwice) {
  answeredCall(2);
  clearSounds();
  press("ball");
  BaseCharacter::callback = nullptr;  // as if the animation outlasted the shakes
  // Just before the first shake; the next 0.0625 s reach 0.25 s, when both left plants move.
  stepSeconds(0.1875f);
  EXPECT_TRUE(movingPlants().empty());
  stepSeconds(0.0625f);
  EXPECT_EQ(movingPlants(), (std::vector<int>{29, 210}));
  EXPECT_EQ(timesPlayed("Monkey/plant.mp3"), 2u);
  // At 2.85 s the second shake is under way. The sound count doubles from 2 to 4, which shows a
  // new start and not one long wobble.
  stepSeconds(2.6f);
  EXPECT_EQ(movingPlants(), (std::vector<int>{29, 210}));
  EXPECT_EQ(timesPlayed("Monkey/plant.mp3"), 4u);
  stepSeconds(1);
  EXPECT_TRUE(movingPlants().empty());
}

TEST_F(MonkeyPlantsTest, SkateShakesRightLeftLeftRightAndSkipsAMovingPlant) {
  answeredCall(2);
  page->animatePlant(211, DIRECTION_LEFT);  // still moving at 0.2 s
  // Cleared after the manual wobble, so the sound of plant 211 is not in the counts below.
  clearSounds();
  press("skate");
  BaseCharacter::callback = nullptr;
  stepSeconds(0.25f);
  EXPECT_EQ(timesPlayed("Monkey/plant.mp3"), 1u);  // 212 only
  const std::pair<float, std::vector<int>> shakes[] = {
      {2.5f, {29, 210}}, {3.5f, {29, 210}}, {4.5f, {211, 212}}};
  float now = 0.25f;
  for (const auto& [at, plants] : shakes) {
    // Steps only the difference to just after the next shake: from 0.25 s to 2.5625 s is 2.3125 s.
    stepSeconds(at + 0.0625f - now);
    now = at + 0.0625f;
    EXPECT_EQ(movingPlants(), plants) << at;
  }
  // One sound from the first shake, where 211 was busy, and two from each of the three later ones:
  // 1 + 3 * 2 = 7.
  EXPECT_EQ(timesPlayed("Monkey/plant.mp3"), 7u);
}

TEST_F(MonkeyPlantsTest, EndOfTheActionCancelsTheShakesStillWaiting) {
  answeredCall(2);
  press("ball");
  // The first shake has begun by now, while the second still waits on the layer.
  stepSeconds(0.3f);
  page->clearActionsLayer();
  clearSounds();
  // Runs to 3.3 s, past the time of the second shake, so silence means that its wait was
  // cancelled.
  stepSeconds(3);
  EXPECT_EQ(timesPlayed("Monkey/plant.mp3"), 0u);
}

TEST_F(ActionButtonsTest, BallAndSkateShakeNothingForOtherCharacters) {
  answeredCall(6);
  press("ball");
  // No running action means that no shake is even waiting, so there is no need to step through the
  // whole action.
  EXPECT_EQ(page->actionLayer->getNumberOfRunningActions(), 0u);
  stepSeconds(0.6f);
  press("skate");
  EXPECT_EQ(page->actionLayer->getNumberOfRunningActions(), 0u);
}

}  // namespace
