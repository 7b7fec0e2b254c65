// Setting up and tearing down 10,000 nodes on a running scene, each with a per-frame update, a
// timer and an action: what a screen's build and removal cost the scheduler and the action
// manager (goal: each way under 2 ms, growing linearly with the count).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Singletons.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

constexpr float kStep = 1.0f / 64;

// A node that asks for its per-frame update.
class Ticking : public Node {
 public:
  static Ticking* create() { return createAutoreleased<Ticking>(); }
  void update(float) override {}
};

Scene* stage() {
  Director* director = Director::getInstance();
  auto* view = GLView::createWithFrameSize("bench", Size(1080, 1920));
  view->setDesignResolutionSize(1080, 1920, ResolutionPolicy::NO_BORDER);
  director->setOpenGLView(view);
  Scene* scene = Scene::create();
  director->runWithScene(scene);
  director->mainLoop(kStep);
  return scene;
}

std::vector<Ticking*> freshNodes(long count) {
  std::vector<Ticking*> nodes;
  for (long i = 0; i < count; ++i)
    nodes.push_back(Ticking::create());
  return nodes;
}

void populate(Node* parent, const std::vector<Ticking*>& nodes) {
  for (Ticking* node : nodes) {
    parent->addChild(node);
    node->scheduleUpdate();
    node->schedule([](float) {}, 1.0f, "tick");
    node->runAction(MoveBy::create(10, Vec2(10, 0)));
  }
}

void tearDownEngine() {
  AutoreleasePool::getInstance().clear();
  resetSingletons();
  AutoreleasePool::getInstance().clear();
}

// The nodes go on a layer of a running scene.
Node* stageLayer() {
  Scene* scene = stage();
  Node* layer = Node::create();
  scene->addChild(layer);
  return layer;
}

void BM_SetUpNodes(benchmark::State& state) {
  Node* layer = stageLayer();
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<Ticking*> nodes = freshNodes(state.range(0));
    state.ResumeTiming();
    populate(layer, nodes);
    state.PauseTiming();
    layer->removeAllChildren();
    AutoreleasePool::getInstance().clear();
    state.ResumeTiming();
  }
  tearDownEngine();
}
BENCHMARK(BM_SetUpNodes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TearDownNodes(benchmark::State& state) {
  Node* layer = stageLayer();
  for (auto _ : state) {
    state.PauseTiming();
    populate(layer, freshNodes(state.range(0)));
    AutoreleasePool::getInstance().clear();
    state.ResumeTiming();
    layer->removeAllChildren();
  }
  tearDownEngine();
}
BENCHMARK(BM_TearDownNodes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
