/*
 * Follows a call in time, from the ring through the answer and the conversation to the return to
 * the home screen, and then tries the ways of cutting it short. The delay before the answer comes
 * from a scripted random draw, so each step can be checked against the clock; without a script the
 * draw is 0 and the answer comes after 2 s. Ending the call takes 0.8 s: the call is counted at
 * 0.5 s, when the fade starts, and the scene goes at 0.8 s. Checks of the ending page must
 * therefore happen before that.
 */
#include <gtest/gtest.h>

#include "app/RateManager.h"
#include "app/SoundManager.h"
#include "call/CallFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

using call_testing::CallFixture;

// The parameter is the source of the call, which decides how many scenes are popped at the end.
class CallSequenceTest : public CallFixture, public ::testing::WithParamInterface<int> {};

// The whole course of a call from the push to the pop, for both sources.
TEST_P(CallSequenceTest, RunsFromTheRingToTheHomeScreen) {
  const int source = GetParam();
  // Music is started first, so that the empty name and the silence below show that the call
  // stopped it.
  SoundManager::playBackgroundMusic("main_background.mp3", 0.6f);
  scriptDraws({1});  // answered after 3 s
  startCall(1, source);
  const size_t scenesDuringCall = sceneCount();

  EXPECT_EQ(screenNames(), std::vector<std::string>{"GAME_SCENE"});
  EXPECT_EQ(SoundManager::_backgroundMusicFileName, "");
  EXPECT_FALSE(SoundManager::isBackgroundMusicPlaying());
  ASSERT_NE(page->fadeLayer, nullptr);
  EXPECT_EQ(page->fadeLayer->getLocalZOrder(), 10000);
  EXPECT_TRUE(page->fadeLayer->isVisible());
  // secondsUntil() counts from the current frame, so each later check adds the time of the
  // milestone before it. The tolerance is one step.
  EXPECT_NEAR(secondsUntil([&] { return !page->fadeLayer->isVisible(); }), 0.3f, kStep);
  // Only the answer delay was drawn; character 1 is a valid id and needs no draw.
  EXPECT_EQ(drawsTaken(), 1);

  // Ringing at 0.5 s, shaking at 0.6 s.
  EXPECT_NEAR(0.3f + secondsUntil([&] { return played("calling.mp3"); }), 0.5f, kStep);
  EXPECT_NE(page->callingSoundId, -1);
  EXPECT_TRUE(engine::AudioEngine::isLoop(page->callingSoundId));
  EXPECT_EQ(page->callingButton->getNumberOfRunningActions(), 0u);
  EXPECT_NEAR(
      0.5f + secondsUntil([&] { return page->callingButton->getNumberOfRunningActions() == 2; }),
      0.6f, kStep);

  // The answer at the drawn 3 s; the controls are still off.
  const int ringing = page->callingSoundId;
  // Draw 1 gives (1 & 3) + 2 = 3 s. The sound id was copied above because the page resets its own
  // to -1 on answering.
  EXPECT_FALSE(page->characterBg->isVisible());
  EXPECT_NEAR(0.6f + secondsUntil([&] { return played("answered.mp3"); }), 3.0f, kStep);
  EXPECT_EQ(page->callingSoundId, -1);
  EXPECT_EQ(engine::AudioEngine::getState(ringing), engine::AudioEngine::AudioState::ERROR);
  EXPECT_TRUE(page->characterBg->isVisible());
  EXPECT_TRUE(page->character->spine->isVisible());
  ASSERT_NE(page->actionLayer, nullptr);
  EXPECT_EQ(page->actionLayer->getParent(), page->characterBg);
  // The character is visible, but touches are not handled until the conversation starts 0.7 s
  // later.
  EXPECT_EQ(page->touchListener, nullptr);

  // Fades over 0.5 s, then the conversation at T + 0.7.
  stepSeconds(0.5f);
  EXPECT_EQ(page->characterBg->getOpacity(), 255);
  EXPECT_EQ(page->character->spine->getOpacity(), 255);
  EXPECT_FALSE(page->avatar->isVisible());
  EXPECT_EQ(page->callingButton->getOpacity(), 0);
  EXPECT_NEAR(3.5f + secondsUntil([&] { return page->touchListener != nullptr; }), 3.7f, kStep);
  EXPECT_EQ(SoundManager::_backgroundMusicFileName, "Cat/background.mp3");
  EXPECT_EQ(page->character->currentAnimation.type, ANIM_HELLO);
  EXPECT_EQ(javaCalls("startCameraPreview"), 1u);
  EXPECT_TRUE(page->touchReady[CONTROLS_TOUCH_KEY]);
  EXPECT_LT(page->bottomControlsLayer->getPositionY(), 0);

  // The strip slides up, then the end button in from the right; the upper tiles go at T + 1.2.
  stepSeconds(0.2f);
  EXPECT_FLOAT_EQ(page->bottomControlsLayer->getPositionY(), 0);
  stepSeconds(0.2f);
  const float width = director()->getVisibleSize().width;
  // The background ends flush with the right edge: its centre is half its own width inside the
  // screen.
  EXPECT_FLOAT_EQ(page->endButtonBg->getPositionX(),
                  width - page->endButtonBg->getContentSize().width / 2);
  stepSeconds(0.2f);
  EXPECT_FALSE(page->topBgLayer->isVisible());
  EXPECT_EQ(director()->getEventDispatcher()->hasEventListenersForTarget(page), true);

  // The end.
  clearSounds();
  clearEvents();
  // The counter is static and not reset here, so only its increase is compared.
  const int callsBefore = RateManager::callTimes();
  tapNode(page->endButton);
  EXPECT_EQ(eventNames(), std::vector<std::string>{"CHARACTER_CANCEL_BUTTON_PRESSED"});
  EXPECT_EQ(events().front().second, "");
  EXPECT_EQ(javaCalls("stopCameraPreview"), 1u);
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"call.mp3", "cancel.mp3"}));
  EXPECT_EQ(SoundManager::_backgroundMusicFileName, "");
  EXPECT_EQ(page->touchListener, nullptr);
  EXPECT_FALSE(page->touchReady[CONTROLS_TOUCH_KEY]);
  EXPECT_EQ(page->actionLayer->getChildrenCount(), 0u);

  // At 0.5 s the call is counted and the fade layer shown again, while the scene is still on the
  // stack for another 0.3 s.
  EXPECT_NEAR(secondsUntil([&] { return RateManager::callTimes() != callsBefore; }), 0.5f, kStep);
  EXPECT_EQ(RateManager::callTimes(), callsBefore + 1);
  EXPECT_TRUE(page->fadeLayer->isVisible());
  EXPECT_EQ(sceneCount(), scenesDuringCall);
  EXPECT_NEAR(0.5f + secondsUntil([&] { return sceneCount() != scenesDuringCall; }), 0.8f, kStep);
  // The contacts source has a second scene to leave, so the final count is read only after two
  // more frames.
  stepFrames(2);
  EXPECT_EQ(sceneCount(), 1u);
  EXPECT_EQ(runningScene(), home);
  EXPECT_EQ(RateManager::callTimes(), callsBefore + 1);
  EXPECT_EQ(logs.errorCount(), 0u);
  // Prints the text of each logged error, since the count alone would not tell what went wrong.
  for (const auto& line : logs.lines()) {
    if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.text;
  }
}

