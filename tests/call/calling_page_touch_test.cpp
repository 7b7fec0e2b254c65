/*
 * Plays touches against a running call and checks what the calling page does with them: the event
 * logged, the sound, the movement and the locks that hold off further touches. A touch is tried on
 * the background objects first, in table order, and goes on to the character when no object's box
 * contains it. touchReady holds the objects' busy flags by tag, while the character has a flag of
 * its own, characterTouchReady. Time moves in frames of 1/64 s, which is why many waits are
 * counted in frames.
 */
#include <gtest/gtest.h>

#include "call/CallFixture.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/ui/Button.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

using engine::Vec2;

class PageTouchTest : public call_testing::CallFixture {
 protected:
  // The spine's box is in the character's own coordinates, so its middle is converted to world
  // space, where touches are given.
  Vec2 characterCentre() const {
    const engine::Rect box = page->character->spine->getBoundingBox();
    return page->character->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
  }
  // A point of the Cat's background on no object and off the character.
  Vec2 emptySpot() const {
    const engine::Size size = page->characterBg->getContentSize();
    return onBackground(Vec2(0.3f * size.width, 0.97f * size.height));
  }
  std::vector<std::string> bgObjectEvents() const {
    std::vector<std::string> found;
    for (const auto& e : events()) {
      if (e.first == "CHARACTER_BG_OBJECT_TOUCHED") found.push_back(e.second);
    }
    return found;
  }
  size_t particleSystemsOnBackground() const {
    size_t count = 0;
    for (engine::Node* child : page->characterBg->getChildren()) {
      count += dynamic_cast<engine::ParticleSystemQuad*>(child) != nullptr;
    }
    return count;
  }
  // Call it after answeredCall, whose own events and sounds would otherwise get into the
  // comparisons with exact lists.
  void begin() {
    clearEvents();
    clearSounds();
  }
};

TEST_F(PageTouchTest, CatDoorSwapsAndUsesUpTouchesUntilItIsBack) {
  answeredCall(1);
  begin();
  touchDown(objectCentre(11));
  EXPECT_EQ(bgObjectEvents(), std::vector<std::string>{"bg_object&door$character&Cat"});
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"Cat/door.mp3"});
  EXPECT_FALSE(bgObject(11)->isVisible());
  EXPECT_TRUE(bgObject(12)->isVisible());

  // The hidden door keeps its box: a touch on it is used up, the character is not tried.
  stepSeconds(0.5f);
  touchDown(objectCentre(11));
  EXPECT_EQ(bgObjectEvents().size(), 1u);
  EXPECT_EQ(soundsPlayed().size(), 1u);
  // A touch that gets as far as the character clears this flag even when it misses, so true here
  // proves that the door kept the touch.
  EXPECT_TRUE(page->characterTouchReady);

  stepSeconds(0.5f);
  EXPECT_TRUE(bgObject(11)->isVisible());
  EXPECT_FALSE(bgObject(12)->isVisible());
  touchDown(objectCentre(11));
  EXPECT_EQ(bgObjectEvents().size(), 2u);
}

