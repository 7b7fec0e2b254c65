/*
 * Drives simulated touches through the event dispatcher into a small scene and compares which
 * callbacks ran, in which order. The button and both layer listeners append to one shared trace,
 * so a single vector shows who heard a touch, who was skipped and who hid it from the rest. Tests
 * change the scene or the callbacks after SetUp, send touches with the fixture's helpers, then
 * compare the trace and clear it before the next touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "support/EngineTest.h"

namespace {

using engine::Vec2;
using engine::ui::Widget;

// A button over a layer listener over another layer listener, all in one scene:
//   back (z 0) < front (z 1) < button (child of front, 100 x 100 at (500, 500)).
class TouchDispatchTest : public testing_support::EngineTest {
 protected:
  // TableOfCases calls this again for each of its cases, so it also puts back trace and claims,
  // which would otherwise keep what the case before left in them.
  void SetUp() override {
    EngineTest::SetUp();
    trace.clear();
    claims = true;
    scene = runEmptyScene();
    back = engine::Layer::create();
    front = engine::Layer::create();
    scene->addChild(back, 0);
    scene->addChild(front, 1);
    button = engine::ui::Button::create();
    button->setContentSize(engine::Size(100, 100));
    button->setPosition(Vec2(500, 500));
    front->addChild(button);
    // The enum value is the index into names, so the four strings must stay in the order of
    // TouchEventType.
    button->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
      static const char* names[] = {"began", "moved", "ended", "canceled"};
      trace.push_back(std::string("button ") + names[static_cast<int>(type)]);
    });
    // back swallows and front does not. In the usual order front is asked first and both hear a
    // touch; once front drops to z -1, back is asked first, swallows, and front hears nothing.
    backListener = listen(back, "back", true);
    frontListener = listen(front, "front", false);
  }

  // Attaches a listener to the node that records each phase under the given name. The pointer is
  // returned so that a test can change swallowing or replace a callback later.
  engine::EventListenerTouchOneByOne* listen(engine::Node* node, const std::string& name,
                                             bool swallow) {
    auto* l = engine::EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [this, name](engine::Touch*, engine::Event*) {
      trace.push_back(name + " began");
      // Read when the touch begins, so a test can flip claims after the listeners are in place. A
      // listener that answers false gets no later phase of that touch.
      return claims;
    };
    l->onTouchMoved = [this, name](engine::Touch*, engine::Event*) {
      trace.push_back(name + " moved");
    };
    l->onTouchEnded = [this, name](engine::Touch*, engine::Event*) {
      trace.push_back(name + " ended");
    };
    l->onTouchCancelled = [this, name](engine::Touch*, engine::Event*) {
      trace.push_back(name + " cancelled");
    };
    // The listener's turn follows from the node's place in the scene graph, not from the order of
    // registration: back is registered before front, yet front is asked first.
    dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    return l;
  }

  engine::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

 public:
  // Public because the table's lambdas reach these through a TouchDispatchTest&. A test body
  // belongs to a class derived from the fixture, and C++ does not let a derived class use
  // protected members through a reference to its base. The pointers hold no reference of their
  // own: the scene graph keeps the nodes alive, so a node taken out of it must not be used once it
  // is destroyed.
  engine::Scene* scene = nullptr;
  engine::Layer* back = nullptr;
  engine::Layer* front = nullptr;
  engine::ui::Button* button = nullptr;
  engine::EventListenerTouchOneByOne* backListener = nullptr;
  engine::EventListenerTouchOneByOne* frontListener = nullptr;
  // The answer both layer listeners give to a began. The button decides for itself and does not
  // look at it.
  bool claims = true;
  std::vector<std::string> trace;
};

using Trace = std::vector<std::string>;

TEST_F(TouchDispatchTest, TableOfCases) {
  const Vec2 onButton(500, 500), offButton(100, 100);
  struct Case {
    const char* what;
    // Changes the scene after SetUp and before the tap; null leaves it as SetUp built it.
    std::function<void(TouchDispatchTest&)> arrange;
    Vec2 at;
    Trace expected;
  };
  const std::vector<Case> cases = {
      {"the button is front-most and swallows",
       nullptr,
       onButton,
       {"button began", "button ended"}},
      {"off the button: front, non-swallowing, then back",
       nullptr,
       offButton,
       {"front began", "back began", "front ended", "back ended"}},
      {"a hidden button is skipped",
       [](auto& t) { t.button->setVisible(false); },
       onButton,
       {"front began", "back began", "front ended", "back ended"}},
      {"a hidden ancestor hides the listener and the button",
       [](auto& t) { t.front->setVisible(false); },
       onButton,
       {"back began", "back ended"}},
      {"a disabled button does not claim",
       [](auto& t) { t.button->setEnabled(false); },
       onButton,
       {"front began", "back began", "front ended", "back ended"}},
      {"a swallowing front listener hides the touch from back",
       [](auto& t) { t.frontListener->setSwallowTouches(true); },
       offButton,
       {"front began", "front ended"}},
      {"a button that does not swallow lets the layers see it",
       [](auto& t) { t.button->setSwallowTouches(false); },
       onButton,
       {"button began", "front began", "back began", "button ended", "front ended", "back ended"}},
      {"nobody claims: began goes to all, nothing follows",
       [](auto& t) { t.claims = false; },
       offButton,
       {"front began", "back began"}},
      {"a node off the stage gets nothing",
       [](auto& t) { t.front->removeFromParent(); },
       onButton,
       {"back began", "back ended"}},
      {"a paused node's listener gets nothing",
       [](auto& t) { t.front->pause(); },
       offButton,
       {"back began", "back ended"}},
      {"pausing a parent leaves its children's listeners alone",
       [](auto& t) { t.front->pause(); },
       onButton,
       {"button began", "button ended"}},
      {"a new z order moves the front layer behind the back one",
       [](auto& t) { t.front->setLocalZOrder(-1); },
       offButton,
       {"back began", "back ended"}},
      {"a child with a negative z sits behind its parent",
       [](auto& t) { t.button->setLocalZOrder(-1); },
       onButton,
       {"front began", "button began", "front ended", "button ended"}},
      {"a paused node resumed hears again",
       [](auto& t) {
         t.front->pause();
         t.front->resume();
       },
       offButton,
       {"front began", "back began", "front ended", "back ended"}},
  };
  for (const auto& c : cases) {
    // Cases remove, pause and reorder nodes, so each one needs a newly built scene.
    SetUp();
    if (c.arrange) c.arrange(*this);
    // A tap is a began and an ended at one point, which is why no expected trace in the table
    // holds a moved.
    tap(c.at);
    // EXPECT rather than ASSERT, so a mismatch is reported with its case's text and the remaining
    // cases still run.
    EXPECT_EQ(trace, c.expected) << c.what;
    TearDown();
  }
  SetUp();  // the fixture tears down once more
}

TEST_F(TouchDispatchTest, ButtonReleasedInsideEndsAndOutsideCancels) {
  int clicks = 0;
  button->addClickEventListener([&](engine::Ref*) { ++clicks; });
  // The button covers 450 to 550 on both axes, so the move to (520, 520) stays inside and the
  // release counts as a click.
  touchBegan(1, Vec2(500, 500));
  touchMoved(1, Vec2(520, 520));
  touchEnded(1, Vec2(520, 520));
  EXPECT_EQ(trace, (Trace{"button began", "button moved", "button ended"}));
  EXPECT_EQ(clicks, 1);
  trace.clear();
  touchBegan(1, Vec2(500, 500));
  EXPECT_TRUE(button->isHighlighted());
  // The button claimed the touch, so it goes on hearing moves outside its area. Only the highlight
  // goes at that point; the cancel waits for the release.
  touchMoved(1, Vec2(900, 900));
  EXPECT_FALSE(button->isHighlighted());
  touchEnded(1, Vec2(900, 900));
  EXPECT_EQ(trace, (Trace{"button began", "button moved", "button canceled"}));
  trace.clear();
  touchBegan(1, Vec2(500, 500));
  // The point is inside, but a cancelled touch is never a click, wherever it stands.
  touchCancelled(1, Vec2(500, 500));
  EXPECT_EQ(trace, (Trace{"button began", "button canceled"}));
  trace.clear();
  // Disabled while pressed: the release no longer counts.
  touchBegan(1, Vec2(500, 500));
  // The touch was claimed while the button was enabled, so the button still hears its end, but as
  // canceled although the point is inside. Setting it bright does not change that, and clicks
  // stays at 1.
  button->setEnabled(false);
  button->setBright(true);
  touchEnded(1, Vec2(500, 500));
  EXPECT_EQ(trace, (Trace{"button began", "button canceled"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(TouchDispatchTest, MenuItemActivatesOnlyWhenReleasedInside) {
  // A 100 x 100 item centred at (300, 300); the menu's own listener is front-most.
  auto* item = engine::createAutoreleased<engine::MenuItem>();
  item->setContentSize(engine::Size(100, 100));
  int activations = 0;
  item->setCallback([&](engine::Ref*) { ++activations; });
  auto* menu = engine::Menu::createWithArray({item});
  // With the menu at the origin, the item's position is also its place in the world, so it covers
  // 250 to 350 on both axes. At z 2 the menu lies above front and is asked before it.
  menu->setPosition(Vec2::ZERO);
  item->setPosition(Vec2(300, 300));
  scene->addChild(menu, 2);
  struct Case {
    const char* what;
    std::vector<std::pair<char, Vec2>> touch;  // b(egan), m(oved), e(nded), c(ancelled)
    int activations;
  };
  // The case without a move makes the item test the release point itself: one that only remembered
  // the last move would still count as inside.
  const std::vector<Case> cases = {
      {"a tap inside", {{'b', {300, 300}}, {'e', {300, 300}}}, 1},
      {"moved within, released inside",
       {{'b', {300, 300}}, {'m', {320, 320}}, {'e', {320, 320}}},
       1},
      {"moved out, released outside", {{'b', {300, 300}}, {'m', {900, 900}}, {'e', {900, 900}}}, 0},
      {"released outside with no move between", {{'b', {300, 300}}, {'e', {900, 900}}}, 0},
      {"cancelled", {{'b', {300, 300}}, {'c', {300, 300}}}, 0},
  };
  for (const Case& c : cases) {
    // One item and one counter serve all cases. The counter restarts here, and each case ends its
    // touch with 'e' or 'c', so no press is left over for the next one.
    activations = 0;
    for (const auto& [phase, at] : c.touch) {
      if (phase == 'b') touchBegan(1, at);
      if (phase == 'm') touchMoved(1, at);
      if (phase == 'e') touchEnded(1, at);
      if (phase == 'c') touchCancelled(1, at);
    }
    EXPECT_EQ(activations, c.activations) << c.what;
    // However the touch ends, the item must drop its selected look.
    EXPECT_FALSE(item->isSelected()) << c.what;
  }
}

TEST_F(TouchDispatchTest, HitTestUsesTheWorldSpaceContentRectangle) {
  front->setPosition(Vec2(100, 0));
  button->setScale(2);  // 200 x 200 about its centre at (600, 500) in the world
  claims = false;
  // Moving front by 100 puts the button's centre at x 600, and the scale makes it span x 500 to
  // 700 and y 400 to 600. (690, 590) is inside only because of the scale; (710, 500) is 10 past
  // the right edge, so front is asked first.
  tap(Vec2(690, 590));
  EXPECT_EQ(trace.front(), "button began");
  trace.clear();
  tap(Vec2(710, 500));
  EXPECT_EQ(trace.front(), "front began");
  // A button without images and without a size has no area at all.
  auto* empty = engine::ui::Button::create();
  EXPECT_EQ(empty->getContentSize(), engine::Size::ZERO);
}

TEST_F(TouchDispatchTest, AListenerMayRemoveItselfAndItsNodeInsideItsCallbacks) {
  frontListener->onTouchEnded = [this](engine::Touch*, engine::Event*) {
    trace.push_back("front ended");
    // The next statement still reads the captured this, which lives in the closure the listener
    // holds, so the listener has to outlast this call even though it has just been removed. back
    // claimed the same touch and must still get its ended.
    dispatcher()->removeEventListener(frontListener);
    front->removeFromParent();  // the last reference to the layer, while its callback runs
  };
  tap(Vec2(100, 100));
  EXPECT_EQ(trace, (Trace{"front began", "back began", "front ended", "back ended"}));
  trace.clear();
  tap(Vec2(100, 100));
  EXPECT_EQ(trace, (Trace{"back began", "back ended"}));
  // Adding during dispatch is safe too; the new listener waits for the next touch.
  backListener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
    trace.push_back("back began");
    listen(back, "late", false);
    return true;
  };
  trace.clear();
  tap(Vec2(100, 100));
  EXPECT_EQ(trace, (Trace{"back began", "back ended"}));
}

TEST_F(TouchDispatchTest, NothingDuringATransitionAndCancelAllForLifecycle) {
  touchBegan(3, Vec2(100, 100));
  ASSERT_EQ(dispatcher()->getActiveTouchCount(), 1u);
  dispatcher()->cancelAllTouches();
  // Both layers claimed the touch, so both are told, in the order they were asked, and the touch
  // no longer counts as active.
  EXPECT_EQ(trace, (Trace{"front began", "back began", "front cancelled", "back cancelled"}));
  EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
  trace.clear();

  director()->pushScene(engine::TransitionFade::create(0.5f, engine::Scene::create()));
  stepFrames(1);
  ASSERT_TRUE(director()->isInTransition());
  // One tap on the button and one on the bare layers: each would be heard if the scene were at
  // rest.
  tap(Vec2(500, 500));
  tap(Vec2(100, 100));
  EXPECT_TRUE(trace.empty());
  stepSeconds(1);  // let the transition end before the engine is torn down
  EXPECT_FALSE(director()->isInTransition());
}

TEST_F(TouchDispatchTest, DestroyedNodesLeaveNoListenerBehind) {
  // The fixture's own listeners are already counted, so the test compares with this number. It
  // never removes the extra listener itself: that has to happen with the end of its node.
  size_t before = dispatcher()->getListenerCount();
  auto* extra = engine::Layer::create();
  scene->addChild(extra);
  listen(extra, "extra", false);
  EXPECT_EQ(dispatcher()->getListenerCount(), before + 1);
  extra->removeFromParent();
  stepFrames(1);  // the pool drains: nothing else holds the layer, so it is destroyed
  EXPECT_EQ(dispatcher()->getListenerCount(), before);
}

}  // namespace