INSTANTIATE_TEST_SUITE_P(BothSources, CallSequenceTest,
                         ::testing::Values(CALL_FROM_DIALER, CALL_FROM_CONTACTS));

TEST_F(CallFixture, AnswerComesAfterTwoToFiveWholeSeconds) {
  for (uint32_t draw : {0u, 1u, 2u, 3u, 6u, 0xffffffffu}) {
    scriptDraws({draw});
    startCall(1, CALL_FROM_DIALER);
    // Only the two lowest bits count: 6 & 3 = 2 gives 4 s, and 0xffffffff gives the longest delay,
    // 5 s.
    const float expected = static_cast<float>((draw & 3) + 2);
    EXPECT_FLOAT_EQ(secondsUntil([&] { return page->characterBg->isVisible(); }), expected)
        << "draw " << draw;
    director()->popScene();
    stepFrames(1);
  }
}

TEST_F(CallFixture, CharacterIdOutsideOneToSixIsDrawnAtRandom) {
  struct Case {
    int id;
    std::vector<uint32_t> draws;
    std::string name;
  };
  // For the ids outside the range the results match draw % 6 + 1: draw 4 gives character 5, and
  // draw 6 wraps round to 1. Valid ids have no draws scripted because they are used as they are.
  const Case cases[] = {{0, {4}, "Fairy"}, {7, {6}, "Cat"},   {-3, {1}, "Monkey"}, {6, {}, "Frog"},
                        {2, {}, "Monkey"}, {3, {}, "Pirate"}, {4, {}, "Cow"}};
  for (const Case& c : cases) {
    scriptDraws(c.draws);
    // The scene is created but not pushed; the character and its id must be set by then.
    auto* scene = CallingPageScene::createScene(c.id, CALL_FROM_DIALER);
    auto* created = static_cast<CallingPageScene*>(scene->getChildren().front());
    ASSERT_NE(created->character, nullptr);
    EXPECT_EQ(created->character->classname(), c.name) << c.id;
    EXPECT_GE(created->characterId, 1);
    EXPECT_LE(created->characterId, 6);
    EXPECT_EQ(created->callSource, CALL_FROM_DIALER);
  }
}

