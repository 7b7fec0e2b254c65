/*
 * Checks where the call page puts its parts on screens of several shapes, and how the twelve
 * action buttons are arranged and ordered. The height of the bottom strip is the central value:
 * the character background sits on it, the background tiles meet at its top edge, and its ratio to
 * the button height selects three rows or two. The page tests start a ringing call, so the strip
 * is still below the screen and the positions are those before any animation. Expected values are
 * computed from the page's own image sizes and the visible size.
 */
#include <gtest/gtest.h>

#include "call/ActionButtonLayout.h"
#include "call/CallFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "phone/CurDevice.h"
#include "phone/ImageSize.h"

namespace {

using call_testing::CallFixture;
using engine::Application;

class CallLayoutTest : public CallFixture {
 protected:
  engine::Size visible() const { return director()->getVisibleSize(); }
  float buttonWidth() const { return imageSize("Call_Page/Bg_animations_buttons.png").width; }
  // Counts on the tiles being the layer's only children.
  size_t tiles(engine::Node* layer) const { return layer->getChildrenCount(); }
};

TEST_F(CallLayoutTest, PhoneScreenPlacesAvatarBackgroundStripAndTiles) {
  startCall(1, CALL_FROM_DIALER);
  const engine::Size screen = visible();
  const float W = screen.width, H = screen.height;

  // Children in the order of the tree, with their z-orders.
  const auto& children = page->getChildren();
  ASSERT_EQ(children.size(), 7u);
  EXPECT_EQ(children[0], page->topBgLayer);
  EXPECT_EQ(children[1], page->avatar);
  EXPECT_EQ(children[2], page->characterBg);
  EXPECT_EQ(children[3], page->bottomBgLayer);
  EXPECT_EQ(children[4], page->bottomControlsLayer);
  EXPECT_EQ(children[5], page->callingButton);
  EXPECT_EQ(children[6], static_cast<engine::Node*>(page->fadeLayer));
  EXPECT_EQ(page->callingButton->getLocalZOrder(), 101);
  EXPECT_EQ(page->endButtonBg->getLocalZOrder(), 100);

  // The gap above the avatar equals the one at its side. With W = 1000 the avatar is 580 wide,
  // which leaves 210 left, right and above.
  const engine::Rect avatar = page->avatar->getBoundingBox();
  EXPECT_NEAR(avatar.size.width, 0.58f * W, 0.01f);
  EXPECT_NEAR(avatar.getMidX(), W / 2, 0.01f);
  EXPECT_NEAR(H - avatar.getMaxY(), avatar.getMinX(), 0.01f);

  // The background is as wide as the screen and sits on the strip; here its top would fall
  // short of the screen's top, so the strip grows to meet it.
  const engine::Rect background = page->characterBg->getBoundingBox();
  EXPECT_NEAR(background.size.width, W, 0.01f);
  // Confirms that this screen is the case where the strip must grow: the space under the
  // background exceeds the starting height of 3.5 button widths.
  EXPECT_GT(H - background.size.height, 3.5f * buttonWidth());
  EXPECT_NEAR(page->bottomHeight, H - background.size.height, 0.01f);
  EXPECT_NEAR(background.getMinY(), page->bottomHeight, 0.01f);
  EXPECT_NEAR(background.getMaxY(), H, 0.01f);
  // The background stays hidden while ringing, but the character is already placed in it, in the
  // image's own coordinates.
  EXPECT_FALSE(page->characterBg->isVisible());
  EXPECT_EQ(page->character->getParent(), page->characterBg);
  const engine::Size image = page->characterBg->getContentSize();
  EXPECT_FLOAT_EQ(page->character->getPositionX(), 0.5f * image.width);
  EXPECT_FLOAT_EQ(page->character->getPositionY(), 0.1f * image.height);

  // The strip waits below the screen; the end button right of it.
  EXPECT_FLOAT_EQ(page->bottomControlsLayer->getPositionY(), -page->bottomHeight);
  EXPECT_FLOAT_EQ(page->bottomControlsLayer->getContentSize().height, page->bottomHeight);
  EXPECT_GT(page->endButtonBg->getBoundingBox().getMinX(), W - 0.01f);
  EXPECT_FLOAT_EQ(page->endButton->getBoundingBox().getMaxX(),
                  page->endButtonBg->getContentSize().width);

  // The ringing button's lower edge at 0.2 W.
  EXPECT_NEAR(page->callingButton->getBoundingBox().getMinY(), 0.2f * W, 0.01f);
  EXPECT_NEAR(page->callingButton->getBoundingBox().getMidX(), W / 2, 0.01f);

  // As few tiles as cover the space above and below the top of the strip.
  const float tile = imageSize("Call_Page/bg.png").height;
  // The small subtraction keeps a rounding error from demanding an extra tile: a ratio of 2.00001
  // still gives 2, while 2.3 gives 3.
  EXPECT_EQ(tiles(page->topBgLayer),
            static_cast<size_t>(std::ceil((H - page->bottomHeight) / tile - 1e-4f)));
  EXPECT_EQ(tiles(page->bottomBgLayer),
            static_cast<size_t>(std::ceil(page->bottomHeight / tile - 1e-4f)));
  // The seam is the top of the strip: the upper tiles start there and go up, the lower ones start
  // there and go down.
  EXPECT_FLOAT_EQ(page->topBgLayer->getPositionY(), page->bottomHeight);
  EXPECT_FLOAT_EQ(page->topBgLayer->getChildren().front()->getBoundingBox().getMinY(), 0);
  EXPECT_FLOAT_EQ(page->bottomBgLayer->getChildren().front()->getBoundingBox().getMaxY(),
                  page->bottomHeight);
  EXPECT_TRUE(logs.contains("topTotalHeight: "));
  EXPECT_TRUE(logs.contains("bottomTotalHeight: "));
}

// A wide, low screen makes the background reach above the top, so there is no gap to fill and the
// strip keeps its starting height. That height is 3.5 button widths, or 2.5 on the tablet
// platform.
TEST_F(CallLayoutTest, StripKeepsItsStartingHeightWhenTheBackgroundReachesAboveTheScreen) {
  struct Case {
    Application::Platform platform;
    float factor;
  };
  for (const Case c :
       {Case{Application::Platform::OS_LINUX, 3.5f}, Case{Application::Platform::OS_IPAD, 2.5f}}) {
    // Must precede startCall(), because the page lays itself out from the screen and platform when
    // it is created.
    useScreen(1080, 1600, c.platform);
    startCall(1, CALL_FROM_DIALER);
    EXPECT_FLOAT_EQ(page->bottomHeight, c.factor * buttonWidth());
    EXPECT_GT(page->characterBg->getBoundingBox().getMaxY(), visible().height);
    EXPECT_NEAR(page->callingButton->getBoundingBox().getMinY(), 0.2f * 1080, 0.01f);
    director()->popScene();
    stepFrames(1);
  }
}

TEST_F(CallLayoutTest, TallScreenGivesOneTopTileTallerThanTheSpace) {
  // A tile taller than the space above the strip: exactly one.
  useScreen(1080, 1600, Application::Platform::OS_LINUX, 0.3f);
  startCall(1, CALL_FROM_DIALER);
  const float space = visible().height - page->bottomHeight;
  // Checks the premise before the count: if the image or the scale changed so that the tile
  // fitted, the test would stop here with the real reason.
  ASSERT_GT(imageSize("Call_Page/bg.png").height, space);
  EXPECT_EQ(page->topBgLayer->getChildrenCount(), 1u);
}

TEST_F(CallLayoutTest, ThreeRowsOfFourOnATallStrip) {
  startCall(1, CALL_FROM_DIALER);
  const engine::Size strip = page->bottomControlsLayer->getContentSize();
  const engine::Size button = imageSize("Call_Page/Bg_animations_buttons.png");
  // Three rows need a strip taller than three buttons; anything lower gives the arrangement of the
  // next test.
  ASSERT_GT(strip.height, 3 * button.height);

  std::vector<std::string> names;
  for (const auto& action : page->actions)
    names.push_back(action.actionName);
  EXPECT_EQ(names,
            (std::vector<std::string>{"kiss", "dance", "talk", "umbrella", "mixture", "cold",
                                      "sleep", "ball", "skate", "bubblegum", "insect", "rope"}));
  // The whole grid is moved left by half the width of the end button's background, which leaves
  // room for it at the right edge.
  const float c = page->endButtonBg->getBoundingBox().size.width / 2;
  // With a strip 1000 wide and buttons of 100, the gap is (800 - 400) / 7, about 57.
  const float gap = (0.8f * strip.width - 4 * button.width) / 7;
  // With a strip 420 high and buttons of 100, the distance is (420 - 300) / 6 = 20, so the rows
  // lie at +120, 0 and -120 from the middle.
  const float rowDistance = (strip.height - 3 * button.height) / 6;
  for (int i = 0; i < 12; ++i) {
    engine::Node* background = page->buttons[i + 1]->getParent();
    const int column = i % 4;
    // Integer division gives the row, and only the middle one is shifted left by half a button.
    // Button 5 is in row 1, column 1.
    const float rowShift = i / 4 == 1 ? -button.width / 2 : 0;
    const float y = i < 4   ? button.height + rowDistance
                    : i < 8 ? 0
                            : -(button.height + rowDistance);
    EXPECT_NEAR(background->getPositionX(),
                strip.width / 2 + (column - 1) * (button.width + gap) + rowShift - c, 0.01f)
        << i;
    EXPECT_NEAR(background->getPositionY(), strip.height / 2 + y, 0.01f) << i;
    EXPECT_FLOAT_EQ(page->buttons[i + 1]->getPositionX(), button.width / 2);
  }
  EXPECT_FLOAT_EQ(page->endButtonBg->getPositionY(), strip.height / 2);
}

TEST_F(CallLayoutTest, TwoRowsOfSixOnALowStripWithTheEndButtonLevelWithTheTopRow) {
  useScreen(1080, 1600, Application::Platform::OS_IPAD);
  startCall(1, CALL_FROM_DIALER);
  const engine::Size strip = page->bottomControlsLayer->getContentSize();
  const engine::Size button = imageSize("Call_Page/Bg_animations_buttons.png");
  // The lower starting height on the tablet platform keeps the strip within three button heights,
  // which selects two rows.
  ASSERT_LE(strip.height, 3 * button.height);

  std::vector<std::string> names;
  for (const auto& action : page->actions)
    names.push_back(action.actionName);
  EXPECT_EQ(names,
            (std::vector<std::string>{"kiss", "dance", "sleep", "mixture", "ball", "cold", "talk",
                                      "umbrella", "skate", "bubblegum", "insect", "rope"}));
  for (int i = 0; i < 12; ++i) {
    engine::Node* background = page->buttons[i + 1]->getParent();
    // Columns are 1.07 button widths apart. The upper row starts at -3.14 widths from the middle
    // and the lower one at -2.64, half a button further right.
    const float x = i < 6 ? (i - 2) * 1.07f * button.width - button.width
                          : (i - 8) * 1.07f * button.width - 0.5f * button.width;
    // The upper offset comes from the button's width and the lower one from its height; the end
    // button shares the upper one.
    const float y = i < 6 ? 0.48f * button.width : -0.48f * button.height;
    EXPECT_NEAR(background->getPositionX(), strip.width / 2 + x, 0.01f) << i;
    EXPECT_NEAR(background->getPositionY(), strip.height / 2 + y, 0.01f) << i;
  }
  EXPECT_FLOAT_EQ(page->endButtonBg->getPositionY(), strip.height / 2 + 0.48f * button.width);
}

TEST(ActionButtonLayout, RowsAndOrderFollowTheStripHeight) {
  // The limit is strict: 3 * 100 = 300 still gives two rows, and 301 is the first height with
  // three.
  EXPECT_EQ(actionButtonRows(301, 100), ActionButtonRows::THREE);
  EXPECT_EQ(actionButtonRows(300, 100), ActionButtonRows::TWO);
  // An order with an unknown entry keeps it at the end.
  const auto ordered = threeRowOrder({{4, "sleep"}, {99, "extra"}, {1, "kiss"}});
  ASSERT_EQ(ordered.size(), 3u);
  // The known names are rearranged, "kiss" ahead of "sleep" although it came last, and the unknown
  // entry is neither dropped nor moved between them.
  EXPECT_EQ(ordered[0].actionName, "kiss");
  EXPECT_EQ(ordered[1].actionName, "sleep");
  EXPECT_EQ(ordered[2].actionName, "extra");
}

}  // namespace
