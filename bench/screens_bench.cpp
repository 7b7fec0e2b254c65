// One frame of each screen as a child sees it, on the real app and asset kit, and the launch up
// to the intro's first frame. Each frame includes building the draw list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchmarkedApp.h"
#include "app/VideoLayer.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/Button.h"
#include "phone/MainScene.h"
#include "phone/PhoneGameScene.h"

namespace {

using namespace bench_support;

// Frames until the home screen runs alone (the intro ended and its transition is over).
PhoneGameScene* reachHomeScreen() {
  for (int i = 0; i < 60 * 30; ++i) {
    frame();
    if (auto* home = find<PhoneGameScene>()) {
      if (runningScene() == home->getParent()) return home;
    }
  }
  return nullptr;
}

void timeFrames(benchmark::State& state) {
  timeFramesCountingAllocations(state);
  state.counters["draw_commands"] = static_cast<double>(listTaker().commands);
}

// The launch handler and the first frame, which shows the intro and requests every preload.
void BM_LaunchToIntroFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    shutDown();
    prepareEngine();
    engine::Director::getInstance()->setRenderer(&listTaker());
    engine::applicationInit();
    state.ResumeTiming();
    engine::Application::getInstance()->launch();
    frame();
  }
  if (!find<VideoLayer>()) state.SkipWithError("the intro is not on stage after one frame");
  shutDown();
}
BENCHMARK(BM_LaunchToIntroFirstFrame)->Unit(benchmark::kMillisecond);

// Every frame of the intro while the sounds preload: the longest is the one a child could see
// stall.
void BM_IntroFrames(benchmark::State& state) {
  double longest = 0;
  for (auto _ : state) {
    launchApp();
    while (!find<PhoneGameScene>()) {
      const auto start = std::chrono::steady_clock::now();
      frame();
      const std::chrono::duration<double, std::milli> spent =
          std::chrono::steady_clock::now() - start;
      longest = std::max(longest, spent.count());
    }
    state.PauseTiming();
    shutDown();
    state.ResumeTiming();
  }
  state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_IntroFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HomeScreenIdleFrame(benchmark::State& state) {
  launchApp();
  if (!reachHomeScreen()) {
    state.SkipWithError("the home screen never ran");
    return;
  }
  runSeconds(2);
  timeFrames(state);
  shutDown();
}
BENCHMARK(BM_HomeScreenIdleFrame)->Unit(benchmark::kMicrosecond);

// The contacts page with its six animated portraits, reached by the call button with no number.
void BM_ContactsPageFrame(benchmark::State& state) {
  launchApp();
  PhoneGameScene* home = reachHomeScreen();
  if (!home) {
    state.SkipWithError("the home screen never ran");
    return;
  }
  tap(home->callButton);
  runSeconds(2);
  if (!dynamic_cast<MainScene*>(runningScene())) {
    state.SkipWithError("the contacts page did not open");
    return;
  }
  timeFrames(state);
  shutDown();
}
BENCHMARK(BM_ContactsPageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
