#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Types.h"
#include "harness/NodeLookup.h"
#include "support/RecordingServer.h"
#include "support/TempDir.h"

class AppShell;

namespace testing_support {

// One whole run of the real app object on the built asset kit, headless: AppShell launched on a
// device of the given frame, its servers on loopback, its writable folder in /tmp, and a trace of
// what it does (scenes, sounds, Firebase calls, statistics requests, settings written, URLs
// opened). Frames are exact steps of 1/64 s. Resets the engine when made and when gone.
class AppHarness {
 public:
  static constexpr float kStep = 1.0f / 64;

  struct Device {
    std::string language = "en";
    std::string platform = "android";  // android, iphone, ipad, linux
    float width = 1080;
    float height = 1920;
    unsigned seed = 1;
    // What the shelf server publishes: "off" (404 for everything), "on" (a shelf of three apps),
    // "missing" (one of its icons is gone), "corrupt" (one icon does not match its digest).
    std::string shelf = "off";
    // false: no server answers at all (connections are refused), as with the network down.
    bool network = true;
    // Settings in the settings file before the launch ("callTimes" -> "5", "isRated" -> "true").
    std::map<std::string, std::string> settings;
  };

  // One line of the trace: a channel ("scene", "sound", "event", "screen", "java", "stat",
  // "setting", "url") and its text.
  struct Entry {
    std::string channel;
    std::string text;
    uint64_t frame = 0;
  };

  explicit AppHarness(const Device& device);
  ~AppHarness();
  AppHarness(const AppHarness&) = delete;
  AppHarness& operator=(const AppHarness&) = delete;

  bool launch();
  void stepFrames(int frames);
  // Steps until `done` holds or `seconds` of app time have passed; whether it held.
  // The loopback servers answer in real time, and on a loaded machine a reply can land after
  // the app-time budget is spent: then frames go on, paced in real time, for a grace period.
  template <class Pred>
  bool stepUntil(Pred done, float seconds) {
    for (int i = 0; !done(); ++i) {
      if (i * kStep >= seconds) return stepUntilInRealTime(done);
      stepFrames(1);
    }
    return true;
  }
  template <class Pred>
  bool stepUntilInRealTime(Pred done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      stepFrames(1);
    }
    return true;
  }

  // Touches in design space; ids tell fingers apart.
  void touchBegan(int id, const engine::Vec2& point);
  void touchMoved(int id, const engine::Vec2& point);
  void touchEnded(int id, const engine::Vec2& point);
  void tap(const engine::Vec2& point);
  void enterBackground();
  void enterForeground();
  bool inBackground() const { return _background; }

  // Node and scene lookup on the running scene (see harness/NodeLookup.h).
  static std::string sceneName(engine::Scene* scene) { return app_harness::sceneName(scene); }
  std::string runningSceneName() const { return app_harness::runningSceneName(); }
  static engine::Node* findNode(const std::string& path) { return app_harness::findNode(path); }
  static engine::Vec2 centreOf(engine::Node* node) { return app_harness::centreOf(node); }
  static std::string describeTree() { return app_harness::describeTree(); }

  // Collects what happened since the last call (scene changes are seen once per frame).
  void collect();
  const std::vector<Entry>& trace() const { return _trace; }
  // Long runs read the trace as they go and drop it.
  void clearTrace() { _trace.clear(); }
  // Called after every frame.
  void setFrameCheck(std::function<void()> check) { _frameCheck = std::move(check); }
  // Waits (real time) until the statistics server holds a request the trace has not recorded,
  // then records it; false when none arrives within `millis`.
  bool waitForUnrecordedStatistics(int millis = 3000);

  RecordingServer& shelfServer() { return _shelfServer; }
  RecordingServer& statisticsServer() { return _statisticsServer; }
  const std::string& writablePath() const { return _writable.path(); }
  const std::string& resourceRoot() const { return _resourceRoot; }
  // Every file the app replaced through an atomic write, in order.
  const std::vector<std::string>& filesWritten() const { return _filesWritten; }
  uint64_t frames() const { return _frames; }
  double appTime() const { return _frames * static_cast<double>(kStep); }

 private:
  void record(const std::string& channel, const std::string& text);
  void publishShelf(const std::string& language, const std::string& kind);
  void collectSettings(const std::string& fileText);

  RecordingServer _shelfServer;
  RecordingServer _statisticsServer;
  TempDir _writable;
  std::string _resourceRoot;
  std::unique_ptr<AppShell> _app;
  std::vector<Entry> _trace;
  std::vector<std::string> _sounds;
  std::vector<std::string> _filesWritten;
  std::map<std::string, std::string> _settings;
  size_t _statisticsSeen = 0;
  size_t _urlsSeen = 0;
  size_t _soundsSeen = 0;
  std::string _lastScene;
  std::function<void()> _frameCheck;
  uint64_t _frames = 0;
  bool _background = false;
};

}  // namespace testing_support
