/*
 * Exercises the director frame by frame: scene stack changes, fade transitions, pausing of covered
 * scenes, stopping the animation, object lifetime, the draw list and the mapping from frame to
 * design resolution. Traced scenes write their enter, exit, cleanup and destruction to a shared
 * trace, which a test empties and compares after stepping. Stack changes are requests that the
 * next frame carries out, so a test has to step at least one frame before looking at the result.
 * The frame step is 1/64 s, which makes 16 frames a quarter of a second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Singletons.h"
#include "engine/renderer/DrawList.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionFade.h"
#include "support/EngineTest.h"
#include "support/LifecycleRecorder.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;
using testing_support::Trace;

using TracedScene = testing_support::LifecycleRecorder<Scene>;

class DirectorTest : public EngineTest {
 protected:
  TracedScene* scene(const std::string& name) { return TracedScene::create(&trace, name); }
  // Swapping hands over the events so far and leaves the trace empty, so each comparison sees just
  // what happened since the previous one.
  Trace take() {
    Trace out;
    out.swap(trace);
    return out;
  }
  // The base goes first because scenes destroyed there still write to the trace, which has to
  // exist until then; clearing it afterwards drops those entries.
  void TearDown() override {
    EngineTest::TearDown();
    trace.clear();
  }

  Trace trace;
};

TEST_F(DirectorTest, PushPopAndReplaceEnterAndExitInOrder) {
  director()->runWithScene(scene("A"));
  EXPECT_EQ(runningScene(), nullptr);  // changes take effect at the start of the next frame
  stepFrames(1);
  EXPECT_EQ(take(), (Trace{"A enter", "A finish"}));

  director()->pushScene(scene("B"));
  stepFrames(1);
  // A covered scene exits but gets no cleanup, since it stays on the stack and will enter again.
  EXPECT_EQ(take(), (Trace{"A exitStart", "A exit", "B enter", "B finish"}));
  EXPECT_EQ(sceneCount(), 2u);

  director()->replaceScene(scene("C"));
  stepFrames(1);
  // Replacing cleans up and destroys the old top before the new scene enters, and the stack keeps
  // its depth of two.
  EXPECT_EQ(take(), (Trace{"B exitStart", "B exit", "B cleanup", "B dies", "C enter", "C finish"}));
  EXPECT_EQ(sceneCount(), 2u);

  director()->popScene();
  stepFrames(1);
  EXPECT_EQ(take(), (Trace{"C exitStart", "C exit", "C cleanup", "C dies", "A enter", "A finish"}));
  EXPECT_EQ(sceneCount(), 1u);
  EXPECT_EQ(runningScene()->getName(), "A");
}

TEST_F(DirectorTest, ReplacingAScenePushedInTheSameFrameKeepsTheCoveredSceneIntact) {
  director()->runWithScene(scene("A"));
  stepFrames(1);
  take();
  director()->pushScene(scene("B"));
  director()->replaceScene(scene("C"));
  stepFrames(1);
  // B never entered, so it gets cleanup without any exit, while A, the scene really running, exits
  // without cleanup. B dies last because it was created since the previous frame, and the
  // autorelease pool holds it until this one ends.
  EXPECT_EQ(take(), (Trace{"B cleanup", "A exitStart", "A exit", "C enter", "C finish", "B dies"}));
  director()->popScene();
  stepFrames(1);
  EXPECT_EQ(take(), (Trace{"C exitStart", "C exit", "C cleanup", "C dies", "A enter", "A finish"}));
}

TEST_F(DirectorTest, PoppingTheLastSceneIsRefusedWithAnError) {
  director()->runWithScene(scene("A"));
  stepFrames(1);
  // Capturing starts after the scene is running, so the count covers just the refused pop.
  testing_support::LogCapture log;
  director()->popScene();
  stepFrames(1);
  EXPECT_EQ(log.errorCount(), 1u);
  EXPECT_EQ(sceneCount(), 1u);
  EXPECT_EQ(runningScene()->getName(), "A");
}

TEST_F(DirectorTest, PopToRootAndTwoPopsInOneFrameCleanUpTheCoveredSceneAndEnterTheRoot) {
  // Both ways must give the same trace. B, covered in the middle, was already exited when C came,
  // so it is just cleaned up and destroyed; then C leaves, and A enters once.
  const std::vector<std::function<void()>> waysBack = {
      [this] { director()->popToRootScene(); },
      [this] {
        director()->popScene();
        director()->popScene();
      },
  };
  for (const auto& goBack : waysBack) {
    director()->runWithScene(scene("A"));
    stepFrames(1);
    director()->pushScene(scene("B"));
    stepFrames(1);
    director()->pushScene(scene("C"));
    stepFrames(1);
    take();
    goBack();
    stepFrames(1);
    EXPECT_EQ(take(), (Trace{"B cleanup", "B dies", "C exitStart", "C exit", "C cleanup", "C dies",
                             "A enter", "A finish"}));
    EXPECT_EQ(sceneCount(), 1u);
    EXPECT_EQ(runningScene()->getName(), "A");
    // The second way back needs a fresh engine, so the fixture is torn down and set up by hand.
    // Ending on SetUp leaves it ready for the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(DirectorTest, FadeTransitionEntersTheNewSceneAtTheStartAndExitsTheOldAtTheEnd) {
  director()->runWithScene(scene("A"));
  stepFrames(1);
  take();
  auto* fade = TransitionFade::create(0.5f, scene("B"), Color3B::BLACK);
  director()->pushScene(fade);
  stepFrames(1);
  // Both scenes are alive during the fade: A has begun to exit but has not exited, and B has
  // entered but not finished entering.
  EXPECT_EQ(take(), (Trace{"A exitStart", "B enter"}));
  EXPECT_TRUE(director()->isInTransition());

  stepFrames(16);  // half way: fully covered
  EXPECT_EQ(fade->getCoverOpacity(), 255);
  stepFrames(8);
  // The cover clears over the second 16 frames. Eight of them leave half of 255, which is 127.5
  // and rounds to 128.
  EXPECT_EQ(fade->getCoverOpacity(), 128);
  stepFrames(8);  // the fade ends; the incoming scene takes over in the next frame
  EXPECT_TRUE(trace.empty());
  stepFrames(1);
  EXPECT_EQ(take(), (Trace{"A exit", "B finish"}));
  EXPECT_FALSE(director()->isInTransition());
  EXPECT_EQ(runningScene()->getName(), "B");
  // The transition leaves no entry of its own behind: the stack holds A and B.
  EXPECT_EQ(sceneCount(), 2u);

  // The covered scene is still below and comes back on pop.
  director()->popScene();
  stepFrames(1);
  EXPECT_EQ(take(), (Trace{"B exitStart", "B exit", "B cleanup", "B dies", "A enter", "A finish"}));
}

TEST_F(DirectorTest, ReplaceThroughAFadeCleansUpTheOldScene) {
  director()->runWithScene(scene("A"));
  stepFrames(1);
  take();
  director()->replaceScene(TransitionFade::create(0.25f, scene("B")));
  // One frame to enter, 16 for the 0.25 s fade and one for the takeover. Unlike the push, this
  // ends with A cleaned up and destroyed, after B has finished entering.
  stepFrames(1 + 16 + 1);
  EXPECT_EQ(take(), (Trace{"A exitStart", "B enter", "A exit", "B finish", "A cleanup", "A dies"}));
  EXPECT_EQ(sceneCount(), 1u);
}

TEST_F(DirectorTest, CoveredSceneActionsAndTimersPauseAndResumeAfterThePop) {
  Scene* home = runEmptyScene();
  Node* node = Node::create();
  home->addChild(node);
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, "tick");
  // 64 units in one second is one unit per frame, so the position doubles as a count of the frames
  // the action has run.
  node->runAction(MoveBy::create(1, Vec2(64, 0)));
  stepFrames(8);
  EXPECT_EQ(ticks, 8);

  director()->pushScene(Scene::create());
  stepFrames(20);  // the push takes effect at the start of the first of these frames
  // Still 8 after 20 covered frames: neither the timer nor the action received any of that time.
  EXPECT_EQ(ticks, 8);
  EXPECT_FLOAT_EQ(node->getPositionX(), 8);
  EXPECT_FALSE(home->isRunning());

  director()->popScene();
  stepFrames(1);  // uncovered at the start of this frame: counts from the next one
  EXPECT_EQ(ticks, 8);
  stepFrames(8);
  EXPECT_EQ(ticks, 16);
  EXPECT_FLOAT_EQ(node->getPositionX(), 16);
}

TEST_F(DirectorTest, ScenePoppedFromInsideItsOwnActionCallback) {
  runEmptyScene();
  Scene* top = Scene::create();
  Node* node = Node::create();
  top->addChild(node);
  int after = 0;
  // The delay lasts 16 frames, and one more is needed for the push, hence 1 + 16 below. The
  // callback after the pop shows that the node and its sequence outlive the request made from
  // inside them.
  node->runAction(Sequence::create(DelayTime::create(0.25f),
                                   CallFunc::create([&] { director()->popScene(); }),
                                   CallFunc::create([&] { ++after; })));
  director()->pushScene(top);
  stepFrames(1 + 16);
  EXPECT_EQ(after, 1);  // the pop takes effect next frame; the sequence ends normally
  stepFrames(2);
  EXPECT_EQ(sceneCount(), 1u);
}

TEST_F(DirectorTest, StoppedAnimationRunsNothingAndTheFirstFrameAfterRestartHasDtZero) {
  Scene* home = runEmptyScene();
  std::vector<float> dts;
  home->schedule([&](float dt) { dts.push_back(dt); }, "frame");
  stepFrames(1);
  director()->stopAnimation();
  stepFrames(5);
  EXPECT_EQ(dts.size(), 1u);
  director()->startAnimation();
  stepFrames(2);
  // The five stopped frames add no entry, and the zero keeps the stopped time from reaching timers
  // as one large jump.
  EXPECT_EQ(dts, (std::vector<float>{kStep, 0, kStep}));
}

TEST_F(DirectorTest, AutoreleasedObjectsDieAtTheEndOfTheFrame) {
  runEmptyScene();
  Trace local;
  // The returned pointer is dropped on purpose: the autorelease pool alone keeps the object alive
  // until the frame ends.
  TracedScene::create(&local, "orphan");
  EXPECT_TRUE(local.empty());
  stepFrames(1);
  EXPECT_EQ(local, (Trace{"orphan dies"}));
}

struct RecordingRenderer : Renderer {
  void render(const DrawList& list) override {
    ++frames;
    // Keeps its own copy of the commands, so they can be examined after the frame is over.
    last = list.commands();
  }
  int frames = 0;
  std::vector<DrawCommand> last;
};

TEST_F(DirectorTest, RendererGetsTheDrawListInDrawOrderWithWorldTransformsAndOpacity) {
  RecordingRenderer renderer;
  director()->setRenderer(&renderer);
  Scene* home = runEmptyScene();
  Node* group = Node::create();
  group->setPosition(100, 50);
  group->setCascadeOpacityEnabled(true);
  group->setOpacity(128);
  home->addChild(group);
  auto* front = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
  auto* back = LayerColor::create(Color4B(0, 255, 0, 255), 20, 20);
  auto* hidden = LayerColor::create(Color4B::WHITE, 5, 5);
  hidden->setVisible(false);
  // Draw order follows the z value, not the order of adding, so the green rectangle at -1 comes
  // first. The hidden one produces no command, which leaves two.
  group->addChild(front, 1);
  group->addChild(back, -1);
  group->addChild(hidden);
  front->setPosition(5, 5);
  stepFrames(1);
  ASSERT_EQ(renderer.last.size(), 2u);
  const auto& first = std::get<RectCommand>(renderer.last[0]);
  const auto& second = std::get<RectCommand>(renderer.last[1]);
  EXPECT_EQ(first.size, Size(20, 20));
  // The group's opacity cascades: 255 * 128 / 255 gives alpha 128.
  EXPECT_EQ(first.color, Color4B(0, 255, 0, 128));
  // The group's (100, 50) plus the child's (5, 5).
  EXPECT_EQ(second.transform.apply(Vec2::ZERO), Vec2(105, 55));
  // The renderer is a local object, so it is detached before it goes out of scope. The frame
  // stepped afterwards must not reach it: the count stays at two, one from runEmptyScene and one
  // from the step above.
  director()->setRenderer(nullptr);
  stepFrames(1);
  EXPECT_EQ(renderer.frames, 2);
}

struct PolicyCase {
  ResolutionPolicy policy;
  Size frame, design;
  Size visible;
  Vec2 origin;
  Size winSize;
};

TEST_F(DirectorTest, ViewFitsTheDesignResolutionByPolicy) {
  // The axis scales are 1080 / 640 = 1.6875 and 2160 / 960 = 2.25. NO_BORDER takes the larger:
  // 1080 / 2.25 = 480 units of width are visible, and the 160 cut off are split evenly, giving
  // origin 80. FIXED_WIDTH uses 1.6875 and gets a height of 2160 / 1.6875 = 1280. FIXED_HEIGHT
  // uses 2.25 and gets a width of 480. These two also change the window size, while the others
  // keep the design's.
  const PolicyCase cases[] = {
      // A tall phone frame against a 640 x 960 design.
      {ResolutionPolicy::NO_BORDER, {1080, 2160}, {640, 960}, {480, 960}, {80, 0}, {640, 960}},
      {ResolutionPolicy::SHOW_ALL, {1080, 2160}, {640, 960}, {640, 960}, {0, 0}, {640, 960}},
      {ResolutionPolicy::EXACT_FIT, {1080, 2160}, {640, 960}, {640, 960}, {0, 0}, {640, 960}},
      {ResolutionPolicy::FIXED_WIDTH, {1080, 2160}, {640, 960}, {640, 1280}, {0, 0}, {640, 1280}},
      {ResolutionPolicy::FIXED_HEIGHT, {1080, 2160}, {640, 960}, {480, 960}, {0, 0}, {480, 960}},
      // The design equal to the frame: everything is the frame.
      {ResolutionPolicy::NO_BORDER, {1080, 1920}, {1080, 1920}, {1080, 1920}, {0, 0}, {1080, 1920}},
  };
  for (const PolicyCase& c : cases) {
    auto* view = GLView::createWithFrameSize("policy", c.frame);
    view->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
    director()->setOpenGLView(view);
    EXPECT_EQ(director()->getVisibleSize(), c.visible) << static_cast<int>(c.policy);
    EXPECT_EQ(director()->getVisibleOrigin(), c.origin) << static_cast<int>(c.policy);
    EXPECT_EQ(director()->getWinSize(), c.winSize) << static_cast<int>(c.policy);
  }
}

TEST_F(DirectorTest, ViewSettingsAreKeptAndReported) {
  GLContextAttrs attrs{8, 8, 8, 8, 24, 8, 0};
  GLView::setGLContextAttrs(attrs);
  EXPECT_EQ(GLView::getGLContextAttrs().depthBits, 24);
  EXPECT_EQ(GLView::getGLContextAttrs().stencilBits, 8);
  director()->setProjection(Director::Projection::_3D);
  director()->setDisplayStats(false);
  director()->setAnimationInterval(1.0 / 60);
  director()->setContentScaleFactor(640.0f / 1080);
  EXPECT_EQ(director()->getProjection(), Director::Projection::_3D);
  EXPECT_FALSE(director()->isDisplayStats());
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
  EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 640.0f / 1080);

  // A frame point (top-left origin, pixels) maps into design space, y up.
  auto* view = GLView::createWithFrameSize("touch", Size(1080, 2160));
  view->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
  director()->setOpenGLView(view);
  // At scale 2.25 the centre gives x = 540 / 2.25 + 80 = 320 and y = (2160 - 1080) / 2.25 = 480.
  // The bottom left corner below lands on the visible origin, (80, 0).
  Vec2 p = director()->convertToGL(Vec2(540, 1080));
  EXPECT_FLOAT_EQ(p.x, 320);
  EXPECT_FLOAT_EQ(p.y, 480);
  Vec2 q = director()->convertToGL(Vec2(0, 2160));
  EXPECT_FLOAT_EQ(q.x, 80);
  EXPECT_FLOAT_EQ(q.y, 0);

  // The attributes go back to their defaults with the rest of the engine.
  GLView::setGLContextAttrs(GLContextAttrs{5, 6, 5, 0, 16, 0, 0});
  engine::resetSingletons();
  // Green was just set to 6, so reading 8 shows that the reset restored the default.
  EXPECT_EQ(GLView::getGLContextAttrs().greenBits, 8);
}

}  // namespace
