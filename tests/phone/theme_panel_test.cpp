/*
 * Drives the theme chooser with touches and stepped time, and checks its layout, marks, timing and
 * position arithmetic. Tests of the panel by itself get it from shownPanel(), which collects the
 * states it announces in reports; others start the home screen to see the two work together. Strip
 * order differs from theme numbering, so a thumbnail's place in the strip and the theme index in
 * its tag must be kept apart. Many expectations count on the run starting at theme index 3.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HomeFixture.h"
#include "app/ThemeManager.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "phone/ImageSize.h"
#include "phone/PhoneGameScene.h"
#include "phone/ThemePanel.h"

namespace {

class ThemePanelTest : public phone_testing::HomeFixture {
 protected:
  // A panel on a running scene, listened to, shown at once.
  ThemePanel* shownPanel() {
    engine::Scene* scene = runEmptyScene();
    ThemePanel* panel = ThemePanel::createThemePanel();
    // Callers have to assert on this null before they touch the panel.
    if (!panel) return nullptr;
    scene->addChild(panel);
    // The listener goes in before the showing, so a state announced by showPanel() itself would
    // land in reports too.
    panel->addEventListener([this](PanelStates state) { reports.push_back(state); });
    panel->showPanel(false);
    return panel;
  }
  static bool marked(engine::Sprite* thumbnail) {
    // A mark is two overlays together; a thumbnail with just one of them visible counts as
    // unmarked. Both children must exist, as the lookups are used directly.
    return thumbnail->getChildByName("selected-sprite")->isVisible() &&
           thumbnail->getChildByName("dark-sprite")->isVisible();
  }
  static int markedCount(ThemePanel* panel) {
    int count = 0;
    for (engine::Sprite* thumbnail : panel->thumbnails)
      count += marked(thumbnail);
    return count;
  }
  std::vector<PanelStates> reports;
};

TEST_F(ThemePanelTest, IsBuiltHiddenWithTheLanguageThemeFirst) {
  PhoneGameScene* home = runHome();
  ASSERT_NE(home, nullptr);
  ThemePanel* panel = home->themePanel;
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getParent(), home);
  EXPECT_EQ(panel->getLocalZOrder(), 200);
  EXPECT_FALSE(panel->isVisible());
  // Hidden means parked far off the screen as well as invisible, with no touch listener and the
  // close button off.
  EXPECT_EQ(panel->getPosition(), engine::Vec2(-100000, -100000));
  EXPECT_EQ(panel->touchListener, nullptr);
  EXPECT_FALSE(panel->closeButton->isEnabled());

  const float W = director()->getVisibleSize().width;
  // The tap threshold follows the image's own width, while the thumbnail sizes follow the screen
  // width W.
  const engine::Size reference = imageSize("theme-popup/theme1.png");
  EXPECT_FLOAT_EQ(panel->tapThreshold, 0.1f * reference.width);
  EXPECT_FLOAT_EQ(panel->thumbnailSize.width, 0.26f * W);
  EXPECT_FLOAT_EQ(panel->thumbnailStep, 0.02f * W + 0.26f * W);
  ASSERT_EQ(panel->thumbnails.size(), 5u);
  // Theme index at each place in the strip. Image names count from 1, so the first thumbnail has
  // tag 3 and shows theme4.
  const int order[] = {3, 0, 1, 2, 4};
  for (size_t i = 0; i < 5; ++i) {
    engine::Sprite* thumbnail = panel->thumbnails[i];
    EXPECT_EQ(thumbnail->getTag(), order[i]);
    EXPECT_NE(thumbnail->getTexture()->getPath().find("theme" + std::to_string(order[i] + 1)),
              std::string::npos);
    EXPECT_FLOAT_EQ(boundingSize(thumbnail).width, 0.26f * W);
    EXPECT_FLOAT_EQ(thumbnail->getPositionY(), panel->hiddenY);
    // Centres start at the margin plus half a thumbnail, 0.15 W, and go on in steps of 0.28 W. The
    // last is at 1.27 W, beyond the right edge of an unscrolled strip.
    EXPECT_FLOAT_EQ(thumbnail->getPositionX(),
                    0.02f * W + 0.13f * W + static_cast<float>(i) * panel->thumbnailStep);
    EXPECT_FALSE(marked(thumbnail));
  }
  EXPECT_EQ(panel->scrollView->getInnerContainer(), panel->thumbnails[0]->getParent());
}

TEST_F(ThemePanelTest, ShowingMarksTheCurrentThemeAndAnimatesTheStripIn) {
  ThemePanel* panel = shownPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 0));
  EXPECT_NE(panel->touchListener, nullptr);
  EXPECT_TRUE(panel->closeButton->isEnabled());
  EXPECT_TRUE(marked(panel->thumbnails[0]));
  EXPECT_EQ(markedCount(panel), 1);
  EXPECT_EQ(panel->dimLayer->getOpacity(), 150);
  EXPECT_FLOAT_EQ(panel->thumbnails[4]->getPositionY(), panel->shownY);

  // Hiding from code without animation reports nothing, unlike the close area, which ends in
  // PANEL_CLOSED.
  panel->hidePanel(false);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(reports.empty());

  // The theme changes while the panel is hidden, so the next showing has to work out the marks
  // afresh. Theme index 2 sits at place 3.
  ThemeManager::switchToTheme(2);
  panel->showPanel(true);
  EXPECT_TRUE(marked(panel->thumbnails[3]));
  EXPECT_EQ(panel->dimLayer->getOpacity(), 0);
  // The last thumbnail starts 0.4 s late and takes 0.5 s.
  stepSeconds(0.875f);
  EXPECT_NE(panel->thumbnails[4]->getPositionY(), panel->shownY);
  stepSeconds(0.125f);
  EXPECT_FLOAT_EQ(panel->thumbnails[4]->getPositionY(), panel->shownY);
  EXPECT_EQ(panel->dimLayer->getOpacity(), 150);
}

TEST_F(ThemePanelTest, ATapOnAThumbnailChoosesItsThemeThenClosesThePanel) {
  ThemePanel* panel = shownPanel();
  ASSERT_NE(panel, nullptr);
  // Drops earlier sounds, so that the list below holds the tap's own click alone.
  clearSounds();
  tapNode(panel->thumbnails[2]);  // theme index 1
  EXPECT_EQ(ThemeManager::getCurrentThemeIndex(), 1);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"click.mp3"});
  EXPECT_TRUE(marked(panel->thumbnails[2]));
  EXPECT_EQ(markedCount(panel), 1);
  // Input goes off at the choice itself, long before the panel is gone, so a second tap cannot
  // change the theme during the wait.
  EXPECT_EQ(panel->touchListener, nullptr);
  EXPECT_FALSE(panel->closeButton->isEnabled());

  // Further taps choose nothing.
  tapNode(panel->thumbnails[4]);
  EXPECT_EQ(ThemeManager::getCurrentThemeIndex(), 1);

  stepSeconds(0.5f - kStep);
  EXPECT_TRUE(reports.empty());
  stepSeconds(kStep);
  EXPECT_EQ(reports, std::vector<PanelStates>{PANEL_THEME_SELECTED});
  // The hide starts at 0.6 s and ends 0.6 s later (its action starts with the next frame).
  stepSeconds(0.7f - kStep);
  // This is one frame short of 1.2 s after the tap (0.5 + 0.7), so the panel must still be there.
  EXPECT_TRUE(panel->isVisible());
  stepSeconds(2 * kStep);
  EXPECT_EQ(reports, (std::vector<PanelStates>{PANEL_THEME_SELECTED, PANEL_CLOSED}));
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(panel->getPosition(), engine::Vec2(-100000, -100000));
}

TEST_F(ThemePanelTest, SwipesAndMissesChooseNothing) {
  ThemePanel* panel = shownPanel();
  ASSERT_NE(panel, nullptr);
  const engine::Vec2 first = centreOf(panel->thumbnails[0]);

  // Sideways beyond the threshold: a swipe.
  touchBegan(0, first);
  touchMoved(0, first + engine::Vec2(panel->tapThreshold + 2, 0));
  touchEnded(0, first + engine::Vec2(panel->tapThreshold + 2, 0));
  // Longer than the 0.5 s a choice takes to be reported, so a late report would show up here.
  stepSeconds(1.0f);
  EXPECT_TRUE(reports.empty());

  // Between two thumbnails, and beside the last one.
  const float gapX = panel->thumbnails[0]->getPositionX() + panel->thumbnailStep / 2;
  // The gap point is 0.15 W + 0.14 W = 0.29 W, between thumbnails that cover 0.02 to 0.28 W and
  // 0.30 to 0.56 W. The other is 1.55 W, past the last edge at 1.40 W.
  for (float x : {gapX, panel->thumbnails[4]->getPositionX() + panel->thumbnailStep}) {
    tap(panel->scrollView->getInnerContainer()->convertToWorldSpace(
        engine::Vec2(x, panel->shownY)));
  }
  stepSeconds(1.0f);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(ThemeManager::getCurrentThemeIndex(), 3);

  // Up and down only: still a tap on the thumbnail where it ends.
  const engine::Vec2 second = centreOf(panel->thumbnails[1]);
  touchBegan(0, second);
  touchMoved(0, second + engine::Vec2(0, 30));
  touchEnded(0, second + engine::Vec2(0, 30));
  EXPECT_EQ(ThemeManager::getCurrentThemeIndex(), 0);
}

TEST_F(ThemePanelTest, TheCloseAreaHidesThePanelSilently) {
  ThemePanel* panel = shownPanel();
  ASSERT_NE(panel, nullptr);
  clearSounds();
  const float H = director()->getVisibleSize().height;
  // y grows upwards, so this point lies near the top left corner.
  tap(engine::Vec2(100, H - 100));
  EXPECT_TRUE(soundsPlayed().empty());
  EXPECT_FALSE(panel->closeButton->isEnabled());
  stepSeconds(0.6f - kStep);
  EXPECT_TRUE(reports.empty());
  stepSeconds(kStep);
  EXPECT_EQ(reports, std::vector<PanelStates>{PANEL_CLOSED});
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(ThemeManager::getCurrentThemeIndex(), 3);
}

TEST_F(ThemePanelTest, TheHomeScreenTakesTheChosenThemeAndItsControlsBack) {
  PhoneGameScene* home = runHome();
  ASSERT_NE(home, nullptr);
  stepSeconds(1.0f);
  // The panel is opened directly below, so the test switches the controls off itself in order to
  // see them return.
  home->setControlsEnabled(false);
  home->themePanel->showPanel(false);
  tapNode(home->themePanel->thumbnails[4]);  // theme5
  // Half a second brings the selection report: the phone body has changed by then, but the
  // controls stay off until the panel has closed, at about 1.2 s.
  stepSeconds(0.5f);
  const std::string body =
      dynamic_cast<engine::Sprite*>(home->phoneBody->getChildren()[0])->getTexture()->getPath();
  EXPECT_NE(body.find("theme5/Bg.png"), std::string::npos);
  EXPECT_FALSE(home->languageButton->isVisible());
  EXPECT_TRUE(controlsOff(home));
  stepSeconds(1.0f);
  EXPECT_TRUE(controlsOn(home));
}

TEST_F(ThemePanelTest, PositionQueries) {
  ThemePanel* panel = shownPanel();
  ASSERT_NE(panel, nullptr);
  const float W = director()->getVisibleSize().width;
  // Centres at 0.15 W, 0.43 W, 0.71 W, ...: the second is nearest the middle.
  EXPECT_EQ(panel->getMiddleThemeId(), 1);
  ASSERT_EQ(panel->currentThemeIndex, 3);
  EXPECT_EQ(panel->getNextThemeId(1), 4);
  // Wraps round the five places: 3 + 2 = 5 becomes 0.
  EXPECT_EQ(panel->getNextThemeId(2), 0);
  EXPECT_EQ(panel->getNextThemeId(4, 3), 2);
  EXPECT_EQ(panel->getPrevThemeId(1), 2);
  // With two arguments the first is the start and the second the number of steps: 0 - 2 = -2 wraps
  // to 3.
  EXPECT_EQ(panel->getPrevThemeId(0, 2), 3);
  EXPECT_EQ(panel->getNextTheme(1), panel->thumbnails[4]);
  EXPECT_EQ(panel->getPrevTheme(4), panel->thumbnails[4]);
  EXPECT_EQ(panel->getNextTheme(9), nullptr);  // past the strip
  const int step = static_cast<int>(panel->thumbnailStep);
  // Half a step is added before the division: 1.14 W / 0.28 W is about 4.07, cut to 4. From the
  // right edge 0.14 W / 0.28 W is cut to 0.
  EXPECT_EQ(panel->getRightThemesCount(0), static_cast<int>(W + panel->thumbnailStep / 2) / step);
  EXPECT_EQ(panel->getRightThemesCount(W), static_cast<int>(panel->thumbnailStep / 2) / step);
}

}  // namespace

namespace {

// A thumbnail image that cannot be loaded fails the panel; the home screen goes on without one.
TEST_F(ThemePanelTest, AnUnloadableThumbnailFailsThePanelButNotTheHomeScreen) {
  testing_support::TempDir broken;
  broken.write("theme-popup/theme3.png", "not a png");
  // The broken image must be found ahead of the real one, and paths resolved earlier must be
  // forgotten, or the good theme3.png would still load.
  engine::FileUtils::getInstance()->addSearchPath(broken.path(), true);
  engine::FileUtils::getInstance()->purgeCachedEntries();
  EXPECT_EQ(ThemePanel::create(), nullptr);
  EXPECT_TRUE(logs.contains("theme-popup/theme3.png cannot be loaded"));
  PhoneGameScene* home = runHome();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->themePanel, nullptr);
  // With no panel to open, the button moves straight on to the next theme, from 3 to 4.
  tapNode(home->themeButton);
  EXPECT_EQ(ThemeManager::getCurrentThemeIndex(), 4);
}

TEST_F(ThemePanelTest, NodeIntersectsNodeComparesBoxesAcrossParents) {
  engine::Scene* scene = runEmptyScene();
  engine::Node* left = engine::Node::create();
  engine::Node* right = engine::Node::create();
  left->setPosition(100, 100);
  right->setPosition(300, 100);
  scene->addChild(left);
  scene->addChild(right);
  engine::Node* a = engine::Node::create();
  engine::Node* b = engine::Node::create();
  a->setContentSize(engine::Size(50, 50));
  b->setContentSize(engine::Size(50, 50));
  left->addChild(a);
  right->addChild(b);
  // The boxes must be compared in world space: the local x ranges, 180..230 and 0..50, do not
  // meet, yet the parents' offsets make them overlap.
  a->setPosition(180, 0);  // world x 280..330 against 300..350
  EXPECT_TRUE(nodeIntersectsNode(a, b));
  EXPECT_TRUE(nodeIntersectsNode(b, a));
  a->setPosition(100, 0);  // world x 200..250
  EXPECT_FALSE(nodeIntersectsNode(a, b));
  // The x ranges still overlap, but y is 160..210 against 100..150, so both axes have to count.
  a->setPosition(180, 60);  // above it
  EXPECT_FALSE(nodeIntersectsNode(a, b));
}

}  // namespace
