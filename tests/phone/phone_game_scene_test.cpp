/*
 * Drives the phone's home screen with simulated taps and stepped time, then checks what it shows,
 * plays and records. A test starts the screen through the fixture's runHome, taps nodes, and reads
 * three growing records: events, sounds and log lines. Because these records keep what came
 * earlier, tests clear them just before the action whose output they compare in full. Timed
 * behaviour is checked from both sides, by stepping to just short of the moment and then across
 * it. Layout files are checked as well, both the shipped ones and copies damaged on purpose.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "HomeFixture.h"
#include "app/SoundManager.h"
#include "app/ThemeManager.h"
#include "call/CallingPageScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Button.h"
#include "phone/Battery.h"
#include "phone/CurDevice.h"
#include "phone/FlagStatus.h"
#include "phone/MainScene.h"
#include "phone/PhoneGameScene.h"
#include "phone/StatusBar.h"

namespace {

class PhoneGameSceneTest : public phone_testing::HomeFixture {
 protected:
  // The digit doubles as the index into keys, so {1, 0} taps keys[1] and then keys[0]. The index
  // is not checked, so values must stay within 0 to 9.
  void press(PhoneGameScene* home, std::initializer_list<int> keys) {
    for (int key : keys)
      tapNode(home->keys[key]);
  }
  // Counts direct children only, and counts them all, where a lookup by name would stop at one.
  // That is how a sprite left over from an earlier theme shows up, as a count of 2.
  static int childrenNamed(engine::Node* node, const std::string& name) {
    const auto& children = node->getChildren();
    return static_cast<int>(std::count_if(children.begin(), children.end(),
                                          [&](engine::Node* c) { return c->getName() == name; }));
  }
  // The cast gives null for a null node as well as for one that is no sprite. Both end in an empty
  // path, so a missing sprite fails the caller's find check and does not crash the test.
  static std::string texturePath(engine::Node* node) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
  }
  static std::string normalImage(engine::ui::Button* button) {
    return button->getNormalTexture() ? button->getNormalTexture()->getPath() : "";
  }
  // Every themed node holds exactly one themed sprite, of the current theme.
  void expectThemed(PhoneGameScene* home) {
    // The slashes on both sides make the match cover a whole directory name: "/theme4/" is found
    // in a path only where theme4 is the complete folder.
    const std::string theme = "/" + ThemeManager::getCurrentTheme() + "/";
    // The next line indexes the first child, so the count has to hold first. A failed ASSERT
    // leaves this helper only; the calling test carries on.
    ASSERT_EQ(home->phoneBody->getChildrenCount(), 1u);
    EXPECT_NE(texturePath(home->phoneBody->getChildren()[0]).find(theme + "Bg.png"),
              std::string::npos);
    // Tags 0 to 9 are the holders of the digit keys, and 100 to 102 are the other themed holders
    // under bg. The layout file must supply these tags, as the broken-layout test shows with 102.
    for (int tag : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 101, 102}) {
      engine::Node* node = home->bg->getChildByTag(tag);
      EXPECT_EQ(childrenNamed(node, home->spriteName), 1) << tag;
      EXPECT_NE(texturePath(node->getChildByName(home->spriteName)).find(theme), std::string::npos);
    }
    EXPECT_EQ(childrenNamed(home->numbersPanel, home->spriteName), 1);
    // One key and the call button stand for the button images, which are set as button textures
    // and so are not covered by the sprite count above.
    EXPECT_NE(normalImage(home->keys[7]).find(theme + "7_norm.png"), std::string::npos);
    EXPECT_NE(normalImage(home->callButton).find(theme + "Call_norm.png"), std::string::npos);
  }
};

// Values around the known classes, such as 3 and -1, and a far one, 1000, must still name a real
// file, so an unexpected class never leaves the screen without a layout.
TEST(HomeLayoutClassTest, OneIsTheIPhoneFileTwoTheIPadFileAnyOtherValueTheIPhone4File) {
  const struct {
    int layoutClass;
    const char* file;
  } kCases[] = {
      {LAYOUT_IPHONE_4, "phone-game-iphone-4.ccbi"},
      {LAYOUT_IPHONE, "phone-game-iphone.ccbi"},
      {LAYOUT_IPAD, "phone-game-ipad.ccbi"},
      {3, "phone-game-iphone-4.ccbi"},
      {-1, "phone-game-iphone-4.ccbi"},
      {1000, "phone-game-iphone-4.ccbi"},
  };
  // The file names are C strings. EXPECT_STREQ compares their characters, where EXPECT_EQ would
  // compare two addresses.
  for (const auto& c : kCases)
    EXPECT_STREQ(PhoneGameScene::layoutFileFor(c.layoutClass), c.file) << c.layoutClass;
}

struct LayoutCase {
  float width, height;
  // The class that curDevice() is expected to derive from the size; it is never fed to the screen.
  int layoutClass;
};

// The common fixture is not parameterised, so the parameter interface is mixed in beside it
// instead of deriving from TestWithParam.
class HomeLayoutTest : public PhoneGameSceneTest,
                       public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(HomeLayoutTest, EachLayoutFileBuildsThePhone) {
  const LayoutCase c = GetParam();
  // The platform and the view must be in place before runHome, because the layout class is worked
  // out from them.
  engine::Application::setTargetPlatform(engine::Application::Platform::OS_ANDROID);
  auto* view = engine::GLView::createWithFrameSize("test", engine::Size(c.width, c.height));
  // Design size and frame size are equal, so nothing is scaled or cropped and positions can be
  // compared directly with halves of c.width and c.height.
  view->setDesignResolutionSize(c.width, c.height, engine::ResolutionPolicy::NO_BORDER);
  director()->setOpenGLView(view);
  // Stops here if the size maps to another class, since the checks below would then pass or fail
  // for the wrong layout file.
  ASSERT_EQ(curDevice(), c.layoutClass);

  PhoneGameScene* home = runHome();
  ASSERT_NE(home, nullptr);
  ASSERT_NE(home->bg, nullptr);
  for (const auto& line : logs.lines())
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  EXPECT_EQ(home->keys.size(), 10u);
  // This count guards the list that the enable and disable test walks. A button left out of
  // controls would go unnoticed there.
  EXPECT_EQ(home->controls.size(), 20u);
  for (int d = 0; d < 10; ++d) {
    // Index, holder tag and button tag must agree: keys[7] sits in the holder tagged 7 and is
    // itself tagged 7. If they drifted apart, a tap would type a different digit from the one
    // drawn.
    engine::Node* key = home->bg->getChildByTag(d);
    EXPECT_EQ(key->getChildByName(home->buttonName), home->keys[d]);
    EXPECT_EQ(home->keys[d]->getTag(), d);
  }
  // No number has been typed yet, so there is nothing to delete and no contact to show.
  EXPECT_FALSE(home->contactsButton->isVisible());
  EXPECT_FALSE(home->deleteButton->isVisible());
  EXPECT_FALSE(home->contactIconButton->isVisible());
  ASSERT_NE(home->statusBar, nullptr);
  EXPECT_NE(home->statusBar->battery, nullptr);
  EXPECT_NE(home->statusBar->timeStatus, nullptr);
  EXPECT_NE(home->statusBar->flagStatus, nullptr);
  // The phone body sits at the screen's centre.
  const engine::Vec2 centre = home->bg->convertToWorldSpace(home->phoneBody->getPosition());
  // For the 1080 by 1920 case the expected centre is (540, 960). Half a unit is allowed for
  // rounding.
  EXPECT_NEAR(centre.x, c.width / 2, 0.5f);
  EXPECT_NEAR(centre.y, c.height / 2, 0.5f);
  expectThemed(home);
  EXPECT_EQ(screenNames(), std::vector<std::string>{"MAIN_MENU"});
  // The white flash is gone after a second, the black layer after 0.3 s.
  stepSeconds(1.0f);
  EXPECT_FALSE(home->fadeLayer->isVisible());
}

// Height over width is 1.5, about 1.78 and 2.0. On Android these ratios lead to the iPhone 4,
// iPhone and iPad layouts in that order, so the names stand for shapes, not for the device in use.
INSTANTIATE_TEST_SUITE_P(AllLayoutClasses, HomeLayoutTest,
                         ::testing::Values(LayoutCase{1280, 1920, LAYOUT_IPHONE_4},
                                           LayoutCase{1080, 1920, LAYOUT_IPHONE},
                                           LayoutCase{1080, 2160, LAYOUT_IPAD}));

// Layout files that do not hold the phone build nothing and say why.
TEST_F(PhoneGameSceneTest, ABrokenLayoutFileBuildsNoScreen) {
  // The shipped file serves as the source, and each case damages its own copy of the text in
  // exactly one place.
  const std::string good = testing_support::TempDir::read(
      engine::FileUtils::getInstance()->fullPathForFilename("phone-game-iphone.ccbi"));
  ASSERT_FALSE(good.empty());
  struct Case {
    std::string from, to, logged;
  };
  // The first case leaves bg unassigned, the second leaves no holder with tag 102, and the third
  // gives a member a node of another class than it expects.
  const Case cases[] = {
      {"\"memberName\": \"bg\",", "", "lacks \"bg\""},
      {"\"tag\": 102,", "\"tag\": 103,", "lacks \"bg\" or one of"},
      {"\"class\": \"Sprite\",", "\"class\": \"Node\",",
       "function:onAssignMemberVariable line:104"},
  };
  for (const Case& c : cases) {
    std::string text = good;
    const size_t at = text.find(c.from);
    // Reports a layout file whose wording has changed. Without this stop, replace would throw on
    // npos.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    testing_support::TempDir dir;
    dir.write("phone-game-iphone.ccbi", text);
    // The damaged copy has the same name as the shipped file, so its directory must be searched
    // first.
    engine::FileUtils::getInstance()->addSearchPath(dir.path(), true);
    // The name was already resolved when the good text was read. A remembered path would lead back
    // to the intact file.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    logs.clear();
    EXPECT_EQ(PhoneGameScene::createScene(), nullptr) << c.logged;
    EXPECT_TRUE(logs.contains(c.logged)) << c.logged;
    EXPECT_GT(logs.errorCount(), 0u);
    // Takes this case's directory out of the search again, so the next case finds only its own
    // copy.
    engine::FileUtils::getInstance()->setSearchPaths({"generic", "sounds", "sd"});
  }
}

TEST_F(PhoneGameSceneTest, KeysAppendDigitsPlayTheThemesSoundAndShowTheContact) {
  PhoneGameScene* home = runHome();
  ASSERT_NE(home, nullptr);
  stepSeconds(1);
  clearEvents();
  clearSounds();
  press(home, {1, 2, 3, 4, 5});
  EXPECT_EQ(home->numbersLabel->getString(), "12345");
  // The index counts from zero while the icon files count from one, so index 2 goes with
  // Cont_mini_3.png.
  EXPECT_EQ(home->contactIndex, 2);
  EXPECT_TRUE(home->deleteButton->isVisible());
  EXPECT_TRUE(home->contactIconButton->isVisible());
  EXPECT_NE(normalImage(home->contactIconButton).find("contact-icons/Cont_mini_3.png"),
            std::string::npos);
  // For theme4 the digit sounds lie in a language folder. For theme1, further down, they lie
  // directly in the theme's folder.
  EXPECT_EQ(soundsPlayed(),
            (std::vector<std::string>{"theme4/English/1.mp3", "theme4/English/2.mp3",
                                      "theme4/English/3.mp3", "theme4/English/4.mp3",
                                      "theme4/English/5.mp3"}));
  ASSERT_EQ(events().size(), 5u);
  // The event's second part joins a name and its value with "&" and separates the pairs with "$".
  EXPECT_EQ(events()[0], std::make_pair(std::string("NUMBER_PAD_BUTTON_PRESSED"),
                                        std::string("key&1$theme&theme4")));
  // The label is sized by the number field and drawn in yellow.
  EXPECT_EQ(home->numbersLabel->getFontName(), "DR_Agu.ttf");
  EXPECT_EQ(home->numbersLabel->getTextColor(), engine::Color4B(240, 226, 2, 255));

  press(home, {6, 7, 8});
  // The field keeps seven digits. Typing 6, 7 and 8 after 12345 makes eight, so the oldest one,
  // the 1, drops off the front.
  EXPECT_EQ(home->numbersLabel->getString(), "2345678");
  // With no contact for the number the index is -1, and the icon hides while the delete button
  // stays.
  EXPECT_EQ(home->contactIndex, -1);
  EXPECT_FALSE(home->contactIconButton->isVisible());
  EXPECT_TRUE(home->deleteButton->isVisible());

  // Another theme, another digit sound.
  ThemeManager::switchToTheme(0);
  // Theme indexes start at zero, so 0 selects theme1.
  clearSounds();
  press(home, {7});
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"theme1/7.mp3"});

  // The delete button clears every digit.
  clearSounds();
  clearEvents();
  tapNode(home->deleteButton);
  EXPECT_EQ(home->numbersLabel->getString(), "");
  EXPECT_FALSE(home->deleteButton->isVisible());
  EXPECT_EQ(eventNames(), std::vector<std::string>{"CLEAR_BUTTON_PRESSED"});
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"delete.mp3"});
  // The icon takes its tap and does nothing.
  press(home, {1, 0, 0, 0, 0});
  // The number was cleared before, so 10000 is the whole number and matches the contact at index
  // 4.
  EXPECT_EQ(home->contactIndex, 4);
  clearEvents();
  tapNode(home->contactIconButton);
  EXPECT_TRUE(events().empty());
}

TEST_F(PhoneGameSceneTest, CallWithoutAContactFadesAndOpensTheContactsPage) {
  PhoneGameScene* home = runHome();
  ASSERT_NE(home, nullptr);
  stepSeconds(1);
  // 9999 belongs to no contact, which sends the call button to the contacts page instead of a
  // ringing call.
  press(home, {9, 9, 9, 9});
  clearEvents();
  clearSounds();
  tapNode(home->callButton);
  EXPECT_EQ(eventNames(), std::vector<std::string>{"CALL_BUTTON_PRESSED"});
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"click.mp3"});
  // The button goes dead at once, so a second tap during the fade cannot open the page twice.
  EXPECT_FALSE(home->callButton->isEnabled());
  EXPECT_TRUE(home->fadeLayer->isVisible());
  // One step short of half a second the page must not be there yet. The two frames that follow
  // cross that moment and add the second scene.
  stepSeconds(0.5f - kStep);
  EXPECT_EQ(sceneCount(), 1u);
  stepFrames(2);
  ASSERT_EQ(sceneCount(), 2u);
  // The contacts page is itself the running scene, whereas the home screen is the first child of
  // its scene.
  auto* page = dynamic_cast<MainScene*>(runningScene());
  ASSERT_NE(page, nullptr);

  // Back on the home screen the number is gone and the controls work again.
  stepSeconds(0.5f);
  tapNode(page->backButton);
  stepFrames(1);
  // The very same home object comes back, so its state has to be reset; nothing is rebuilt.
  EXPECT_EQ(runningScene()->getChildren().at(0), home);
  EXPECT_EQ(home->numbersLabel->getString(), "");
  // The label and the stored digits are cleared together. Digits left behind would return with the
  // next key.
  EXPECT_TRUE(home->digits.empty());
  EXPECT_TRUE(home->callButton->isEnabled());
}

TEST_F(PhoneGameSceneTest, CallWithAContactRingsAfterAPause) {
  PhoneGameScene* home = runHome();
  ASSERT_NE(home, nullptr);
  stepSeconds(1);
  press(home, {1, 2, 3, 4, 5});
  clearSounds();
  logs.clear();
  tapNode(home->callButton);
  // Hearing call.mp3 and not click.mp3 shows that 12345 was recognised as a contact's number.
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"call.mp3"});
  EXPECT_FALSE(home->keys[0]->isEnabled());
  const size_t before = sceneCount();
  // The pause is 0.3 s: one step short of it the scene count is unchanged, and the next frame adds
  // the call.
  stepSeconds(0.3f - kStep);
  EXPECT_EQ(sceneCount(), before);
  stepFrames(1);
  ASSERT_EQ(sceneCount(), before + 1);
  stepFrames(1);
  // Behind a fade through black, the Pirate's page for a call from the dial pad.
  auto* fade = dynamic_cast<engine::TransitionScene*>(runningScene());
  ASSERT_NE(fade, nullptr);
  ASSERT_EQ(fade->getInScene()->getChildrenCount(), 1u);
  auto* page = dynamic_cast<CallingPageScene*>(fade->getInScene()->getChildren()[0]);
  ASSERT_NE(page, nullptr);
  // The character id is the contact index plus one: 12345 gives index 2 and so id 3.
  EXPECT_EQ(page->characterId, 3);
  EXPECT_EQ(page->callSource, CALL_FROM_DIALER);
}

TEST_F(PhoneGameSceneTest, ThemeButtonCyclesTheFiveThemesAndTheFlagShowsOnlyOnTheFourth) {
  PhoneGameScene* home = runHome();
  ASSERT_NE(home, nullptr);
  stepSeconds(1);
  EXPECT_TRUE(home->statusBar->flagStatus->isVisible());
  clearEvents();
  // The screen starts on theme4, so the first tap gives theme5 and the second wraps round to
  // theme1. Five taps make a full circle.
  const char* themes[] = {"theme5", "theme1", "theme2", "theme3", "theme4"};
  for (const char* theme : themes) {
    clearSounds();
    tapNode(home->themeButton);
    EXPECT_EQ(ThemeManager::getCurrentTheme(), theme);
    // Events are cleared once before the loop and pile up over the taps, so the newest one is
    // read. Sounds are cleared for each tap and compared whole.
    EXPECT_EQ(events().back(), std::make_pair(std::string("SWITCH_THEME_BUTTON_PRESSED"),
                                              std::string("theme&") + theme));
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"contact_button.mp3"});
    EXPECT_EQ(home->statusBar->flagStatus->isVisible(), std::string(theme) == "theme4");
    EXPECT_FALSE(home->contactsButton->isVisible());
    // Run after each switch, this catches a sprite of the previous theme that was not removed.
    expectThemed(home);
  }
}

TEST_F(PhoneGameSceneTest, MusicToggleFollowsAndWritesSoundOn) {
  PhoneGameScene* home = runHome();
  ASSERT_NE(home, nullptr);
  // Checked before any time is stepped: the music starts together with the screen.
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"main_background.mp3"});
  // Each button is named after what tapping it does, so the "off" button is the one on show while
  // sound is on.
  EXPECT_TRUE(home->musicOffButton->isVisible());
  EXPECT_FALSE(home->musicOnButton->isVisible());
  stepSeconds(1);
  clearEvents();
  clearSounds();
  tapNode(home->musicOffButton);
  // The default passed is the opposite of the expected value, so the check fails if the key was
  // never written. The read after the second tap does the same with false.
  EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("sound-on", true));
  EXPECT_FALSE(SoundManager::isBackgroundMusicPlaying());
  EXPECT_TRUE(home->musicOnButton->isVisible());
  EXPECT_FALSE(home->musicOffButton->isVisible());
  tapNode(home->musicOnButton);
  EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("sound-on", false));
  EXPECT_EQ(soundsPlayed(),
            (std::vector<std::string>{"click.mp3", "click.mp3", "main_background.mp3"}));
  EXPECT_EQ(events()[0].second, "mute&on");
  EXPECT_EQ(events()[1].second, "mute&off");
  EXPECT_TRUE(home->musicOffButton->isVisible());
}

TEST_F(PhoneGameSceneTest, WithSoundOffTheScreenStartsNoMusic) {
  // Must be stored before runHome, as the screen picks its button and decides on the music while
  // starting.
  engine::UserDefault::getInstance()->setBoolForKey("sound-on", false);
  PhoneGameScene* home = runHome();
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->musicOnButton->isVisible());
  EXPECT_FALSE(home->musicOffButton->isVisible());
  stepSeconds(1);
  EXPECT_TRUE(soundsPlayed().empty());
}

TEST_F(PhoneGameSceneTest, SetControlsEnabledSwitchesTheListenerAndEveryButtonTogether) {
  PhoneGameScene* home = runHome();
  ASSERT_NE(home, nullptr);
  auto* dispatcher = director()->getEventDispatcher();
  // Enabling twice must not register a second listener. If it did, one disabling call would not
  // bring the count down by exactly one, as checked below.
  home->setControlsEnabled(true);
  home->setControlsEnabled(true);
  const size_t withControls = dispatcher->getListenerCount();
  EXPECT_TRUE(dispatcher->hasEventListenersForTarget(home));
  home->setControlsEnabled(false);
  EXPECT_FALSE(dispatcher->hasEventListenersForTarget(home));
  EXPECT_EQ(dispatcher->getListenerCount(), withControls - 1);
  for (auto* button : home->controls) {
    EXPECT_FALSE(button->isEnabled());
    // Disabled buttons keep their normal look, so the screen does not turn grey while it waits for
    // a transition.
    EXPECT_TRUE(button->isBright());
  }
  // The battery's button belongs to the status bar and is checked apart from the controls list. It
  // has to follow the same switch.
  EXPECT_FALSE(home->statusBar->battery->button->isEnabled());
  EXPECT_TRUE(home->statusBar->battery->button->isBright());
  // A disabled key takes no press.
  stepSeconds(1);
  clearEvents();
  tapNode(home->keys[5]);
  EXPECT_TRUE(events().empty());
  home->setControlsEnabled(true);
  EXPECT_TRUE(home->keys[5]->isEnabled());
  EXPECT_TRUE(home->statusBar->battery->button->isEnabled());
}

}  // namespace