TEST_F(CallFixture, ConstructorEmptiesALeftOverCompletionHookAndTheDestructorToo) {
  int runs = 0;
  // The hook is static, so one left by an earlier page would outlive it. The counter proves that
  // it is dropped and not run.
  BaseCharacter::callback = [&runs] { ++runs; };
  startCall(1, CALL_FROM_DIALER);
  EXPECT_FALSE(BaseCharacter::callback);
  BaseCharacter::callback = [&runs] { ++runs; };
  director()->popScene();
  stepFrames(2);
  EXPECT_FALSE(BaseCharacter::callback);
  EXPECT_EQ(runs, 0);
}

TEST_F(CallFixture, UnknownSourcePopsOnceLikeTheDialer) {
  // An extra scene under the call tells one pop from two: of three scenes, two must remain.
  director()->pushScene(engine::Scene::create());
  stepFrames(1);
  answeredCall(1, 123);
  tapNode(page->endButton);
  stepSeconds(1);
  EXPECT_EQ(sceneCount(), 2u);
}

TEST_F(CallFixture, ContactsSourceNeverPopsTheHomeScreen) {
  // Pushed straight over the home screen, a call from the contacts page still ends there.
  scriptDraws({0});
  engine::Scene* scene = CallingPageScene::createScene(1, CALL_FROM_CONTACTS);
  page = static_cast<CallingPageScene*>(scene->getChildren().front());
  director()->pushScene(scene);
  // With draw 0 the answer comes at 2 s and the conversation at 2.7 s, so the end button has slid
  // in by now.
  stepSeconds(3.5f);
  tapNode(page->endButton);
  stepSeconds(1);
  EXPECT_EQ(sceneCount(), 1u);
  EXPECT_EQ(runningScene(), home);
  EXPECT_EQ(logs.errorCount(), 0u);
}

TEST_F(CallFixture, EndCallPressedTwiceActsOnce) {
  answeredCall(1, CALL_FROM_CONTACTS);
  const int callsBefore = RateManager::callTimes();
  clearEvents();
  tapNode(page->endButton);
  // A second release reaching the handler (the button is disabled by now) changes nothing.
  page->onCancelButtonTouched(page->endButton, engine::ui::Widget::TouchEventType::ENDED);
  tapNode(page->endButton);
  stepSeconds(0.4f);
  // Repeats the release during the ending, before the call is counted at 0.5 s; a second run of
  // the handler would show as a second event or count.
  page->onCancelButtonTouched(page->endButton, engine::ui::Widget::TouchEventType::ENDED);
  stepSeconds(1);
  EXPECT_EQ(eventCount("CHARACTER_CANCEL_BUTTON_PRESSED"), 1u);
  EXPECT_EQ(RateManager::callTimes(), callsBefore + 1);
  EXPECT_EQ(sceneCount(), 1u);
  EXPECT_EQ(runningScene(), home);
}

TEST_F(CallFixture, EndCallDuringTheSlideInKeepsTheControlsOff) {
  scriptDraws({0});
  startCall(1, CALL_FROM_DIALER);
  // At 2.75 s the conversation is 0.05 s old.
  stepSeconds(2.0f + 0.5f + 0.25f);  // conversation started, strip still sliding
  ASSERT_NE(page->touchListener, nullptr);
  page->onCancelButtonTouched(page->endButton, engine::ui::Widget::TouchEventType::ENDED);
  // The slide-in finishes during this wait. If its last step still switched the controls on after
  // the end, the listener and the buttons below would show it.
  stepSeconds(0.45f);  // past the slide-in's last step, before the pop
  EXPECT_EQ(page->touchListener, nullptr);
  EXPECT_FALSE(page->touchReady[CONTROLS_TOUCH_KEY]);
  for (auto* button : page->buttons)
    EXPECT_FALSE(button->isEnabled());
  stepSeconds(0.5f);
  EXPECT_EQ(sceneCount(), 1u);
}

