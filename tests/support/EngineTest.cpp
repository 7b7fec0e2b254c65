/*
 * Gives engine tests a clean director with a fixed-size view, and drives it by hand, one frame or
 * touch at a time. Frame stepping goes through stepFrames, which keeps the frame count, while
 * touches go straight to the director's event dispatcher without running a frame. SetUp has to
 * finish before a scene is run, and OnStageTest builds on it by putting a scene and a node on
 * stage.
 */
#include "support/EngineTest.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/base/Singletons.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "harness/NodeLookup.h"

namespace testing_support {

void EngineTest::SetUp() {
  // The reset comes first, so the seeding and the view below apply to the engine state this test
  // will use.
  engine::resetSingletons();
  engine::seedRandomSources(1);
  auto* view =
      engine::GLView::createWithFrameSize("test", engine::Size(kDesignWidth, kDesignHeight));
  view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::NO_BORDER);
  director()->setOpenGLView(view);
  _frames = 0;
}

void EngineTest::TearDown() {
  engine::resetSingletons();
}

engine::Director* EngineTest::director() const {
  return engine::Director::getInstance();
}

engine::Scene* EngineTest::runScene(engine::Scene* scene) {
  // Only the first scene can start the director; later ones replace the running scene, and the
  // frame stepped below counts in framesRun().
  if (director()->getRunningScene()) {
    director()->replaceScene(scene);
  } else {
    director()->runWithScene(scene);
  }
  stepFrames(1);
  return scene;
}

engine::Scene* EngineTest::runEmptyScene() {
  return runScene(engine::Scene::create());
}

void EngineTest::stepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) {
    director()->mainLoop(dt);
    ++_frames;
  }
}

void EngineTest::stepSeconds(float seconds) {
  // Rounds up, so a partial step still costs a whole frame: 0.5 s gives 32 frames, 0.01 s (0.64 of
  // a step) gives 1.
  stepFrames(static_cast<int>(std::ceil(seconds / kStep)));
}

void EngineTest::touchBegan(int id, const engine::Vec2& point) {
  director()->getEventDispatcher()->dispatchTouchBegan(id, point);
}

void EngineTest::touchMoved(int id, const engine::Vec2& point) {
  director()->getEventDispatcher()->dispatchTouchMoved(id, point);
}

void EngineTest::touchEnded(int id, const engine::Vec2& point) {
  director()->getEventDispatcher()->dispatchTouchEnded(id, point);
}

void EngineTest::touchCancelled(int id, const engine::Vec2& point) {
  director()->getEventDispatcher()->dispatchTouchCancelled(id, point);
}

void EngineTest::tap(const engine::Vec2& point) {
  touchBegan(0, point);
  touchEnded(0, point);
}

engine::Vec2 EngineTest::centreOf(const engine::Node* node) {
  return app_harness::centreOf(node);
}

engine::Scene* EngineTest::runningScene() const {
  return director()->getRunningScene();
}

size_t EngineTest::sceneCount() const {
  return director()->getSceneCount();
}

void OnStageTest::SetUp() {
  // The base must run first, since runEmptyScene needs its view; a test here starts with
  // framesRun() at 1.
  EngineTest::SetUp();
  scene = runEmptyScene();
  node = engine::Node::create();
  scene->addChild(node);
}

}  // namespace testing_support
