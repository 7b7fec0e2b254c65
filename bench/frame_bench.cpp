// Cost of one director frame with 500 sprites on stage running 1000 eased actions between them,
// the draw list built every frame as a renderer would take it (goal: under 12 microseconds per
// frame, with no allocation in the steady state).
#include <benchmark/benchmark.h>

#include "BenchmarkedApp.h"
#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Singletons.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

constexpr int kNodes = 500;
constexpr float kStep = 1.0f / 64;

// Each sprite runs two eased actions, built by `actions`.
template <class MakeActions>
void buildStage(MakeActions actions) {
  Director* director = Director::getInstance();
  auto* view = GLView::createWithFrameSize("bench", Size(1080, 1920));
  view->setDesignResolutionSize(1080, 1920, ResolutionPolicy::NO_BORDER);
  director->setOpenGLView(view);
  director->setRenderer(&bench_support::listTaker());
  Scene* scene = Scene::create();
  director->runWithScene(scene);
  director->mainLoop(kStep);
  // No image is decoded headless: a texture is a path and a pixel size.
  auto* texture = new Texture2D("bench/sprite.png", 48, 48);
  texture->autorelease();
  for (int i = 0; i < kNodes; ++i) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(static_cast<float>(i % 40) * 25, static_cast<float>(i / 40) * 25);
    scene->addChild(sprite, i % 7);
    actions(sprite);
  }
  director->mainLoop(kStep);
}

void runFrames(benchmark::State& state) {
  Director* director = Director::getInstance();
  for (auto _ : state)
    director->mainLoop(kStep);
  state.counters["actions"] =
      static_cast<double>(ActionManager::getInstance()->getNumberOfRunningActions());
  if (director->getRenderer())
    state.counters["draw_commands"] = static_cast<double>(bench_support::listTaker().commands);
  director->setRenderer(nullptr);
  AutoreleasePool::getInstance().clear();
  resetSingletons();
  AutoreleasePool::getInstance().clear();
}

// A move and a pulse per sprite, each one eased interval action (long enough to outlast the run).
void easedMoveAndPulse(Node* node) {
  node->runAction(EaseSineInOut::create(MoveBy::create(1e6f, Vec2(1e6f, 0))));
  node->runAction(EaseBackOut::create(ScaleTo::create(1e6f, 2)));
}

void BM_FrameWith500NodesAnd1000EasedActions(benchmark::State& state) {
  buildStage(easedMoveAndPulse);
  runFrames(state);
}
BENCHMARK(BM_FrameWith500NodesAnd1000EasedActions)->Unit(benchmark::kMicrosecond);

// The shape the screens use: endless sequences of eased steps.
void BM_FrameWith500NodesAnd1000EndlessEasedSequences(benchmark::State& state) {
  buildStage([](Node* node) {
    node->runAction(RepeatForever::create(
        Sequence::create(EaseSineInOut::create(MoveBy::create(0.75f, Vec2(30, 0))),
                         EaseSineInOut::create(MoveBy::create(0.75f, Vec2(-30, 0))))));
    node->runAction(RepeatForever::create(Sequence::create(
        EaseBackOut::create(ScaleTo::create(0.5f, 1.2f)),
        EaseSineIn::create(ScaleTo::create(0.5f, 1.0f)), DelayTime::create(0.1f))));
  });
  runFrames(state);
}
BENCHMARK(BM_FrameWith500NodesAnd1000EndlessEasedSequences)->Unit(benchmark::kMicrosecond);

// The eased-actions frame without its draw step (no renderer attached): the difference between
// the two is what building the draw list costs.
void BM_FrameWith500NodesAnd1000EasedActionsNotDrawn(benchmark::State& state) {
  buildStage(easedMoveAndPulse);
  Director::getInstance()->setRenderer(nullptr);
  runFrames(state);
}
BENCHMARK(BM_FrameWith500NodesAnd1000EasedActionsNotDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
