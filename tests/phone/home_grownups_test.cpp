/*
 * Drives the home screen's grown-ups' features through simulated taps and stepped time: rating,
 * the gated doors, the language chooser, the shelf badge and the Android scale fix. A typical test
 * sets the stored counters, runs the home scene, opens a popup, and then checks that the home's
 * popup pointer, its controls and the logged events agree. While a popup is open the home's
 * controls are off, and they must come back once it has closed or the pushed page has been popped.
 * The contacts page's own gate is checked at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "HomeFixture.h"
#include "app/RateManager.h"
#include "app/ThemeManager.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Application.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/GLView.h"
#include "grownups/LanguagePopup.h"
#include "grownups/MoreApps.h"
#include "grownups/ParentsPage.h"
#include "grownups/RatePopup.h"
#include "phone/FlagStatus.h"
#include "phone/ImageSize.h"
#include "phone/MainScene.h"
#include "phone/PhoneScaleFix.h"
#include "phone/StatusBar.h"
#include "support/TinyPng.h"

namespace {

using phone_testing::HomeFixture;

class HomeGrownUpsTest : public HomeFixture {
 protected:
  // The home screen entered after `calls` finished calls, its first fades over.
  PhoneGameScene* homeAfterCalls(int calls) {
    // The count has to be stored before the home scene is created, since the home decides on entry
    // whether to offer the rating popup.
    RateManager::setCallTimes(calls);
    PhoneGameScene* home = runHome();
    return home;
  }
  // The home screen leaves the stage under another scene and comes back.
  void coverAndReturn() {
    // The home scene stays on the director's stack while covered, so the same objects leave and
    // enter the stage again. The frames after each call let the scene change take effect.
    director()->pushScene(engine::Scene::create());
    stepFrames(2);
    director()->popScene();
    stepFrames(2);
  }
  // A badge image in the writable folder, as the shelf loader leaves it.
  std::string writeBadge(const std::string& name, uint32_t width = 120, uint32_t height = 80) {
    // The string is built from the byte range and not from a C string, because PNG data contains
    // zero bytes.
    const std::vector<unsigned char> bytes = testing_support::makePng(width, height);
    writable.write(name, std::string(bytes.begin(), bytes.end()));
    return writable.path() + name;
  }
  // Gives -1 for a null child or one with another parent, so a single comparison with a positive z
  // order checks existence, parent and order together.
  static int childZ(engine::Node* parent, engine::Node* child) {
    return child && child->getParent() == parent ? child->getLocalZOrder() : -1;
  }
  static engine::Scene* sceneOf(engine::Node* node) {
    return dynamic_cast<engine::Scene*>(node->getParent());
  }
  // Looks at the running scene itself and then at its direct children, so a page is found whether
  // it is a scene or a layer placed straight in one. Deeper nodes are not searched.
  template <class T>
  T* topLayer() {
    engine::Scene* scene = runningScene();
    if (auto* direct = dynamic_cast<T*>(scene)) return direct;
    for (engine::Node* child : scene->getChildren())
      if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
  }
  // Lights star `k` on the open rating popup and confirms with OK.
  void rateWithStar(RatePopup* popup, int k) {
    // The popup must finish its entry before it is tapped. `k` counts from zero, so 4 is the fifth
    // star, and a star's position is in the card's space and needs converting to world space for
    // the tap.
    stepSeconds(1.0f);
    const engine::Vec2 star =
        popup->getCard()->convertToWorldSpace(popup->getStars()[k]->getPosition());
    tap(star);
    stepSeconds(0.5f);
    tapNode(popup->getOkButton());
    stepSeconds(1.0f);
  }
};

// --- rating -----------------------------------------------------------------------------------

TEST_F(HomeGrownUpsTest, FiveCallsOfferTheRatingPopupOnceAfterOneSecond) {
  PhoneGameScene* home = homeAfterCalls(5);
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(controlsOff(home));
  EXPECT_TRUE(home->rateButton->isVisible());
  // Two frames short of a second the popup must still be missing; the next two frames complete the
  // second and bring it.
  stepSeconds(1.0f - 2 * kStep);
  EXPECT_EQ(home->ratePopup, nullptr);
  stepSeconds(2 * kStep);
  ASSERT_NE(home->ratePopup, nullptr);
  EXPECT_EQ(childZ(home, home->ratePopup), 99999);
  EXPECT_EQ(RateManager::ratePopupShownCount(), 1);
  EXPECT_TRUE(controlsOff(home));

  // The close button keeps the rate button and brings the controls back.
  stepSeconds(1.0f);
  tapNode(findButton(home->ratePopup, "rate-button-close"));
  EXPECT_EQ(home->ratePopup, nullptr);
  EXPECT_TRUE(controlsOn(home));
  EXPECT_TRUE(home->rateButton->isVisible());
  EXPECT_FALSE(RateManager::isRated());

  // It never offers itself again.
  coverAndReturn();
  // Twice the offer's delay, so a second offer would have appeared by now. The shown count of 1 is
  // what holds it back, as the app is still not rated.
  stepSeconds(2.0f);
  EXPECT_EQ(home->ratePopup, nullptr);
  EXPECT_TRUE(controlsOn(home));
  EXPECT_EQ(RateManager::ratePopupShownCount(), 1);
}

TEST_F(HomeGrownUpsTest, FourCallsGiveNeitherRateButtonNorPopup) {
  PhoneGameScene* home = homeAfterCalls(4);
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(controlsOn(home));
  // Well past the one second after which five calls bring the popup, which places the threshold
  // between four and five calls.
  stepSeconds(2.0f);
  EXPECT_EQ(home->ratePopup, nullptr);
  EXPECT_FALSE(home->rateButton->isVisible());
  EXPECT_EQ(RateManager::ratePopupShownCount(), 0);
}

// A passed gate behind four or five stars opens the store page, behind one to three the mail;
// either way the app counts as rated and the rate button is gone for good.
TEST_F(HomeGrownUpsTest, ReviewOrFeedbackHidesTheRateButtonForGood) {
  struct Case {
    int star;
    std::string urlStart;
  };
  for (const Case& c : {Case{4, "market://"}, Case{1, "mailto:"}}) {
    SCOPED_TRACE(c.urlStart);
    // The first pass leaves the app rated, so the flag is reset for the second one. The shown
    // count of 1 keeps the popup from opening by itself and switching off the controls that the
    // test needs to tap.
    engine::UserDefault::getInstance()->setBoolForKey("isRated", false);
    RateManager::setRatePopupShownCount(1);
    PhoneGameScene* home = homeAfterCalls(7);
    ASSERT_NE(home, nullptr);
    stepSeconds(1.0f);
    ASSERT_TRUE(home->rateButton->isVisible());
    clearEvents();
    tapNode(home->rateButton);
    EXPECT_EQ(eventNames(), std::vector<std::string>{"RATE_BUTTON_PRESSED"});
    ASSERT_NE(home->ratePopup, nullptr);
    EXPECT_EQ(RateManager::ratePopupShownCount(), 2);
    EXPECT_TRUE(controlsOff(home));

    // Kept in a local because home->ratePopup is null once the gate has been answered.
    RatePopup* popup = home->ratePopup;
    rateWithStar(popup, c.star);
    // Star indexes 3 and 4, the fourth and fifth stars, lead to the review button; 0 to 2 lead to
    // the feedback button.
    engine::ui::Button* offer = c.star >= 3 ? popup->getReviewButton() : popup->getFeedbackButton();
    tapNode(offer);
    ASSERT_NE(popup->getCalcPopup(), nullptr);
    // The list of opened URLs goes on growing across both cases, so the test compares its size
    // before and after.
    const size_t urlsBefore = engine::Application::getOpenedURLs().size();
    answerGate(popup->getCalcPopup(), true);

    EXPECT_EQ(home->ratePopup, nullptr);
    EXPECT_TRUE(RateManager::isRated());
    EXPECT_FALSE(home->rateButton->isVisible());
    EXPECT_TRUE(controlsOn(home));
    ASSERT_EQ(engine::Application::getOpenedURLs().size(), urlsBefore + 1);
    // rfind with position 0 can match at the very start alone, so a result of 0 means that the URL
    // begins with this prefix.
    EXPECT_EQ(engine::Application::getOpenedURLs().back().rfind(c.urlStart, 0), 0u);
    coverAndReturn();
    EXPECT_FALSE(home->rateButton->isVisible());
  }
}

// The rate button stands beside the flag in the language theme and in the flag's place in the
// others.
TEST_F(HomeGrownUpsTest, RateButtonStandsBesideTheFlagOrInItsPlace) {
  // Marks the popup as already shown, so that five calls show the rate button without the popup
  // covering the controls.
  RateManager::setRatePopupShownCount(1);
  PhoneGameScene* home = homeAfterCalls(5);
  ASSERT_NE(home, nullptr);
  StatusBar* bar = home->statusBar;
  // Computed anew on each call, because the bar's place for the rate button depends on the current
  // theme.
  const auto expected = [&] {
    return bar->convertToWorldSpace(bar->getItemPosition(STATUS_ITEM_RATE_BUTTON));
  };
  // Taken in world space while the language theme is on; after the theme change it serves as the
  // place where the rate button has to stand.
  const engine::Vec2 flag = bar->convertToWorldSpace(bar->flagStatus->getPosition());
  ASSERT_EQ(ThemeManager::getCurrentThemeIndex(), 3);
  const engine::Vec2 beside = home->rateButton->getPosition();
  EXPECT_EQ(beside, expected());
  // Left of the flag, clear of it.
  EXPECT_LT(beside.x + boundingSize(home->rateButton).width / 2,
            flag.x - imageSize("localization/English/Flag.png").width / 2 + 1);

  tapNode(home->themeButton);  // theme5: no flag
  EXPECT_EQ(home->rateButton->getPosition(), expected());
  EXPECT_EQ(home->rateButton->getPosition(), flag);
  EXPECT_EQ(childZ(home, home->rateButton), 100);
}

TEST_F(HomeGrownUpsTest, FlagAndLanguageButtonShowOnlyInTheLanguageTheme) {
  PhoneGameScene* home = runHome();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->languageButton->getParent(), home->statusBar);
  EXPECT_EQ(home->parentsButton->getParent(), home->statusBar);
  EXPECT_EQ(home->parentsButton->getLocalZOrder(), 100);
  // The transparent button covers the flag and reaches past its right edge.
  const engine::Rect cover = home->languageButton->getBoundingBox();
  EXPECT_TRUE(cover.containsPoint(home->statusBar->flagStatus->getPosition()));
  EXPECT_FLOAT_EQ(home->languageButton->getScale(), 1.3f);
  // Five presses go once round the themes and end at index 3 again, so both the hidden and the
  // shown state are met.
  for (int press = 0; press < 5; ++press) {
    tapNode(home->themeButton);
    const bool languageTheme = ThemeManager::getCurrentThemeIndex() == 3;
    EXPECT_EQ(home->languageButton->isVisible(), languageTheme) << press;
    EXPECT_EQ(home->statusBar->flagStatus->isVisible(), languageTheme) << press;
  }
  EXPECT_EQ(ThemeManager::getCurrentThemeIndex(), 3);
}

// --- gated doors ------------------------------------------------------------------------------

TEST_F(HomeGrownUpsTest, EveryGateComesBackOnAWrongAnswerOrItsCloseButton) {
  enum Door { LANGUAGE, PARENTS, SHELF };
  struct Case {
    Door door;
    LockType lock;
    int z;
    bool closeButton;
  };
  // The three doors are opened in turn on one home screen, so a gate that failed to give the
  // controls back would also break the next case. The rows cover both ways out: a wrong answer and
  // the close button.
  const Case cases[] = {{LANGUAGE, LOCK_CHANGE_LANGUAGE, 10000, false},
                        {PARENTS, LOCK_PARENTS_PAGE, 99999, true},
                        {SHELF, LOCK_SHELF, 99999, false}};
  PhoneGameScene* home = runHome();
  ASSERT_NE(home, nullptr);
  home->badgeCompleteCallback(nullptr, writeBadge("b-badge.png"), true);
  // The badge waits 1.7 s and slides for 0.3 s, so after 2.5 s it rests in its corner and can be
  // tapped.
  stepSeconds(2.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    clearEvents();
    clearSounds();
    switch (c.door) {
      case LANGUAGE:
        tapNode(home->languageButton);
        EXPECT_EQ(eventNames(), std::vector<std::string>{"STATUS_BAR_LANGUAGE_BUTTON_PRESSED"});
        break;
      case PARENTS:
        tapNode(home->parentsButton);
        EXPECT_EQ(eventNames(), std::vector<std::string>{"PARENTS_PAGE_BUTTON_PRESSED"});
        break;
      case SHELF:
        tapNode(home->badge);
        EXPECT_EQ(eventNames(), std::vector<std::string>{"SHELF_BUTTON_PRESSED"});
        break;
    }
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"click.mp3"});
    ASSERT_NE(home->calcPopup, nullptr);
    EXPECT_EQ(home->calcPopup->getLockType(), c.lock);
    EXPECT_EQ(childZ(home, home->calcPopup), c.z);
    EXPECT_TRUE(controlsOff(home));

    // This empties the screen names too, so the MAIN_MENU expected below has to be logged after
    // the gate was opened.
    clearEvents();
    if (c.closeButton) {
      closeGate(home->calcPopup);
    } else {
      answerGate(home->calcPopup, false);
    }
    EXPECT_EQ(home->calcPopup, nullptr);
    EXPECT_TRUE(controlsOn(home));
    EXPECT_EQ(screenNames().back(), "MAIN_MENU");
    // Leaving the gate without the right answer must not push a page over the home scene.
    EXPECT_EQ(runningScene(), sceneOf(home));
  }
}

TEST_F(HomeGrownUpsTest, RightAnswersOpenTheParentsPageAndTheShelf) {
  PhoneGameScene* home = runHome();
  ASSERT_NE(home, nullptr);
  stepSeconds(1.0f);
  tapNode(home->parentsButton);
  ASSERT_NE(home->calcPopup, nullptr);
  answerGate(home->calcPopup, true);
  EXPECT_EQ(home->calcPopup, nullptr);
  ASSERT_NE(topLayer<ParentsPage>(), nullptr);
  EXPECT_TRUE(controlsOff(home));
  // The page is popped through the director and not through its own button, so the controls must
  // come back from the home scene's return to the stage.
  director()->popScene();
  stepFrames(2);
  EXPECT_EQ(runningScene(), sceneOf(home));
  EXPECT_TRUE(controlsOn(home));

  home->badgeCompleteCallback(nullptr, writeBadge("c-badge.png"), true);
  stepSeconds(2.5f);
  tapNode(home->badge);
  ASSERT_NE(home->calcPopup, nullptr);
  answerGate(home->calcPopup, true);
  ASSERT_NE(topLayer<MoreApps>(), nullptr);
  director()->popScene();
  stepFrames(2);
  EXPECT_TRUE(controlsOn(home));
}

// After a choice the flag changes at once and the controls come back when the chooser has
// closed; closing without a choice only brings the controls back.
TEST_F(HomeGrownUpsTest, TheLanguageChooserReportsAChangeAndItsClosing) {
  PhoneGameScene* home = runHome();
  ASSERT_NE(home, nullptr);
  stepSeconds(1.0f);
  tapNode(home->languageButton);
  answerGate(home->calcPopup, true);
  LanguagePopup* chooser = home->languagePopup;
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(childZ(home, chooser), 10000);
  EXPECT_TRUE(controlsOff(home));
  stepSeconds(1.5f);

  const std::string before = ThemeManager::getCurrentLanguage();
  engine::Node* other = nullptr;
  // Any language but the current one will do; without a break the loop ends on the last such item.
  for (engine::Node* item : chooser->getItems())
    if (item->getName() != before) other = item;
  ASSERT_NE(other, nullptr);
  // Follows the pointers on each call, so it still reads the right image if the flag's sprite is
  // replaced. It gives an empty string when there is no sprite or texture.
  const auto flagImage = [&] {
    engine::Sprite* flag = home->statusBar->flagStatus->flagSprite;
    return flag && flag->getTexture() ? flag->getTexture()->getPath() : std::string();
  };
  const std::string flagBefore = flagImage();
  clearEvents();
  tapNode(findButton(other, "empty-button"));
  EXPECT_EQ(ThemeManager::getCurrentLanguage(), other->getName());
  EXPECT_NE(flagImage(), flagBefore);
  EXPECT_NE(flagImage().find("/" + other->getName() + "/Flag.png"), std::string::npos);
  // The language and the flag have already changed here, but the chooser is still closing, so its
  // pointer stays set and the controls stay off.
  EXPECT_EQ(home->languagePopup, chooser);
  EXPECT_TRUE(controlsOff(home));
  stepSeconds(1.0f);
  EXPECT_EQ(home->languagePopup, nullptr);
  EXPECT_TRUE(controlsOn(home));
  // The home reports its screen name exactly twice between the choice and the end of the closing.
  EXPECT_EQ(screenNames(), (std::vector<std::string>{"MAIN_MENU", "MAIN_MENU"}));

  tapNode(home->languageButton);
  answerGate(home->calcPopup, true);
  ASSERT_NE(home->languagePopup, nullptr);
  stepSeconds(1.5f);
  const std::string chosen = ThemeManager::getCurrentLanguage();
  tapNode(findButton(home->languagePopup, "language-popup/close-button"));
  stepSeconds(1.0f);
  EXPECT_EQ(home->languagePopup, nullptr);
  EXPECT_TRUE(controlsOn(home));
  EXPECT_EQ(ThemeManager::getCurrentLanguage(), chosen);
}

// --- badge ------------------------------------------------------------------------------------

TEST_F(HomeGrownUpsTest, TheBadgeSlidesIntoTheCornerAndIsStored) {
  PhoneGameScene* home = runHome();
  ASSERT_NE(home, nullptr);
  const float W = director()->getVisibleSize().width;
  const std::string path = writeBadge("app-badge-en-medium.png");
  clearSounds();
  home->badgeCompleteCallback(nullptr, path, true);
  ASSERT_NE(home->badge, nullptr);
  EXPECT_EQ(home->getChildByTag(999), home->badge);
  EXPECT_EQ(childZ(home, home->badge), 100);
  EXPECT_EQ(RateManager::badgeName(), path);
  EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("budge-name", ""), path);
  const float h = boundingSize(home->badge).height;
  // It starts one badge height below its resting place at y = 0.
  EXPECT_EQ(home->badge->getPosition(), engine::Vec2(W, -h));

  // One frame before 1.7 s nothing has sounded. The next frame plays the swipe with the badge
  // still below zero, and 0.3 s later it has arrived, 2 s after the report.
  stepSeconds(1.7f - kStep);
  EXPECT_TRUE(soundsPlayed().empty());
  stepSeconds(kStep);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"swipe-two-fingers.mp3"});
  EXPECT_LT(home->badge->getPositionY(), 0);
  stepSeconds(0.3f);
  EXPECT_EQ(home->badge->getPosition(), engine::Vec2(W, 0));

  // A second report brings a new badge in place of the first.
  const std::string second = writeBadge("other-badge-en-medium.png", 90, 60);
  home->badgeCompleteCallback(nullptr, second, true);
  stepSeconds(2.0f);
  int badges = 0;
  // Counts the children tagged 999, which would come to 2 if the first badge had been left in
  // place.
  for (engine::Node* child : home->getChildren())
    badges += child->getTag() == 999;
  EXPECT_EQ(badges, 1);
  EXPECT_EQ(RateManager::badgeName(), second);

  // An image that cannot be loaded shows nothing, but its path is stored.
  home->badgeCompleteCallback(nullptr, writable.path() + "missing.png", true);
  EXPECT_EQ(home->badge, nullptr);
  EXPECT_EQ(home->getChildByTag(999), nullptr);
  EXPECT_EQ(RateManager::badgeName(), writable.path() + "missing.png");
}

TEST_F(HomeGrownUpsTest, ABadgeThatArrivesUnderAnotherScreenSlidesInAfterTheReturn) {
  PhoneGameScene* home = runHome();
  ASSERT_NE(home, nullptr);
  const float W = director()->getVisibleSize().width;
  director()->pushScene(engine::Scene::create());
  stepFrames(2);
  clearSounds();
  home->badgeCompleteCallback(nullptr, writeBadge("late-badge.png"), true);
  // Longer than the whole 2 s entrance, so silence and a negative y show that the wait does not
  // run while the home is off the stage.
  stepSeconds(3.0f);
  EXPECT_TRUE(soundsPlayed().empty());
  EXPECT_LT(home->badge->getPositionY(), 0);

  director()->popScene();
  stepFrames(1);
  // The full 1.7 s wait is counted from the return, whatever time passed under the other scene.
  stepSeconds(1.7f);
  // Searches the whole list, so other sounds played since the badge's arrival do not matter.
  EXPECT_NE(std::find(soundsPlayed().begin(), soundsPlayed().end(), "swipe-two-fingers.mp3"),
            soundsPlayed().end());
  stepSeconds(0.5f);
  EXPECT_EQ(home->badge->getPosition(), engine::Vec2(W, 0));
}

// --- Android scale fix ------------------------------------------------------------------------

TEST(PhoneScaleFixTest, ShrinksThePhoneOnlyWhenItReachesUnderTheStatusBar) {
  struct Case {
    float scale, top, bottom, height, expected;
  };
  // The new scale is scale - (top - bottom) / height: 1 - 24 / 960 = 0.975, and 0.8 - 48 / 960 =
  // 0.75. The old scale is kept when there is no overlap, when the result would be zero or less,
  // and when the height is zero and cannot divide.
  const Case cases[] = {
      {1.0f, 924, 900, 960, 0.975f},  // 24 points too high
      {1.0f, 900, 900, 960, 1.0f},    // touching is fine
      {1.0f, 850, 900, 960, 1.0f},    // below the bar
      {0.8f, 948, 900, 960, 0.75f},   // from a smaller scale
      {1.0f, 1860, 900, 960, 1.0f},   // would be zero: kept
      {0.5f, 2000, 900, 960, 0.5f},   // would be negative: kept
      {1.0f, 924, 900, 0, 1.0f},      // no screen height: kept
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(shrunkPhoneScale(c.scale, c.top, c.bottom, c.height), c.expected)
        << c.top << " over " << c.bottom;
  }
}

// A 1536 x 2048 Android screen (the iPhone-4 layout) is one whose phone reaches above the
// status bar's lower edge: there the phone's scale shrinks by that overlap per screen height.
TEST_F(HomeGrownUpsTest, OnAndroidThePhoneShrinksOutFromUnderTheStatusBar) {
  const float W = 1536, H = 2048;
  auto* view = engine::GLView::createWithFrameSize("tablet", engine::Size(W, H));
  view->setDesignResolutionSize(W, H, engine::ResolutionPolicy::NO_BORDER);
  director()->setOpenGLView(view);
  // Replaces the factor from SetUp, which was meant for the phone's width: 960 / 2048 = 0.46875.
  director()->setContentScaleFactor(960 / H);

  // The phone as the layout places it, measured where the fix measures it.
  engine::Application::setTargetPlatform(engine::Application::Platform::OS_LINUX);
  PhoneGameScene* unfixed = runHome();
  ASSERT_NE(unfixed, nullptr);
  const float scale = unfixed->bg->getScale();
  engine::Node* call = unfixed->bg->getChildByTag(unfixed->callNodeTag);
  // Adds half a key's height and the call node's offset to the panel's position, less half the
  // height of the node's child 10. The results are plain numbers, taken before the second home
  // replaces this one on the stage.
  const float top = unfixed->bg->convertToWorldSpace(unfixed->numbersPanel->getPosition()).y +
                    boundingSize(unfixed->numbersPanel->getChildByTag(1)).height / 2 +
                    call->getPositionY() - boundingSize(call->getChildByTag(10)).height / 2;
  // The bar's position is its upper edge here, so its full height is subtracted to reach the lower
  // one.
  const float bottom = unfixed->statusBar->getPositionY() - boundingSize(unfixed->statusBar).height;
  // Without an overlap the fix would leave the scale alone and the comparison below would show
  // nothing.
  ASSERT_GT(top, bottom) << "this screen's phone does not reach under the bar";

  engine::Application::setTargetPlatform(engine::Application::Platform::OS_ANDROID);
  PhoneGameScene* android = runHome();
  ASSERT_NE(android, nullptr);
  EXPECT_FLOAT_EQ(android->bg->getScale(), scale - (top - bottom) / H);
  EXPECT_LT(android->bg->getScale(), scale);
}

// --- the contacts page's gate -----------------------------------------------------------------

TEST_F(HomeGrownUpsTest, TheContactsPageOpensItsOwnGate) {
  MainScene* page = MainScene::createScene();
  ASSERT_NE(page, nullptr);
  runScene(page);
  stepSeconds(1.0f);
  // The handlers are called directly here, so this test covers the gate and not the buttons that
  // lead to it.
  page->parrentButtonPressed();
  ASSERT_NE(page->gatePopup, nullptr);
  EXPECT_EQ(page->gatePopup->getLocalZOrder(), 99999);
  EXPECT_EQ(page->gatePopup->getLockType(), LOCK_PARENTS_PAGE);
  // The page drops its touch listener while the gate is open and must have one again after the
  // gate closes.
  EXPECT_EQ(page->touchListener, nullptr);
  closeGate(page->gatePopup);
  EXPECT_EQ(page->gatePopup, nullptr);
  EXPECT_NE(page->touchListener, nullptr);

  clearEvents();
  page->onBadgePressed();
  EXPECT_EQ(eventNames(), std::vector<std::string>{"SHELF_BUTTON_PRESSED"});
  ASSERT_NE(page->gatePopup, nullptr);
  answerGate(page->gatePopup, true);
  EXPECT_EQ(page->gatePopup, nullptr);
  EXPECT_NE(topLayer<MoreApps>(), nullptr);
}

}  // namespace
