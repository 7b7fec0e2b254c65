// The home screen and the contacts page on the screens each layout class serves, read from the
// node tree: every control wholly on screen, the phone's keys apart and below the status strip,
// the backdrop and the strip out to the visible edges, each portrait inside its window.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "phone/MainScene.h"
#include "phone/PhoneGameScene.h"
#include "phone/StatusBar.h"
#include "support/AppHarness.h"

namespace {

using testing_support::AppHarness;

// One simulated device. The platform text goes both to the harness and into the test's name, so it
// must consist of characters allowed in a test name.
struct Screen {
  const char* platform;
  float width, height;
};

// GoogleTest finds this function through the namespace of Screen, so the two must stay together.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Screen& screen, std::ostream* out) {
  *out << screen.platform << " " << screen.width << "x" << screen.height;
}

// Gives names such as android_1080x1920. The casts matter: to_string of a float would add
// ".000000", and a dot is not allowed in a test name. Names must also be unique, so no platform
// and size may be listed twice.
std::string screenName(const ::testing::TestParamInfo<Screen>& info) {
  return std::string(info.param.platform) + "_" + std::to_string(int(info.param.width)) + "x" +
         std::to_string(int(info.param.height));
}

// Rounding of the layout arithmetic, in points.
constexpr float kSlack = 0.5f;

// A bounding box is given in the parent's coordinates and already includes the node's own position
// and scale. It therefore goes through the parent's transform; using the node's own would apply
// them twice. A node without a parent is taken to be in world coordinates already.
engine::Rect worldBox(const engine::Node* node) {
  const engine::Rect box = node->getBoundingBox();
  const engine::Node* parent = node->getParent();
  return parent ? parent->getNodeToWorldAffineTransform().apply(box) : box;
}

std::string describe(const engine::Rect& r) {
  return "(" + std::to_string(r.getMinX()) + ", " + std::to_string(r.getMinY()) + ") - (" +
         std::to_string(r.getMaxX()) + ", " + std::to_string(r.getMaxY()) + ")";
}

// The slack widens the outer box on each side. Against an edge at 0, an inner edge at -0.4 still
// counts as inside and one at -0.6 does not.
bool inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.getMinX() >= outer.getMinX() - kSlack &&
         inner.getMaxX() <= outer.getMaxX() + kSlack &&
         inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

// Measures the shared stretch on each axis, and both must exceed the slack. Spans 0 to 100 and
// 99.7 to 200 share 0.3 and count as apart; for separate spans the value is negative.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > kSlack &&
         std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > kSlack;
}

// Goes down depth first and appends to found, without clearing it. The starting node itself is
// neither tested for visibility nor added.
void collectButtons(engine::Node* node, std::vector<engine::ui::Button*>* found) {
  for (engine::Node* child : node->getChildren()) {
    // Skips the whole subtree, because children of a hidden node are not drawn even if their own
    // flag says visible.
    if (!child->isVisible()) continue;
    if (auto* button = dynamic_cast<engine::ui::Button*>(child)) found->push_back(button);
    collectButtons(child, found);
  }
}

std::string imageOf(engine::ui::Button* button) {
  return button->getNormalTexture() ? button->getNormalTexture()->getPath() : "(no image)";
}

// The strip is recognised by its image among the bar's direct children, and the result is null if
// no child has it.
const engine::Sprite* stripOf(StatusBar* bar) {
  for (engine::Node* child : bar->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    if (sprite && sprite->getTexture() &&
        sprite->getTexture()->getPath().find("Up.png") != std::string::npos) {
      return sprite;
    }
  }
  return nullptr;
}