// Every touchable object: its event, its sound, how long it stays busy, and that it comes back
// to rest with its partner.
TEST_F(PageTouchTest, EveryObjectReactsWithItsSoundAndComesBackToRest) {
  struct Case {
    int id;
    int tag;
    const char* name;
    const char* sound;
    // Seconds from the touch until touchReady is true again. For the Cat's flower the sum is about
    // 0.6 * 2.978, or 1.787 s.
    float busy;
    int partner;
    float yInBox = 0.5f;  // where in its box it is touched, clear of earlier objects
  };
  const Case cases[] = {
      {1, 13, "picture", "Cat/picture.mp3", 1.2f, -1},
      {1, 15, "table_1", "Cat/table.mp3", 0.6f, -1},
      {1, 17, "table_2", "Cat/table.mp3", 0.6f, -1},
      {1, 20, "flower", "", 0.6f * (1 + 1.0225f / 1.03f + 1.015f / 1.03f), -1},
      {3, 310, "small_barrel", "Pirate/small_barrel.mp3", 0.8f, 39},
      {3, 38, "big_barrel", "Pirate/big_barrel.mp3", 0.8f, 37},
      {3, 313, "chest", "Pirate/chest.mp3", 1.5f, -1},
      {4, 410, "flower_1", "Cow/flower_1.mp3", 1.2f, 49},
      {4, 412, "flower_2", "Cow/flower_2.mp3", 1.2f, 411},
      {4, 414, "flower_3", "Cow/flower_3.mp3", 1.2f, 413},
      {4, 416, "flower_4", "Cow/flower_4.mp3", 1.2f, 415},
      {5, 512, "small_mashroom", "Fairy/mashroom.mp3", 1.2f, 511},
      {5, 514, "big_mashroom", "Fairy/mashroom.mp3", 1.2f, 513},
      {5, 58, "flower_1", "Fairy/flower_1.mp3", 1.2f, 57},
      {5, 510, "flower_2", "Fairy/flower_2.mp3", 1.2f, 59, 0.95f},
      {6, 614, "ball", "Frog/ball_2.mp3", 1.8f, 613},
      {6, 612, "red_shell", "Frog/shell_red.mp3", 1.2f, 611},
      {6, 610, "pink_shell", "Frog/shell_pink.mp3", 1.8f, 69},
      {6, 68, "umbrella", "Frog/umbrella.mp3", 3.0f, 67},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answeredCall(c.id);
    engine::Node* object = bgObject(c.tag);
    const Vec2 rest = object->getPosition();
    engine::Node* partner = c.partner >= 0 ? bgObject(c.partner) : nullptr;
    const Vec2 partnerRest = partner ? partner->getPosition() : Vec2();
    begin();
    const engine::Rect box = object->getBoundingBox();
    // The box is in background coordinates. With the default of 0.5 the touch falls on the middle
    // of its height, with 0.95 close to the top.
    touchDown(onBackground(Vec2(box.getMidX(), box.getMinY() + c.yInBox * box.size.height)));
    ASSERT_EQ(bgObjectEvents().size(), 1u);
    EXPECT_NE(bgObjectEvents()[0].find(std::string("bg_object&") + c.name + "$"),
              std::string::npos);
    if (*c.sound) {
      EXPECT_EQ(soundsPlayed(), std::vector<std::string>{c.sound});
    }
    EXPECT_FALSE(page->touchReady[c.tag]);

    // Brackets the end of the busy time by frames. For 1.2 s, 76.8 is cut to 76, so after 75
    // frames (1.172 s) the object must still be busy, and after 78 frames (1.219 s) it must be
    // ready.
    stepFrames(static_cast<int>(c.busy * 64) - 1);
    EXPECT_FALSE(page->touchReady[c.tag]);
    stepFrames(3);
    EXPECT_TRUE(page->touchReady[c.tag]);
    EXPECT_NEAR(object->getPositionX(), rest.x, 0.01f);
    EXPECT_NEAR(object->getPositionY(), rest.y, 0.01f);
    EXPECT_NEAR(object->getRotation(), 0, 0.001f);
    EXPECT_TRUE(object->isVisible());
    if (partner) {
      EXPECT_NEAR(partner->getScale(), 1, 0.0001f);
      EXPECT_NEAR(partner->getPositionX(), partnerRest.x, 0.01f);
    }
    director()->popScene();
    stepFrames(1);
  }
}

TEST_F(PageTouchTest, CatFlowerSoundsAQuarterSecondLater) {
  answeredCall(1);
  begin();
  touchDown(objectCentre(20));
  EXPECT_TRUE(soundsPlayed().empty());
  // 15 frames are 0.234 s and the 16th brings it to exactly 0.25 s, so a sound that comes one
  // frame early or late fails.
  stepFrames(15);
  EXPECT_TRUE(soundsPlayed().empty());
  stepFrames(1);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"Cat/flower.mp3"});
}

TEST_F(PageTouchTest, BarrelHopsTurnsAndSquashesItsPartner) {
  answeredCall(3);
  engine::Node* barrel = bgObject(310);
  const Vec2 rest = barrel->getPosition();
  const float height = barrel->getBoundingBox().size.height;
  touchDown(objectCentre(310));
  stepFrames(13);  // 0.2 s: the top of the first bounce
  // 13 frames are 0.203 s, slightly past the peak, hence the tolerances. The hop is a tenth of the
  // barrel's height, while the partner is squashed to 0.9.
  EXPECT_NEAR(barrel->getPositionY(), rest.y + 0.1f * height, 0.5f);
  EXPECT_NEAR(barrel->getRotation(), 5, 0.3f);
  EXPECT_NEAR(bgObject(39)->getScale(), 0.9f, 0.01f);
  stepFrames(13);  // 0.4 s: landed
  EXPECT_NEAR(barrel->getPositionY(), rest.y, 0.5f);
  EXPECT_NEAR(barrel->getRotation(), 0, 0.3f);
  stepFrames(13);  // 0.6 s: the lower second bounce
  // The second bounce has half the height and half the squash of the first, and the barrel tilts
  // the other way.
  EXPECT_NEAR(barrel->getPositionY(), rest.y + 0.05f * height, 0.5f);
  EXPECT_NEAR(barrel->getRotation(), -5, 0.3f);
  EXPECT_NEAR(bgObject(39)->getScale(), 0.95f, 0.01f);
}

