// The whole app inside a benchmark, run the way the headless host runs it: the real application
// object launched on the built asset kit, frames stepped on exact 1/60 s steps, touches injected
// at design points, and every frame's draw list built (a renderer that only takes the list, so
// what is timed is the game and the engine, not pixel work). Log lines are dropped and the
// Java part answers with no-ops.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/renderer/DrawList.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "harness/HeadlessAppDriver.h"
#include "harness/NodeLookup.h"

#ifndef TOYPHONE_BUILD_ASSETS_DIR
#error "benchmarks need TOYPHONE_BUILD_ASSETS_DIR (bench/CMakeLists.txt sets it)"
#endif

namespace bench_support {

constexpr float kFrame = 1.0f / 60;

// Takes the frame's draw list and keeps only its size, so the list is really built.
class ListTaker : public engine::Renderer {
 public:
  void render(const engine::DrawList& list) override { commands = list.size(); }
  size_t commands = 0;
};

// A new folder under /tmp, ending with '/'.
inline std::string makeTemporaryFolder() {
  char pattern[] = "/tmp/toyphone-bench-XXXXXX";
  const char* made = mkdtemp(pattern);
  return std::string(made ? made : "/tmp") + "/";
}

inline std::string& chosenWritableFolder() {
  static std::string path;
  return path;
}

// The app's data folder from now on (before the first launch).
inline void useWritableFolder(const std::string& path) {
  chosenWritableFolder() = path.empty() || path.back() == '/' ? path : path + "/";
}

// The folder given to useWritableFolder, or else a fresh one per process.
inline const std::string& writableFolder() {
  std::string& path = chosenWritableFolder();
  if (path.empty()) path = makeTemporaryFolder();
  return path;
}

// A clean engine set up as a host sets it up before the launch: resource root, writable folder,
// a 1080 x 1920 frame, the servers on a closed loopback port (so the shelf load fails at once).
inline void prepareEngine() {
  engine::resetSingletons();
  // BENCH_LOG=1 keeps the log on stderr, to see what a benchmark drove.
  if (!std::getenv("BENCH_LOG")) engine::setLogSink([](engine::LogLevel, const std::string&) {});
  engine::JavaBridge::reset();
  app_harness::HostSetup setup;
  setup.resourceRoot = std::string(TOYPHONE_BUILD_ASSETS_DIR) + "/";
  setup.writablePath = writableFolder();
  setup.shelfUrl = app_harness::kClosedServerUrl;
  setup.statisticsUrl = app_harness::kClosedServerUrl;
  app_harness::prepareHost(setup);
  app_harness::attachView("bench", 1080, 1920);
}

inline ListTaker& listTaker() {
  static ListTaker taker;
  return taker;
}

// Launches the app object: the intro scene is requested and shown by the next frame.
inline void launchApp() {
  prepareEngine();
  engine::Director::getInstance()->setRenderer(&listTaker());
  engine::applicationInit();
  engine::Application::getInstance()->launch();
}

inline void frame() {
  app_harness::stepFrame(kFrame);
}

// Times one frame per iteration and reports the heap allocations of those frames: per frame
// (`allocs_per_frame`) and the share of frames that allocated at all (`allocating_frames`). A
// steady frame allocates nothing; what remains are the screen's events (an animation started
// once a second, a sound ending, the particle arena growing while the rain builds up).
template <class State>
void timeFramesCountingAllocations(State& state) {
  size_t made = 0, allocatingFrames = 0;
  for ([[maybe_unused]] auto _ : state) {
    const size_t before = allocationCount();
    frame();
    const size_t now = allocationCount() - before;
    made += now;
    allocatingFrames += now > 0;
  }
  const double frames = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1;
  state.counters["allocs_per_frame"] = static_cast<double>(made) / frames;
  state.counters["allocating_frames"] = static_cast<double>(allocatingFrames) / frames;
}

inline void runSeconds(double seconds) {
  for (long n = static_cast<long>(seconds * 60 + 0.5); n > 0; --n)
    frame();
}

inline void shutDown() {
  engine::Director::getInstance()->setRenderer(nullptr);
  engine::resetSingletons();
  engine::JavaBridge::reset();
}

inline engine::Scene* runningScene() {
  return engine::Director::getInstance()->getRunningScene();
}

// The first node of type T in the running scene's tree (breadth first).
template <class T>
T* find(engine::Node* root = nullptr) {
  if (!root) root = runningScene();
  if (!root) return nullptr;
  std::vector<engine::Node*> queue{root};
  for (size_t i = 0; i < queue.size(); ++i) {
    if (auto* hit = dynamic_cast<T*>(queue[i])) return hit;
    for (engine::Node* child : queue[i]->getChildren())
      queue.push_back(child);
  }
  return nullptr;
}

using app_harness::centreOf;

// A tap as a finger makes it: down, one frame, up.
inline void tapAt(const engine::Vec2& at) {
  app_harness::touchBegan(0, at);
  frame();
  app_harness::touchEnded(0, at);
  frame();
}

inline void tap(engine::Node* node) {
  if (node) tapAt(centreOf(node));
}

}  // namespace bench_support