// Launches the complete app on the device of the current parameter, so positions come from the
// real start-up and layout, not from nodes built by hand.
class ScreenFitTest : public ::testing::TestWithParam<Screen> {
 protected:
  // Static because it runs in the initialiser of app, while the fixture is still being
  // constructed.
  static AppHarness::Device device() {
    AppHarness::Device d;
    d.platform = GetParam().platform;
    d.width = GetParam().width;
    d.height = GetParam().height;
    return d;
  }

  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests can use home()
    // without a null check.
    ASSERT_TRUE(app.launch());
    ASSERT_TRUE(app.stepUntil([] { return home() != nullptr; }, 10));
    app.stepFrames(64);  // the white flash is gone
    auto* director = engine::Director::getInstance();
    // The visible area need not start at (0, 0) when the design area is cropped to fit, so checks
    // compare with this rectangle and not with zero.
    visible = engine::Rect(director->getVisibleOrigin(), director->getVisibleSize());
  }

  // Null until the running scene has the home screen as its first child. SetUp polls it from
  // launch on, so an absent or empty scene has to be tolerated.
  static PhoneGameScene* home() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<PhoneGameScene*>(scene->getChildren().at(0));
  }
  static MainScene* contactsPage() {
    return dynamic_cast<MainScene*>(engine::Director::getInstance()->getRunningScene());
  }

  void tapNode(engine::Node* node) { app.tap(AppHarness::centreOf(node)); }

  void expectButtonsOnScreen(engine::Node* screen) {
    std::vector<engine::ui::Button*> buttons;
    collectButtons(screen, &buttons);
    // With an empty list the loop below would pass without having checked a single button.
    EXPECT_FALSE(buttons.empty());
    for (engine::ui::Button* button : buttons) {
      EXPECT_TRUE(inside(worldBox(button), visible))
          << imageOf(button) << " at " << describe(worldBox(button)) << " off "
          << describe(visible);
    }
  }

  // The strip spans the visible width and its top meets the visible top.
  void expectStripReachesTheEdges(StatusBar* bar) {
    ASSERT_NE(bar, nullptr);
    const engine::Sprite* strip = stripOf(bar);
    ASSERT_NE(strip, nullptr);
    const engine::Rect box = worldBox(strip);
    // These comparisons are one-sided on purpose: the strip may stick out past the visible edges
    // but may not stop short of them.
    EXPECT_LE(box.getMinX(), visible.getMinX() + kSlack) << describe(box);
    EXPECT_GE(box.getMaxX(), visible.getMaxX() - kSlack) << describe(box);
    EXPECT_GE(box.getMaxY(), visible.getMaxY() - kSlack) << describe(box);
  }

  // Covers the visible rectangle up to `top` (the strip covers the rest).
  void expectCoversTheScreen(const engine::Node* node, const char* what, float top) {
    ASSERT_NE(node, nullptr) << what;
    // Runs from the visible origin up to top. With an origin at y 100 and top at 1900 it is 1800
    // high.
    const engine::Rect below(visible.origin,
                             engine::Size(visible.size.width, top - visible.getMinY()));
    // Here the screen area is the inner box and the node the outer one, the reverse of the button
    // check.
    EXPECT_TRUE(inside(below, worldBox(node)))
        << what << " " << describe(worldBox(node)) << " leaves part of " << describe(below);
  }

  // The phone's own controls: keys apart from each other, all of them below the strip.
  void expectPhoneControlsFit(PhoneGameScene* screen) {
    std::vector<engine::ui::Button*> keys(screen->keys.begin(), screen->keys.end());
    for (engine::ui::Button* button :
         {screen->themeButton, screen->musicOnButton, screen->musicOffButton, screen->callButton}) {
      // The two music buttons take turns being visible, so the hidden one must stay out of the
      // comparison.
      if (button->isVisibleWithAncestors()) keys.push_back(button);
    }
    for (size_t i = 0; i < keys.size(); ++i) {
      // Stopping before i compares each pair once and no button with itself. Thirteen buttons make
      // 78 pairs.
      for (size_t j = 0; j < i; ++j) {
        EXPECT_FALSE(overlap(worldBox(keys[i]), worldBox(keys[j])))
            << imageOf(keys[i]) << " " << describe(worldBox(keys[i])) << " overlaps "
            << imageOf(keys[j]) << " " << describe(worldBox(keys[j]));
      }
    }
    const float stripBottom = worldBox(stripOf(screen->statusBar)).getMinY();
    // These two join only after the overlap loop. They sit in the number panel and are checked
    // just against the strip, and skipped while hidden.
    keys.push_back(screen->deleteButton);
    keys.push_back(screen->contactIconButton);
    for (engine::ui::Button* button : keys) {
      if (!button->isVisibleWithAncestors()) continue;
      EXPECT_LE(worldBox(button).getMaxY(), stripBottom + kSlack)
          << imageOf(button) << " reaches under the status strip";
    }
  }

  // Built with the device before SetUp runs; SetUp then launches it.
  AppHarness app{device()};
  engine::Rect visible;
};