TEST_F(PageTouchTest, PinkShellRollsAwayWithItsPartnerAndUmbrellaSways) {
  answeredCall(6);
  engine::Node* shell = bgObject(610);
  engine::Node* partner = bgObject(69);
  const Vec2 rest = shell->getPosition(), partnerRest = partner->getPosition();
  const float width = shell->getBoundingBox().size.width;
  touchDown(objectCentre(610));
  // Touched in the same moment as the shell: the two objects have separate busy flags, so both
  // touches are logged and both movements run side by side.
  touchDown(objectCentre(68));
  EXPECT_EQ(bgObjectEvents().size(), 2u);
  stepSeconds(0.9f);  // 58 frames: just past the end of the first half
  // 58 frames are 0.90625 s, so the way back has already run for 0.00625 s. The values below start
  // from the far point and add that share of the return: the shell's rotation is -190 + 190 *
  // 0.00694, about -188.7.
  const float past = 58.0f / 64 - 0.9f;
  EXPECT_NEAR(shell->getPositionX(), rest.x - width + width * past / 0.9f, 0.01f);
  EXPECT_NEAR(shell->getRotation(), -190 + 190 * past / 0.9f, 0.01f);
  EXPECT_NEAR(partner->getPositionX(), partnerRest.x - width + width * past / 0.9f, 0.01f);
  EXPECT_FLOAT_EQ(partner->getRotation(), 0);
  EXPECT_NEAR(bgObject(68)->getRotation(), -15 + 15 * past / 0.9f, 0.01f);
  EXPECT_NEAR(bgObject(67)->getScale(), 0.9f + 0.1f * past / 0.9f, 0.001f);
}

TEST_F(PageTouchTest, PirateChestOpensWithABurstThatGoesWhenFinished) {
  answeredCall(3);
  begin();
  touchDown(objectCentre(313));
  ASSERT_EQ(particleSystemsOnBackground(), 1u);
  // The last child is just a starting value; the loop replaces it with the one particle system
  // asserted above.
  engine::Node* burst = page->characterBg->getChildren().back();
  for (engine::Node* child : page->characterBg->getChildren()) {
    if (dynamic_cast<engine::ParticleSystemQuad*>(child)) burst = child;
  }
  EXPECT_EQ(burst->getLocalZOrder(), 100);
  EXPECT_EQ(burst->getPosition(), bgObject(313)->getPosition());
  EXPECT_TRUE(static_cast<engine::ParticleSystemQuad*>(burst)->isAutoRemoveOnFinish());
  EXPECT_EQ(static_cast<engine::ParticleSystemQuad*>(burst)->getPositionType(),
            engine::ParticleSystem::PositionType::GROUPED);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"Pirate/chest.mp3"});
  // The swap is checked after a frame here, while the door's shows directly after the touch.
  stepFrames(1);
  EXPECT_FALSE(bgObject(313)->isVisible());
  EXPECT_TRUE(bgObject(312)->isVisible());

  // The lower box counts as the chest and shares its busy flag.
  const engine::Rect lower = bgObject(314)->getBoundingBox();
  const Vec2 lowerPoint = onBackground(Vec2(lower.getMidX(), lower.getMinY() + 2));
  touchDown(lowerPoint);
  EXPECT_EQ(bgObjectEvents().size(), 1u);
  // Together with the frame stepped above, this passes the chest's 1.5 s of busy time, after which
  // the lower box takes touches again.
  stepSeconds(1.5f);
  EXPECT_TRUE(bgObject(313)->isVisible());
  EXPECT_FALSE(bgObject(312)->isVisible());
  touchDown(lowerPoint);
  EXPECT_EQ(bgObjectEvents().size(), 2u);
  EXPECT_GE(secondsUntil([&] { return particleSystemsOnBackground() == 0; }, 10), 0);
}