TEST_F(CallFixture, EndCallWhileRingingStopsTheRingAndNeverAnswers) {
  scriptDraws({3});
  startCall(1, CALL_FROM_DIALER);
  // The ring would start at 0.5 s. The handler is called directly, since the end button is still
  // off the screen.
  stepSeconds(0.1f);
  // Pressed before the ringing started: the ring never starts.
  page->onCancelButtonTouched(page->endButton, engine::ui::Widget::TouchEventType::ENDED);
  // 0.7 s after the start, so the time of the ring has passed but the page has not been popped
  // yet.
  stepSeconds(0.6f);
  EXPECT_FALSE(played("calling.mp3"));
  stepSeconds(1);
  EXPECT_EQ(sceneCount(), 1u);

  scriptDraws({3});
  startCall(1, CALL_FROM_DIALER);
  stepSeconds(1);
  const int ringing = page->callingSoundId;
  ASSERT_NE(ringing, -1);
  const int callsBefore = RateManager::callTimes();
  page->onCancelButtonTouched(page->endButton, engine::ui::Widget::TouchEventType::ENDED);
  // Stopping the ring invalidates its id, which the engine reports as the ERROR state.
  EXPECT_EQ(engine::AudioEngine::getState(ringing), engine::AudioEngine::AudioState::ERROR);
  // Past the counting at 0.5 s and just before the pop at 0.8 s: an unanswered call is counted
  // too.
  stepSeconds(0.7f);
  EXPECT_FALSE(played("answered.mp3"));
  EXPECT_EQ(javaCalls("startCameraPreview"), 0u);
  EXPECT_EQ(RateManager::callTimes(), callsBefore + 1);
  stepSeconds(0.5f);
  EXPECT_EQ(sceneCount(), 1u);
  EXPECT_EQ(SoundManager::_backgroundMusicFileName, "");
}

TEST_F(CallFixture, CancelledPressOnTheEndButtonEndsNothing) {
  answeredCall(1);
  const engine::Vec2 on = centreOf(page->endButton);
  touchBegan(1, on);
  // Dragging off the button before the release must not count as a press; the cancel event is then
  // also handed to the handler directly.
  touchMoved(1, engine::Vec2(10, 10));
  touchEnded(1, engine::Vec2(10, 10));
  page->onCancelButtonTouched(page->endButton, engine::ui::Widget::TouchEventType::CANCELED);
  // Longer than the 0.8 s a call needs to end, so the two scenes left prove that nothing was
  // started.
  stepSeconds(1.5f);
  EXPECT_EQ(eventCount("CHARACTER_CANCEL_BUTTON_PRESSED"), 0u);
  EXPECT_EQ(sceneCount(), 2u);
}

TEST_F(CallFixture, SetControlsEnabledKeepsOneListenerAndBrightButtons) {
  answeredCall(1);
  auto* dispatcher = director()->getEventDispatcher();
  const size_t listeners = dispatcher->getListenerCount();
  page->setControlsEnabled(true);
  page->setControlsEnabled(true);
  // Enabling again must not add another listener, or a single touch would be handled more than
  // once.
  EXPECT_EQ(dispatcher->getListenerCount(), listeners);
  page->setControlsEnabled(false);
  EXPECT_EQ(page->touchListener, nullptr);
  EXPECT_EQ(dispatcher->getListenerCount(), listeners - 1);
  EXPECT_FALSE(page->touchReady[CONTROLS_TOUCH_KEY]);
  // The end button comes first, followed by the twelve actions; the action tests rely on this
  // order.
  ASSERT_EQ(page->buttons.size(), 13u);
  EXPECT_EQ(page->buttons.front(), page->endButton);
  for (auto* button : page->buttons) {
    EXPECT_FALSE(button->isEnabled());
    // Disabled buttons must keep their normal look and not switch to a dimmed one.
    EXPECT_TRUE(button->isBright());
  }
}

TEST_F(CallFixture, ClearActionsLayerOnAnEmptyPageOnlyStopsSoundsAndTheHook) {
  answeredCall(1);
  BaseCharacter::callback = [] {};
  const size_t children = page->characterBg->getChildrenCount();
  page->clearActionsLayer();
  EXPECT_FALSE(BaseCharacter::callback);
  // With no effects present, clearing must leave the scenery and the character in place.
  EXPECT_EQ(page->characterBg->getChildrenCount(), children);
  EXPECT_TRUE(page->character->soundIds.empty());
}

TEST_F(CallFixture, AfterTheEndTouchesOnTheSceneryAndCharacterDoNothing) {
  answeredCall(1);
  // Lets the slide-in finish, so that the end button is at its final place when tapped.
  stepSeconds(1);
  tapNode(page->endButton);
  clearEvents();
  clearSounds();
  touchDown(objectCentre(11));
  touchDown(centreOf(page->character->spine));
  // Stays within the 0.8 s before the pop, because the checks below still read the page.
  stepSeconds(0.3f);
  EXPECT_EQ(eventCount("CHARACTER_BG_OBJECT_TOUCHED"), 0u);
  EXPECT_EQ(eventCount("CHARACTER_TOUCHED"), 0u);
  EXPECT_TRUE(bgObject(11)->isVisible());
}

}  // namespace