TEST_P(ScreenFitTest, HomeScreenFitsWithAndWithoutANumber) {
  PhoneGameScene* screen = home();
  // The limit is the top of the visible area, so the backdrop must reach behind the strip as well.
  expectCoversTheScreen(screen->getChildByName("backdrop"), "the backdrop", visible.getMaxY());
  expectStripReachesTheEdges(screen->statusBar);
  expectButtonsOnScreen(screen);
  expectPhoneControlsFit(screen);

  // A number shows the delete button and the contact's icon in the number panel.
  for (int digit : {1, 2, 3, 4, 5}) {
    tapNode(screen->keys[static_cast<size_t>(digit)]);
    app.stepFrames(8);
  }
  ASSERT_TRUE(screen->contactIconButton->isVisible());
  ASSERT_TRUE(screen->deleteButton->isVisible());
  // Repeats the checks because two more buttons are on show now.
  expectButtonsOnScreen(screen);
  expectPhoneControlsFit(screen);
}

TEST_P(ScreenFitTest, ContactsPageShowsEveryPortraitWholeInItsWindow) {
  // No number has been typed, so the call button leads to the contacts page.
  tapNode(home()->callButton);
  ASSERT_TRUE(app.stepUntil([] { return contactsPage() != nullptr; }, 3));
  MainScene* page = contactsPage();
  app.stepFrames(32);  // the fade-in is over
  const engine::Node* background = page->characterNodes.at(0)->getParent();
  // Unlike the home backdrop, this one only has to reach the strip's lower edge.
  expectCoversTheScreen(background, "the page", worldBox(stripOf(page->statusBar)).getMinY());
  expectStripReachesTheEdges(page->statusBar);
  expectButtonsOnScreen(page);

  // The windows are round, 0.16 page widths in radius, around each holder; the portraits move
  // now and then, so every pose of a few seconds counts.
  const float radius = 0.16f * worldBox(background).size.width;
  // Looks at every fourth of 256 frames, which makes 64 poses.
  for (int frame = 0; frame < 4 * 64; frame += 4) {
    for (engine::Node* holder : page->characterNodes) {
      const engine::Node* spine = holder->getChildByName("spine");
      ASSERT_NE(spine, nullptr);
      // The holder's position is in its parent's coordinates, so the parent converts it.
      const engine::Vec2 centre = holder->getParent()->convertToWorldSpace(holder->getPosition());
      // The square around the round window: a page 1000 wide gives a radius of 160 and a square of
      // 320.
      const engine::Rect window(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
      const engine::Rect box = worldBox(spine);
      // A portrait shrunk to almost nothing would fit any window, so it must also be taller than
      // half of its window.
      EXPECT_GT(box.size.height, radius) << "portrait " << holder->getTag() << " is tiny";
      // Stops at the first bad pose, which would otherwise be reported again for many of the later
      // frames.
      ASSERT_TRUE(inside(box, window))
          << "portrait " << holder->getTag() << " " << describe(box) << " outside its window "
          << describe(window) << " at frame " << frame;
    }
    app.stepFrames(4);
  }
}

// Android phones and tablets of every layout class, iPhones of both of theirs, two iPads.
INSTANTIATE_TEST_SUITE_P(
    LayoutClassTable, ScreenFitTest,
    ::testing::Values(Screen{"android", 800, 1280}, Screen{"android", 1080, 1920},
                      Screen{"android", 1080, 2400}, Screen{"android", 1440, 3120},
                      Screen{"android", 1536, 2048}, Screen{"iphone", 640, 960},
                      Screen{"iphone", 750, 1334}, Screen{"iphone", 1125, 2436},
                      Screen{"ipad", 1536, 2048}, Screen{"ipad", 2048, 2732}),
    screenName);

}  // namespace
