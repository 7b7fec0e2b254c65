/*
 * Tests the contacts page, pushed over an empty scene: its layout, the portraits' random moves,
 * the greeting that leads to a call, the press lock, the back button and the switching of the
 * controls. Taps and stepped frames drive the page, and the results are read from its members, the
 * recorded sounds and events, and the director's scene stack. The random moves are made
 * predictable by feeding the engine's random source from a list.
 */
#include <gtest/gtest.h>

#include "call/CallingPageScene.h"

#include <cmath>

#include "PhoneFixture.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "phone/Battery.h"
#include "phone/MainScene.h"
#include "phone/StatusBar.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

class MainSceneTest : public phone_testing::PhoneFixture {
 protected:
  MainScene* runPage() {
    // The page sits over a home screen, as the call button pushes it.
    runEmptyScene();
    MainScene* page = MainScene::createScene();
    director()->pushScene(page);
    stepFrames(1);
    // The sounds, events and logs are cleared after this wait, so a test sees what it causes
    // itself and nothing from the page's entry.
    stepSeconds(0.5f);  // faded in
    clearSounds();
    clearEvents();
    logs.clear();
    return page;
  }
  // displayOrder and the front of buttons run in parallel, so one index serves both; the extra
  // last button is the back button. Gives null for an id that is not on the page.
  engine::ui::Button* portraitOf(MainScene* page, int characterId) {
    for (size_t i = 0; i < page->displayOrder.size(); ++i) {
      if (page->displayOrder[i] == characterId) return page->buttons[i];
    }
    return nullptr;
  }
};

TEST_F(MainSceneTest, SixPortraitsStandInTwoColumnsAndThreeRows) {
  MainScene* page = runPage();
  ASSERT_EQ(page->characterNodes.size(), 6u);
  ASSERT_EQ(page->buttons.size(), 7u);
  EXPECT_EQ(page->buttons.back(), page->backButton);
  const int expectedIds[] = {4, 1, 5, 3, 2, 6};
  engine::Node* background = page->characterNodes[0]->getParent();
  const float bw = background->getContentSize().width;
  const float bh = background->getContentSize().height;
  for (size_t i = 0; i < 6; ++i) {
    engine::Node* holder = page->characterNodes[i];
    EXPECT_EQ(holder->getTag(), expectedIds[i]);
    EXPECT_NE(holder->getChildByName("spine"), nullptr);
    EXPECT_EQ(page->buttons[i]->getPosition(), holder->getPosition());
    // Even slots stand on the left and odd ones mirror them on the right. The integer division i /
    // 2 gives rows 0, 1 and 2, hence offsets of +0.348, 0 and -0.348 of the background's width
    // from its middle.
    const float x = i % 2 == 0 ? 0.316f * bw : bw - 0.316f * bw;
    const float y = bh / 2 + 0.348f * bw * (1.0f - static_cast<float>(i / 2));
    EXPECT_FLOAT_EQ(holder->getPositionX(), x) << i;
    EXPECT_FLOAT_EQ(holder->getPositionY(), y) << i;
  }
  // The page covers the screen below the bar.
  EXPECT_GE(background->getBoundingBox().size.width, kDesignWidth - 0.5f);
  EXPECT_FLOAT_EQ(background->getPositionY(),
                  kDesignHeight / 2 - page->statusBar->getBoundingBox().size.height / 2);
  EXPECT_FALSE(page->fadeLayer->isVisible());
  EXPECT_NE(page->statusBar->battery, nullptr);
  EXPECT_NE(page->statusBar->timeStatus, nullptr);
  EXPECT_EQ(page->statusBar->flagStatus, nullptr);
}

// Each second one draw picks a portrait and, unless it is busy, a second draw picks its move:
// the portrait's skeleton plays that move once and then idles, looping.
TEST_F(MainSceneTest, ARandomPortraitPlaysARandomMoveThenIdlesAndIsLeftAloneWhileBusy) {
  MainScene* page = runPage();
  const std::vector<uint32_t> draws = {
      9,  2,   // portrait 9 % 6 = 3 plays Move_3
      3,       // a second later it is picked again: busy, no move is drawn
      15,      // and again
      3,  7};  // 3 s after its move it is free: Move_2 (7 % 3 = 1)
  size_t next = 0;
  // `next` counts the draws used so far, which lets the test wait for a given draw. Once the list
  // is used up the source yields 0.
  engine::setArc4randomSource([&] { return next < draws.size() ? draws[next++] : 0u; });
  auto track = [&](size_t slot) {
    auto* spine = dynamic_cast<skeleton::SkeletonAnimation*>(
        page->characterNodes[slot]->getChildByName(page->skeletonName));
    return spine ? spine->getCurrent(1) : nullptr;
  };
  auto stepUntilDrawn = [&](size_t count) {
    // The limit of 200 frames stops the wait if the page makes no more draws. A failed ASSERT in
    // here leaves the lambda and not the test.
    for (int frames = 0; next < count && frames < 200; ++frames)
      stepFrames(1);
    ASSERT_EQ(next, count);
  };

  stepUntilDrawn(2);
  ASSERT_NE(track(3), nullptr);
  EXPECT_EQ(track(3)->getAnimationName(), "Move_3");
  EXPECT_FALSE(track(3)->getLoop());
  ASSERT_NE(track(3)->getNext(), nullptr);
  EXPECT_EQ(track(3)->getNext()->getAnimationName(), "Idle");
  EXPECT_TRUE(track(3)->getNext()->getLoop());
  for (size_t slot : {0u, 1u, 2u, 4u, 5u})
    EXPECT_EQ(track(slot)->getAnimationName(), "Idle") << slot;

  stepUntilDrawn(3);
  stepUntilDrawn(4);
  // Half a second is shorter than the pause between picks, so a draw seen now would have been a
  // move for the busy portrait.
  stepSeconds(0.5f);
  EXPECT_EQ(next, 4u);  // the busy picks drew no move

  stepUntilDrawn(6);
  EXPECT_EQ(track(3)->getAnimationName(), "Move_2");
  // The list is used up, so the draw is 0 and picks the first move.
  EXPECT_EQ(MainScene::getRandomMoveAnimation(), "Move_1");
}