TEST_F(PageTouchTest, OverlappingObjectsGoToTheFirstInTheTableAlsoWhenBusy) {
  answeredCall(5);
  const engine::Rect mushroom = bgObject(512)->getBoundingBox();
  const engine::Rect flower = bgObject(58)->getBoundingBox();
  // The centre of the shared area: on each axis, the larger of the two minimums and the smaller of
  // the two maximums are averaged. Spans of 0 to 10 and 6 to 20 share 6 to 10, which gives 8.
  const Vec2 overlap((std::max(mushroom.getMinX(), flower.getMinX()) +
                      std::min(mushroom.getMaxX(), flower.getMaxX())) /
                         2,
                     (std::max(mushroom.getMinY(), flower.getMinY()) +
                      std::min(mushroom.getMaxY(), flower.getMaxY())) /
                         2);
  // Without a shared area the average would fall into the gap between the boxes, and the touches
  // would prove nothing about their order.
  ASSERT_TRUE(mushroom.containsPoint(overlap) && flower.containsPoint(overlap));
  begin();
  touchDown(onBackground(overlap));
  touchDown(onBackground(overlap));
  ASSERT_EQ(bgObjectEvents().size(), 1u);
  EXPECT_NE(bgObjectEvents()[0].find("small_mashroom"), std::string::npos);
  // Still ready, so the second touch was not handed on from the busy mushroom to the flower behind
  // it.
  EXPECT_TRUE(page->touchReady[58]);
}

TEST_F(PageTouchTest, MonkeyPlantTouchesAreAlwaysLoggedButMoveOnceAtATime) {
  answeredCall(2);
  begin();
  touchDown(objectCentre(210));
  // Well inside the plant's wobble of just under a second, so the second touch finds it busy: the
  // event is logged again, but the sound does not restart.
  stepSeconds(0.3f);
  touchDown(objectCentre(210));
  EXPECT_EQ(bgObjectEvents(), (std::vector<std::string>{"bg_object&plant1$character&Monkey",
                                                        "bg_object&plant1$character&Monkey"}));
  EXPECT_EQ(timesPlayed("Monkey/plant.mp3"), 1u);
  touchDown(objectCentre(212));
  EXPECT_NE(bgObjectEvents().back().find("plant4"), std::string::npos);
}

TEST_F(PageTouchTest, CharacterLaughsAndIsLockedForTwoSeconds) {
  answeredCall(1);
  stepSeconds(1);
  begin();
  touchDown(characterCentre());
  EXPECT_EQ(page->character->currentAnimation.type, ANIM_LAUGH);
  EXPECT_EQ(
      events(),
      (std::vector<std::pair<std::string, std::string>>{{"CHARACTER_TOUCHED", "character&Cat"}}));
  EXPECT_FALSE(BaseCharacter::callback);
  EXPECT_FALSE(page->characterTouchReady);

  // Half way through the lock. The refused touch must not lengthen it: the flag is back two
  // seconds after the first touch.
  stepSeconds(1);
  touchDown(characterCentre());
  EXPECT_EQ(eventCount("CHARACTER_TOUCHED"), 1u);
  stepSeconds(1);
  EXPECT_TRUE(page->characterTouchReady);
  touchDown(characterCentre());
  EXPECT_EQ(eventCount("CHARACTER_TOUCHED"), 2u);
}

TEST_F(PageTouchTest, AMissLocksTheCharacterToo) {
  answeredCall(1);
  stepSeconds(1);
  begin();
  touchDown(emptySpot());
  EXPECT_TRUE(events().empty());
  EXPECT_FALSE(page->characterTouchReady);
  stepSeconds(1.5f);
  touchDown(characterCentre());
  EXPECT_EQ(eventCount("CHARACTER_TOUCHED"), 0u);
}

TEST_F(PageTouchTest, TouchingTheCharacterInterruptsAnAction) {
  answeredCall(1);
  stepSeconds(1);
  for (size_t i = 1; i < page->buttons.size(); ++i) {
    // The list of buttons has one entry ahead of the action buttons, so button i belongs to action
    // i - 1.
    if (page->actions[i - 1].actionName == "dance") tapNode(page->buttons[i]);
  }
  // Shows that the dance really put its nodes on the layer; otherwise the empty layer below would
  // prove nothing.
  ASSERT_EQ(page->actionLayer->getChildrenCount(), 2u);
  touchDown(characterCentre());
  EXPECT_EQ(page->actionLayer->getChildrenCount(), 0u);
  EXPECT_EQ(page->actionLayer->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(page->character->currentAnimation.type, ANIM_LAUGH);
}

// The field starts true, so the character takes touches as soon as the controls are on, before
// the step at T + 1.2 that would allow it.
TEST_F(PageTouchTest, CharacterTakesTouchesFromTheStartOfTheConversation) {
  // The Cat has no sun or clouds to draw for, so the one scripted draw sets the time to the
  // answer: 0 stands for 2 s. The further 0.75 s below is enough for the touch listener to exist.
  scriptDraws({0});
  startCall(1, CALL_FROM_DIALER);
  EXPECT_TRUE(page->characterTouchReady);
  stepSeconds(2 + 0.75f);
  ASSERT_NE(page->touchListener, nullptr);
  touchDown(characterCentre());
  EXPECT_EQ(eventCount("CHARACTER_TOUCHED"), 1u);
}

}  // namespace
