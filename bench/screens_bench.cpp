// One frame of each screen as a child sees it, on the real app and asset kit, and the launch up
// to the intro's first frame. Each frame includes building the draw list.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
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

// The launch as a child meets it: a fresh process (exec, dynamic linking, static set-up, the
// first look-ups of every file) up to the end of the intro's first frame. Twenty launches of
// launch_probe per iteration, on one data folder that an untimed launch made first: the launch of
// every day, with the settings file in place. `median_ms`, `min_ms` and `max_ms` are over those,
// from the spawn; `median_from_main_ms` leaves out what runs before main() (the dynamic loader,
// mostly); `median_cpu_ms` is the CPU time the process used up to that frame, which waiting for a
// core on a busy machine does not inflate. `first_launch_median_ms` is twenty more launches, each
// on a new data folder, as the first launch after install, which creates the settings file.
struct Launch {
  double fromSpawn = -1;
  double fromMain = -1;
  double cpu = -1;
};

Launch launchOnceInFreshProcess(const std::string& dataFolder) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string folder = dataFolder;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::string start =
      std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  char probe[] = TOYPHONE_LAUNCH_PROBE;
  char* argv[] = {probe, start.data(), folder.data(), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, probe, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  char text[64] = {};
  ssize_t got = spawned == 0 ? read(out[0], text, sizeof text - 1) : -1;
  close(out[0]);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  Launch launch;
  if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(text, "%lf %lf %lf", &launch.fromSpawn, &launch.fromMain, &launch.cpu) != 3)
    return {};
  launch.fromSpawn /= 1e6;
  launch.fromMain /= 1e6;
  launch.cpu /= 1e6;
  return launch;
}

// A launch on a new data folder, removed afterwards.
Launch firstLaunchInFreshProcess() {
  const std::string folder = makeTemporaryFolder();
  const Launch launch = launchOnceInFreshProcess(folder);
  std::filesystem::remove_all(folder);
  return launch;
}

void BM_FreshProcessLaunchToIntroFirstFrame(benchmark::State& state) {
  std::vector<double> fromSpawn, fromMain, cpu, firstFromSpawn;
  const std::string folder = makeTemporaryFolder();
  bool failed = launchOnceInFreshProcess(folder).fromSpawn < 0;
  for (auto _ : state) {
    for (int i = 0; i < 20 && !failed; ++i) {
      const Launch launch = launchOnceInFreshProcess(folder);
      const Launch first = firstLaunchInFreshProcess();
      failed = launch.fromSpawn < 0 || first.fromSpawn < 0;
      fromSpawn.push_back(launch.fromSpawn);
      fromMain.push_back(launch.fromMain);
      cpu.push_back(launch.cpu);
      firstFromSpawn.push_back(first.fromSpawn);
    }
  }
  std::filesystem::remove_all(folder);
  if (failed) {
    state.SkipWithError("launch_probe failed");
    return;
  }
  auto median = [](std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return (values[middle - 1] + values[middle]) / 2;
  };
  state.counters["median_ms"] = median(fromSpawn);
  state.counters["min_ms"] = fromSpawn.front();
  state.counters["max_ms"] = fromSpawn.back();
  state.counters["median_from_main_ms"] = median(fromMain);
  state.counters["median_cpu_ms"] = median(cpu);
  state.counters["first_launch_median_ms"] = median(firstFromSpawn);
}
BENCHMARK(BM_FreshProcessLaunchToIntroFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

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
