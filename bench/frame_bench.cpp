// Cost of one director frame with 500 nodes on stage running 1000 eased actions between them
// (goal: under 20 microseconds per frame, with no allocation in the steady state).
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Singletons.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

constexpr int kNodes = 500;
constexpr float kStep = 1.0f / 64;

void buildStage() {
  Director* director = Director::getInstance();
  auto* view = GLView::createWithFrameSize("bench", Size(1080, 1920));
  view->setDesignResolutionSize(1080, 1920, ResolutionPolicy::NO_BORDER);
  director->setOpenGLView(view);
  Scene* scene = Scene::create();
  director->runWithScene(scene);
  director->mainLoop(kStep);
  for (int i = 0; i < kNodes; ++i) {
    Node* node = Node::create();
    node->setPosition(static_cast<float>(i % 40) * 25, static_cast<float>(i / 40) * 25);
    scene->addChild(node, i % 7);
    // Two endless eased actions per node: a back-and-forth move and a pulse.
    node->runAction(RepeatForever::create(
        Sequence::create(EaseSineInOut::create(MoveBy::create(0.75f, Vec2(30, 0))),
                         EaseSineInOut::create(MoveBy::create(0.75f, Vec2(-30, 0))))));
    node->runAction(RepeatForever::create(
        Sequence::create(EaseBackOut::create(ScaleTo::create(0.5f, 1.2f)),
                         EaseIn::create(ScaleTo::create(0.5f, 1.0f), 2), DelayTime::create(0.1f))));
  }
  director->mainLoop(kStep);
}

void BM_FrameWith500NodesAnd1000EasedActions(benchmark::State& state) {
  buildStage();
  Director* director = Director::getInstance();
  for (auto _ : state)
    director->mainLoop(kStep);
  state.counters["actions"] =
      static_cast<double>(ActionManager::getInstance()->getNumberOfRunningActions());
  AutoreleasePool::getInstance().clear();
  resetSingletons();
  AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_FrameWith500NodesAnd1000EasedActions)->Unit(benchmark::kMicrosecond);

}  // namespace