TEST_F(MainSceneTest, ATapGreetsFadesAndCallsTwoSecondsLater) {
  MainScene* page = runPage();
  tapNode(portraitOf(page, 1));  // the Cat greets after 0.3 s
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"click.mp3"});
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0],
            std::make_pair(std::string("CHARACTER_ITEM_PRESSED"), std::string("character&cat")));
  EXPECT_TRUE(logs.contains("char tag 1, file name Cat/Surprise_1.mp3"));
  for (auto* button : page->buttons)
    EXPECT_FALSE(button->isEnabled());
  EXPECT_FALSE(page->statusBar->battery->button->isEnabled());
  // Counted from the tap: the greeting at 0.3 s, the fade still clear at 1.25 s and fully opaque
  // at 1.85 s, and the call page pushed by 2.1 s.
  stepSeconds(0.3f);
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"click.mp3", "Cat/Surprise_1.mp3"}));
  stepSeconds(0.95f);
  EXPECT_EQ(page->fadeLayer->getOpacity(), 0);
  stepSeconds(0.6f);
  EXPECT_EQ(page->fadeLayer->getOpacity(), 255);
  const size_t before = sceneCount();
  stepSeconds(0.25f);
  // Pushed without a transition: the Cat's page for a call from the contacts page.
  ASSERT_EQ(sceneCount(), before + 1);
  ASSERT_EQ(runningScene()->getChildrenCount(), 1u);
  auto* call = dynamic_cast<CallingPageScene*>(runningScene()->getChildren()[0]);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->characterId, 1);
  EXPECT_EQ(call->callSource, CALL_FROM_CONTACTS);
}

TEST_F(MainSceneTest, OtherGreetingsSoundAtOnce) {
  MainScene* page = runPage();
  tapNode(portraitOf(page, 6));
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"click.mp3"}));
  // Even without a delay the greeting starts on the next frame and not inside the tap.
  stepFrames(1);
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"click.mp3", "Frog/Happy_1 (2).mp3"}));
}

TEST_F(MainSceneTest, OnlyThePortraitPressedFirstActsAndACancelledPressFreesTheOthers) {
  MainScene* page = runPage();
  const engine::Vec2 cow = centreOf(portraitOf(page, 4));
  const engine::Vec2 cat = centreOf(portraitOf(page, 1));
  // The first press stores the cow's id as a lock, so the cat's complete tap is ignored while that
  // finger is down.
  touchBegan(1, cow);
  touchBegan(2, cat);
  touchEnded(2, cat);
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(page->pressedCharacterId, 4);
  // The cow's finger slides off and lifts: no call, and the lock is released.
  touchMoved(1, engine::Vec2(5, 5));
  touchEnded(1, engine::Vec2(5, 5));
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(page->pressedCharacterId, -1);
  tapNode(portraitOf(page, 1));
  EXPECT_EQ(events().size(), 1u);
}

TEST_F(MainSceneTest, BackButtonPopsAtOnce) {
  MainScene* page = runPage();
  ASSERT_EQ(sceneCount(), 2u);
  tapNode(page->backButton);
  EXPECT_EQ(eventNames(), std::vector<std::string>{"BACK_BUTTON_PRESSED"});
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"contact_button.mp3"});
  EXPECT_FALSE(page->backButton->isEnabled());
  // The pop takes effect with the next frame, so the scene count is read after it.
  stepFrames(1);
  EXPECT_EQ(sceneCount(), 1u);
}

TEST_F(MainSceneTest, ControlsSwitchTogetherAndTheListenerClaimsNothing) {
  MainScene* page = runPage();
  auto* dispatcher = director()->getEventDispatcher();
  EXPECT_TRUE(dispatcher->hasEventListenersForTarget(page));
  page->setControlsEnabled(false);
  EXPECT_FALSE(dispatcher->hasEventListenersForTarget(page));
  // The buttons keep their normal look while they are disabled.
  for (auto* b : page->buttons)
    EXPECT_TRUE(b->isBright());
  // Enabling twice in a row must leave the page with its listener.
  page->setControlsEnabled(true);
  page->setControlsEnabled(true);
  EXPECT_TRUE(dispatcher->hasEventListenersForTarget(page));
  // Returning false leaves the touch unclaimed, so it stays free for other listeners.
  EXPECT_FALSE(page->onTouchBegan(nullptr, nullptr));
}

TEST_F(MainSceneTest, AngleFromNorthRunsClockwise) {
  const engine::Vec2 o(0, 0);
  // The result is 360 minus the counterclockwise angle from the positive x axis: (0, 1) lies at 90
  // and gives 270. The axis itself gives 360 and not 0.
  EXPECT_FLOAT_EQ(AngleFromNorth(o, engine::Vec2(1, 0)), 360);
  EXPECT_FLOAT_EQ(AngleFromNorth(o, engine::Vec2(0, 1)), 270);
  EXPECT_FLOAT_EQ(AngleFromNorth(o, engine::Vec2(-1, 0)), 180);
  EXPECT_FLOAT_EQ(AngleFromNorth(o, engine::Vec2(0, -1)), 90);
}

}  // namespace
