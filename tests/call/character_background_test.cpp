/*
 * Builds the characters' backgrounds through startCall and compares them with their tables: order,
 * places, anchors and visibility at the start, then movement over time. Expected places are
 * percentages of the background's live size, so one helper serves different screens. The sky's
 * timing depends on random draws, which one test scripts in the order the page takes them. Where a
 * test makes several calls, popScene and one frame separate them, and nodes have to be fetched
 * anew from each call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "call/CallFixture.h"
#include "call/CharacterBgTable.h"
#include "engine/scene/Director.h"

namespace {

using engine::Application;
using engine::Vec2;

class CharacterBackgroundTest : public call_testing::CallFixture {
 protected:
  // Where a row with these percentages lands on the background.
  Vec2 at(float xPercent, float yPercent) const {
    // On a background 1000 wide, 22 percent gives x = 220 and 103 percent gives 1030; values below
    // 0 or above 100 lie outside it.
    const engine::Size size = page->characterBg->getContentSize();
    return Vec2(size.width * xPercent / 100, size.height * yPercent / 100);
  }
  void expectAt(int tag, float xPercent, float yPercent) const {
    // On failure this leaves just the helper: the null object is not used, and the checks after
    // the call still run.
    ASSERT_NE(bgObject(tag), nullptr) << tag;
    const Vec2 expected = at(xPercent, yPercent);
    EXPECT_NEAR(bgObject(tag)->getPositionX(), expected.x, 0.01f) << tag;
    EXPECT_NEAR(bgObject(tag)->getPositionY(), expected.y, 0.01f) << tag;
  }
  std::vector<int> animatedTags() const {
    std::vector<int> tags;
    for (engine::Node* child : page->characterBg->getChildren()) {
      if (child->getTag() != engine::Node::INVALID_TAG && child->getNumberOfRunningActions() > 0) {
        tags.push_back(child->getTag());
      }
    }
    return tags;
  }
};

TEST_F(CharacterBackgroundTest, EveryCharacterGetsItsRowsInOrderWithTheBottomLineLast) {
  struct Case {
    int id;
    std::vector<int> tags;
    std::vector<int> hidden;
    std::vector<int> moving;  // sun, clouds, water
  };
  const Case cases[] = {
      {1, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {12, 16, 18}, {}},
      {2, {21, 22, 23, 24, 25, 26, 27, 28, 29, 210, 211, 212}, {}, {21, 22, 23, 24}},
      {3,
       {31, 32, 33, 34, 35, 36, 37, 38, 39, 310, 311, 312, 313, 314},
       {312},
       {31, 32, 33, 34, 35}},
      {4,
       {41, 42, 43, 44, 45, 46, 47, 48, 49, 410, 411, 412, 413, 414, 415, 416},
       {},
       {41, 42, 43, 44}},
      {5, {51, 52, 53, 54, 55, 56, 57, 58, 59, 510, 511, 512, 513, 514}, {}, {51, 52, 53, 54}},
      {6, {61, 62, 63, 64, 65, 66, 67, 68, 69, 610, 611, 612, 613, 614}, {}, {61, 62, 63, 64, 65}},
  };
  for (const Case& c : cases) {
    startCall(c.id, CALL_FROM_DIALER);
    const auto& children = page->characterBg->getChildren();
    ASSERT_EQ(children.size(), c.tags.size() + 2) << c.id;
    for (size_t i = 0; i < c.tags.size(); ++i) {
      EXPECT_EQ(children[i]->getTag(), c.tags[i]) << c.id;
      EXPECT_EQ(children[i]->getLocalZOrder(), 0);
      const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), c.tags[i]) != c.hidden.end();
      EXPECT_EQ(children[i]->isVisible(), !hidden) << c.tags[i];
      EXPECT_TRUE(page->touchReady.at(c.tags[i])) << c.tags[i];
    }
    engine::Node* line = children[c.tags.size()];
    EXPECT_FLOAT_EQ(line->getPositionX(), page->characterBg->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(line->getBoundingBox().getMinY(), 0);
    EXPECT_EQ(children.back(), page->character);
    EXPECT_EQ(animatedTags(), c.moving) << c.id;
    director()->popScene();
    stepFrames(1);
  }
  // Ids 0 and 9, outside 1 to 6, get the Frog's table. Addresses are compared, so it must be the
  // same object and not an equal copy.
  EXPECT_EQ(&characterBgTable(9), &characterBgTable(6));
  EXPECT_EQ(&characterBgTable(0), &characterBgTable(6));
}

TEST_F(CharacterBackgroundTest, PlacesAnchorsAndTheRaisedSkyOnLayoutIphone) {
  // The phone fixture's 1080 x 1920 screen is LAYOUT_IPHONE: the sky stands higher.
  startCall(2, CALL_FROM_DIALER);
  expectAt(21, 22, 80);
  expectAt(24, 103, 81);
  expectAt(27, 37.6f, 88.8f);
  expectAt(25, 17, 49);
  expectAt(29, -11.6f, -7);
  expectAt(211, 110.5f, -10.1f);
  EXPECT_EQ(bgObject(29)->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(bgObject(210)->getAnchorPoint(), Vec2(0, 0));
  // With the anchor in the bottom right corner, 110.5 percent places the plant's right edge; tags
  // 29 and 210 are placed by their left edge instead.
  EXPECT_EQ(bgObject(211)->getAnchorPoint(), Vec2(1, 0));
  EXPECT_EQ(bgObject(212)->getAnchorPoint(), Vec2(1, 0));
  EXPECT_EQ(bgObject(25)->getAnchorPoint(), Vec2(0.5f, 0.5f));
  director()->popScene();
  stepFrames(1);

  startCall(1, CALL_FROM_DIALER);
  expectAt(13, 50, 78);
  expectAt(11, 5, 45.5f);
  director()->popScene();
  stepFrames(1);

  startCall(6, CALL_FROM_DIALER);
  expectAt(61, 15, 83);
  expectAt(68, 21, 33.5f);
  // The umbrella turns about its anchor when it sways, so this point on its lower edge, 62 percent
  // across, stays in place.
  EXPECT_EQ(bgObject(68)->getAnchorPoint(), Vec2(0.62f, 0));
}

TEST_F(CharacterBackgroundTest, OtherLayoutsKeepTheTablesHeights) {
  for (auto platform : {Application::Platform::OS_LINUX, Application::Platform::OS_IPAD}) {
    useScreen(1080, 1600, platform);
    startCall(2, CALL_FROM_DIALER);
    // Row 21 stands at 75 here and at 80 on LAYOUT_IPHONE, row 27 at 76.8 against 88.8, so the
    // raise differs from row to row. Row 25 is at 49 on both.
    expectAt(21, 22, 75);
    expectAt(27, 37.6f, 76.8f);
    expectAt(28, 75.7f, 81.5f);
    expectAt(25, 17, 49);
    director()->popScene();
    stepFrames(1);
    startCall(1, CALL_FROM_DIALER);
    expectAt(13, 50, 72);
    director()->popScene();
    stepFrames(1);
  }
}

TEST_F(CharacterBackgroundTest, SunCloudsAndAnswerDrawInThatOrder) {
  // Sun 0.6 s; cloud 1: 1 s then 2 s; cloud 2: 2 s then 1 s; cloud 3: 1 s, 1 s; answer 5 s.
  scriptDraws({2, 0, 1, 1, 0, 0, 0, 3});
  startCall(6, CALL_FROM_DIALER);
  // One draw for the sun, two for each of the three clouds and one for the answer: 1 + 6 + 1 = 8.
  // In another order the numbers would reach the wrong animation.
  EXPECT_EQ(drawsTaken(), 8);
  engine::Node* sun = bgObject(61);
  engine::Node* cloud1 = bgObject(62);
  engine::Node* cloud2 = bgObject(63);
  const float x1 = cloud1->getPositionX(), x2 = cloud2->getPositionX();
  const float d = static_cast<float>(page->characterBg->getContentSize().width * 0.045);

  stepSeconds(4);
  EXPECT_FLOAT_EQ(sun->getRotation(), -45);
  // The sun has already turned while the background is still hidden, so the animations start with
  // the call and not with the answer.
  EXPECT_FALSE(page->characterBg->isVisible());
  stepSeconds(1);
  EXPECT_TRUE(page->characterBg->isVisible());
  stepSeconds(2);  // 7 s
  // Cloud 1 waits 1 s and drifts for 6 s, which ends at 7 s. Cloud 2 waits 2 s, so its drift to
  // the other side is still under way and ends at 8 s.
  EXPECT_FLOAT_EQ(cloud1->getPositionX(), x1 + d);
  EXPECT_LT(cloud2->getPositionX(), x2);
  stepSeconds(1);  // 8 s
  EXPECT_FLOAT_EQ(sun->getRotation(), 0);
  EXPECT_FLOAT_EQ(cloud2->getPositionX(), x2 - d);
  stepSeconds(1);  // 9 s: cloud 1 waits its 2 s before drifting back
  EXPECT_FLOAT_EQ(cloud1->getPositionX(), x1 + d);
  stepSeconds(3.5f);  // 12.5 s: the sun is still pausing 0.6 s after its return at 8 s
  EXPECT_GT(sun->getRotation(), -45);
  stepSeconds(0.125f);
  // 9 + 3.5 + 0.125 + 2.375 = 15 s: cloud 1 set off again at 9 s and needs 6 s for the way back.
  stepSeconds(6 - 3.625f);  // 15 s
  EXPECT_NEAR(cloud1->getPositionX(), x1, 0.001f);
}

TEST_F(CharacterBackgroundTest, WaterBobsWithItsOwnEasing) {
  struct Case {
    int id;
    int tag;
    float upQuarter;    // share of the rise after 0.75 s
    float downQuarter;  // share of the fall 0.75 s into the way down
  };
  // Shares of the way at half time under sine easing: about 0.293 when easing in and 0.707 when
  // easing out. Each way takes 1.5 s, so 0.75 s is its middle. The Pirate's water eases out on the
  // way down, the Frog's eases in both ways.
  const float in = 1 - std::cos(static_cast<float>(M_PI) / 4);
  const float out = std::sin(static_cast<float>(M_PI) / 4);
  for (const Case& c : {Case{3, 35, in, out}, Case{6, 65, in, in}}) {
    startCall(c.id, CALL_FROM_DIALER);
    engine::Node* water = bgObject(c.tag);
    const float y = water->getPositionY();
    const float d = static_cast<float>(water->getBoundingBox().size.height * 0.05);
    stepSeconds(0.75f);
    EXPECT_NEAR(water->getPositionY(), y + c.upQuarter * d, 0.01f) << c.id;
    stepSeconds(0.75f);
    EXPECT_NEAR(water->getPositionY(), y + d, 0.001f);
    stepSeconds(0.75f);
    EXPECT_NEAR(water->getPositionY(), y + d - c.downQuarter * d, 0.01f) << c.id;
    stepSeconds(0.75f);
    EXPECT_NEAR(water->getPositionY(), y, 0.001f);
    director()->popScene();
    stepFrames(1);
  }
}

TEST_F(CharacterBackgroundTest, PlantWobblesOnceAtATimeWithItsSound) {
  startCall(2, CALL_FROM_DIALER);
  engine::Node* plant = bgObject(210);
  clearSounds();
  page->animatePlant(210, DIRECTION_RIGHT);
  page->animatePlant(211, DIRECTION_LEFT);
  EXPECT_EQ(timesPlayed("Monkey/plant.mp3"), 2u);
  stepFrames(10);  // 0.156 s of the first 0.16 s turn
  EXPECT_NEAR(plant->getRotation(), 10 * 0.15625f / 0.16f, 0.01f);
  EXPECT_NEAR(bgObject(211)->getRotation(), -10 * 0.15625f / 0.16f, 0.01f);
  page->animatePlant(210, DIRECTION_RIGHT);
  EXPECT_EQ(timesPlayed("Monkey/plant.mp3"), 2u);
  // 61 frames in all since the start, 0.953 s; the wobble ends between this frame and the next.
  stepFrames(51);  // 0.953 s
  EXPECT_FALSE(page->touchReady[210]);
  stepFrames(1);  // 0.969 s
  EXPECT_TRUE(page->touchReady[210]);
  EXPECT_NEAR(plant->getRotation(), 0, 0.001f);
  page->animatePlant(210, DIRECTION_RIGHT);
  EXPECT_EQ(timesPlayed("Monkey/plant.mp3"), 3u);
  // A tag without an object stays busy and silent.
  page->animatePlant(4242, DIRECTION_LEFT);
  EXPECT_EQ(timesPlayed("Monkey/plant.mp3"), 3u);
}

}  // namespace
