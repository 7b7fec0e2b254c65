// The calling page in the middle of an action with its particles, and ten minutes of app time:
// the road of one call again and again, driven by touches, from the launch on.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "BenchmarkedApp.h"
#include "call/CallingPageScene.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Button.h"
#include "grownups/RatePopup.h"
#include "phone/MainScene.h"
#include "phone/PhoneGameScene.h"

namespace {

using namespace bench_support;

constexpr int kUmbrellaAction = 7;  // the character holds an umbrella in the rain

// Steps frames until `done` holds; false when `seconds` of app time pass first.
bool runUntil(const std::function<bool()>& done, double seconds) {
  for (long n = static_cast<long>(seconds * 60); n > 0; --n) {
    if (done()) return true;
    frame();
  }
  return done();
}

// The home screen alone on stage (the intro ended, or the last call popped back to it).
PhoneGameScene* homeScreen() {
  auto* home = find<PhoneGameScene>();
  return home && runningScene() == home->getParent() ? home : nullptr;
}

CallingPageScene* callingPage() {
  return find<CallingPageScene>();
}

// Dials 12345 and presses call; the calling page answers and its buttons are in after 7 s.
CallingPageScene* placeCall(PhoneGameScene* home) {
  for (int digit : {1, 2, 3, 4, 5}) {
    tap(home->keys[digit]);
    runSeconds(0.2);
  }
  tap(home->callButton);
  auto onStage = [] { return callingPage() && !find<engine::TransitionScene>(); };
  if (!runUntil(onStage, 3)) {
    // A build whose home screen does not open the calling page yet: push it as the call button
    // will, for the contact dialled (12345 rings character 3, the contact index plus one).
    home->setControlsEnabled(true);
    engine::Director::getInstance()->pushScene(CallingPageScene::createScene(3, 888));
    if (!runUntil(onStage, 3)) return nullptr;
  }
  runSeconds(7);
  return callingPage();
}

engine::ui::Button* actionButton(CallingPageScene* page, int actionId) {
  // The end button comes first, then one button per action in the page's order.
  for (size_t i = 0; i < page->actions.size() && i + 1 < page->buttons.size(); ++i) {
    if (page->actions[i].actionId == actionId) return page->buttons[i + 1];
  }
  return nullptr;
}

size_t liveParticles() {
  size_t count = 0;
  std::vector<engine::Node*> queue{runningScene()};
  for (size_t i = 0; i < queue.size(); ++i) {
    if (auto* p = dynamic_cast<engine::ParticleSystemQuad*>(queue[i]))
      count += p->getParticleCount();
    for (engine::Node* child : queue[i]->getChildren())
      queue.push_back(child);
  }
  return count;
}

// Frames 0.5 s to 2 s into the rain: each repetition sets the call up anew, so every timed frame
// is mid-action.
void BM_CallingPageMidActionFrame(benchmark::State& state) {
  launchApp();
  PhoneGameScene* home = nullptr;
  runUntil([&] { return (home = homeScreen()) != nullptr; }, 30);
  CallingPageScene* page = home ? placeCall(home) : nullptr;
  engine::ui::Button* umbrella = page ? actionButton(page, kUmbrellaAction) : nullptr;
  if (!umbrella) {
    state.SkipWithError("no calling page with its action buttons");
    shutDown();
    return;
  }
  tap(umbrella);
  runSeconds(0.5);
  timeFramesCountingAllocations(state);
  state.counters["particles"] = static_cast<double>(liveParticles());
  state.counters["draw_commands"] = static_cast<double>(listTaker().commands);
  shutDown();
}
BENCHMARK(BM_CallingPageMidActionFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(90)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The main thread's CPU time: a frame timed by it does not count the time another process had
// the core (on a shared machine that is often a whole 4 ms time slice).
double threadMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// CPU times of a call in which the child presses every action button in turn and watches each
// action for 10 s: every frame, and apart from them the handling of each press (the touches a
// host delivers between frames, where the action's animation, sounds and effects are set up).
struct EveryActionTimes {
  std::vector<double> frames;
  std::vector<double> presses;
  // The actions pressed, and each one's frames in the order they ran.
  std::vector<int> actionIds;
  std::vector<std::vector<double>> byAction;
};

// The actions a call presses: all twelve, or those BENCH_ACTIONS lists (say "7,11"), to time or
// count the instructions of the heavy ones alone.
std::vector<int> pressedActions() {
  std::vector<int> ids;
  if (const char* list = std::getenv("BENCH_ACTIONS")) {
    for (char* end = nullptr;; list = end + 1) {
      const long id = std::strtol(list, &end, 10);
      if (end == list) break;
      if (id >= 1 && id <= 12) ids.push_back(static_cast<int>(id));
      if (*end != ',') break;
    }
  }
  if (ids.empty()) {
    for (int id = 1; id <= 12; ++id)
      ids.push_back(id);
  }
  return ids;
}

EveryActionTimes everyActionTimes(CallingPageScene* page) {
  EveryActionTimes times;
  auto timed = [](std::vector<double>& into, const std::function<void()>& work) {
    const double start = threadMicroseconds();
    work();
    into.push_back(threadMicroseconds() - start);
  };
  for (int actionId : pressedActions()) {
    const engine::Vec2 at = centreOf(actionButton(page, actionId));
    timed(times.presses, [at] { app_harness::touchBegan(0, at); });
    times.actionIds.push_back(actionId);
    times.byAction.emplace_back();
    for (int n = 0; n < 10 * 60; ++n) {
      timed(times.byAction.back(), frame);
      if (n == 0) timed(times.presses, [at] { app_harness::touchEnded(0, at); });
    }
    times.frames.insert(times.frames.end(), times.byAction.back().begin(),
                        times.byAction.back().end());
  }
  std::sort(times.frames.begin(), times.frames.end());
  std::sort(times.presses.begin(), times.presses.end());
  return times;
}

double percentile(const std::vector<double>& sorted, double p) {
  return sorted.empty() ? 0
                        : sorted[static_cast<size_t>(p * static_cast<double>(sorted.size() - 1))];
}

// BENCH_FRAMES=1 lists, per action of a call, its frames' median, 99th percentile and longest
// (with the frame it was, counted from the press) and how many of its frames are over the
// call's 99th percentile: which action and which moment of it make the tail.
void listFramesByAction(const char* call, const EveryActionTimes& times) {
  const double p99 = percentile(times.frames, 0.99);
  fprintf(stderr, "%s: p99 %.1f us\naction  p50_us  p99_us  max_us  at_frame  over_p99\n", call,
          p99);
  for (size_t a = 0; a < times.byAction.size(); ++a) {
    const std::vector<double>& run = times.byAction[a];
    std::vector<double> sorted = run;
    std::sort(sorted.begin(), sorted.end());
    const auto longest = std::max_element(run.begin(), run.end());
    const auto over = std::count_if(run.begin(), run.end(), [p99](double t) { return t > p99; });
    fprintf(stderr, "%6d  %6.1f  %6.1f  %6.1f  %8td  %8td\n", times.actionIds[a],
            percentile(sorted, 0.5), percentile(sorted, 0.99), sorted.empty() ? 0 : *longest,
            longest - run.begin(), over);
  }
}

// Frame by frame, the least time of the same frame over several runs of the same calls (the
// game is the same each run): what is left is the work the game repeats, without what the
// machine added to one run's frame (an interrupt, a time slice charged to the thread). Sorted.
std::vector<double> leastPerFrame(const std::vector<EveryActionTimes>& runs) {
  std::vector<double> least;
  for (const EveryActionTimes& run : runs) {
    std::vector<double> frames;
    for (const std::vector<double>& action : run.byAction)
      frames.insert(frames.end(), action.begin(), action.end());
    if (least.empty()) {
      least = frames;
    } else if (frames.size() == least.size()) {
      for (size_t i = 0; i < least.size(); ++i)
        least[i] = std::min(least[i], frames[i]);
    }
  }
  std::sort(least.begin(), least.end());
  return least;
}

// Every frame of two calls pressing every action: the note bursts of the dance, the mixture
// bursts, the rain and the snow included. `p50_us`, `p99_us` and `max_us` (CPU time) are the
// frames of the second call, `press_max_us` its longest handling of a touch on an action
// button; `first_call_*` are the same of the first call after the launch, whose first use of
// each effect reads its files (particle definitions, images). BENCH_RUNS=N launches and calls N
// times: the counters are the last run's, and `least_of_runs_p99_us` and `least_of_runs_max_us`
// (and `first_call_least_of_runs_*`) those of each frame's least time over the N runs.
void BM_CallingPageEveryActionFrames(benchmark::State& state) {
  const char* runsSetting = std::getenv("BENCH_RUNS");
  const int runs = std::max(1, runsSetting ? std::atoi(runsSetting) : 1);
  std::vector<EveryActionTimes> firsts, seconds;
  EveryActionTimes first, second;
  for (auto _ : state) {
    for (int run = 0; run < runs; ++run) {
      launchApp();
      for (EveryActionTimes* times : {&first, &second}) {
        PhoneGameScene* home = nullptr;
        runUntil([&] { return (home = homeScreen()) != nullptr; }, 30);
        CallingPageScene* page = home ? placeCall(home) : nullptr;
        if (!page || !actionButton(page, 1)) {
          state.SkipWithError("no calling page with its action buttons");
          break;
        }
        *times = everyActionTimes(page);
        tap(page->endButton);
      }
      firsts.push_back(first);
      seconds.push_back(second);
      state.PauseTiming();
      shutDown();
      state.ResumeTiming();
      if (state.error_occurred()) break;
    }
  }
  if (std::getenv("BENCH_FRAMES")) {
    listFramesByAction("first call", first);
    listFramesByAction("second call", second);
  }
  state.counters["frames"] = static_cast<double>(second.frames.size());
  state.counters["p50_us"] = percentile(second.frames, 0.5);
  state.counters["p99_us"] = percentile(second.frames, 0.99);
  state.counters["max_us"] = percentile(second.frames, 1);
  state.counters["press_max_us"] = percentile(second.presses, 1);
  state.counters["first_call_p99_us"] = percentile(first.frames, 0.99);
  state.counters["first_call_max_us"] = percentile(first.frames, 1);
  state.counters["first_call_press_max_us"] = percentile(first.presses, 1);
  if (runs > 1) {
    const std::vector<double> least = leastPerFrame(seconds);
    const std::vector<double> firstLeast = leastPerFrame(firsts);
    state.counters["least_of_runs_p99_us"] = percentile(least, 0.99);
    state.counters["least_of_runs_max_us"] = percentile(least, 1);
    state.counters["first_call_least_of_runs_p99_us"] = percentile(firstLeast, 0.99);
    state.counters["first_call_least_of_runs_max_us"] = percentile(firstLeast, 1);
  }
}
BENCHMARK(BM_CallingPageEveryActionFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

// Ten minutes of app time from the launch: calls from the dial pad with three actions each, and
// a visit to the contacts page in between.
void BM_TenMinutesOfAppTime(benchmark::State& state) {
  long calls = 0;
  for (auto _ : state) {
    launchApp();
    const double frames = 600.0 * 60;
    auto elapsed = [] {
      return static_cast<double>(engine::Director::getInstance()->getTotalFrames());
    };
    while (elapsed() < frames) {
      PhoneGameScene* home = nullptr;
      if (!runUntil([&] { return (home = homeScreen()) != nullptr; }, 30)) break;
      CallingPageScene* page = placeCall(home);
      if (!page) break;
      for (int actionId : {kUmbrellaAction, 2, 6}) {
        tap(actionButton(page, actionId));
        runSeconds(4);
      }
      tap(page->endButton);
      ++calls;
      if (!runUntil([&] { return (home = homeScreen()) != nullptr; }, 5)) break;
      runSeconds(2);
      // After the fifth call the rating popup offers itself: its close button (the card's
      // button at the top right) closes it.
      if (auto* popup = find<RatePopup>()) {
        const engine::Sprite* card = popup->getCard();
        const engine::Size size = card->getContentSize();
        tapAt(card->convertToWorldSpace(engine::Vec2(0.936f * size.width, 0.871f * size.height)));
        runSeconds(1);
      }
      // The contacts page and back.
      home->digits.clear();
      tap(home->callButton);
      runSeconds(2);
      if (auto* contacts = dynamic_cast<MainScene*>(runningScene())) {
        runSeconds(3);
        tap(contacts->backButton);
      }
      runSeconds(1);
    }
    const bool broke = elapsed() < frames;
    state.PauseTiming();
    shutDown();
    state.ResumeTiming();
    if (broke) {
      state.SkipWithError("the road of a call broke off");
      break;
    }
  }
  state.counters["calls_per_run"] =
      static_cast<double>(calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TenMinutesOfAppTime)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
