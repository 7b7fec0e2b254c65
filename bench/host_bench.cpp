// The desktop host's own costs: painting a frame with SDL's software renderer (what headless
// screenshots and a software-rendered window pay), and queueing the intro's preloads on the
// mixer sink (which must not hold up the frame that requests them).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "HeadlessHost.h"
#include "HostSession.h"
#include "MixerAudioSink.h"
#include "OffscreenTarget.h"
#include "SdlRenderer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {

const std::string kAssets = TOYPHONE_BUILD_ASSETS_DIR;

HostOptions benchOptions() {
  HostOptions options;
  options.headless = true;
  options.languageCode = "en";
  options.resourceRoot = kAssets;
  options.writablePath = "/tmp/toyphone-host-bench/";
  return options;
}

void quietLog() {
  if (!std::getenv("BENCH_LOG")) engine::setLogSink([](engine::LogLevel, const std::string&) {});
}

// One frame of the home screen (status bar, dial pad, number field) painted at 1080 x 1920.
void BM_PaintHomeScreenFrame(benchmark::State& state) {
  quietLog();
  OffscreenTarget target(HeadlessHost::kDefaultWidth, HeadlessHost::kDefaultHeight);
  HostSession session(benchOptions(),
                      engine::Size(HeadlessHost::kDefaultWidth, HeadlessHost::kDefaultHeight),
                      false);
  session.attachRenderer(target.renderer(), false);
  session.launch();
  for (long i = 0; i < HeadlessHost::frameForTime(5); ++i)
    session.frame(static_cast<float>(HeadlessHost::kStep));
  SdlRenderer renderer(target.renderer(), engine::Director::getInstance()->getOpenGLView());
  renderer.setDefaultFont(defaultFontPath());
  const engine::DrawList& list = engine::Director::getInstance()->getDrawList();
  renderer.paint(list);  // textures and text loaded once, as in a running window
  for (auto _ : state)
    renderer.paint(list);
  state.counters["commands"] = static_cast<double>(list.size());
}
BENCHMARK(BM_PaintHomeScreenFrame)->Unit(benchmark::kMillisecond);

// Queueing every sound of the intro's preload manifest: the caller's side only.
void BM_QueueIntroPreloads(benchmark::State& state) {
  quietLog();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  std::vector<std::string> sounds;
  std::ifstream list(std::string(TOYPHONE_ASSET_LIST_DIR) + "/sounds.txt");
  for (std::string line; std::getline(list, line) && sounds.size() < 409;) {
    if (line.empty() || line[0] == '#') continue;
    std::string path = line.substr(0, line.find('|'));
    path.erase(path.find_last_not_of(' ') + 1);
    sounds.push_back(kAssets + "/sounds/" + path);
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto sink = MixerAudioSink::open();
    state.ResumeTiming();
    for (const std::string& sound : sounds)
      sink->preload(sound);
    state.PauseTiming();
    sink->waitForPreloads();
    sink.reset();
    state.ResumeTiming();
  }
  state.counters["sounds"] = static_cast<double>(sounds.size());
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
BENCHMARK(BM_QueueIntroPreloads)->Unit(benchmark::kMicrosecond)->Iterations(3);

}  // namespace
