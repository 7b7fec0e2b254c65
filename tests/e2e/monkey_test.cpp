// A toddler at the phone: seeded random taps (mostly on buttons), drags, two-handed mashing,
// waits and trips to the background, across every screen the taps reach, with the app's
// invariants checked after every frame. The short run is part of the suite; the long one runs
// when TOYPHONE_MONKEY_EVENTS is set (scripts/long_reliability.sh).
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "grownups/CalcPopup.h"
#include "grownups/LockType.h"
#include "support/AppHarness.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using testing_support::AppHarness;

// The scene stack never holds more than the home screen, the contacts page and the calling
// page, plus a grown-up screen over the home screen.
constexpr size_t kMaxScenes = 3;

std::string env(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

// Every regular file under `root` with its size and modification time.
void snapshot(const std::string& root, std::map<std::string, std::string>* files) {
  DIR* dir = opendir(root.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = root + "/" + name;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      snapshot(path, files);
    } else {
      (*files)[path] = std::to_string(info.st_size) + "@" + std::to_string(info.st_mtime);
    }
  }
  closedir(dir);
}

void visibleButtons(engine::Node* node, std::vector<engine::ui::Button*>* found) {
  for (engine::Node* child : node->getChildren()) {
    if (!child->isVisible()) continue;
    auto* button = dynamic_cast<engine::ui::Button*>(child);
    if (button && button->isEnabled()) found->push_back(button);
    visibleButtons(child, found);
  }
}

struct Figures {
  uint64_t events = 0;
  uint64_t frames = 0;
  double appTime = 0;
  std::map<std::string, uint64_t> scenesEntered;
  uint64_t gatesPassed = 0;
  unsigned seedsRun = 0;
  std::map<std::string, uint64_t> popupsOpened;
  std::set<std::string> errors;
};

class Monkey {
 public:
  Monkey(unsigned seed, Figures* figures)
      : _random(seed), _app(deviceFor(seed)), _figures(figures) {}

  // Runs until `events` events or `seconds` of app time, whichever comes first.
  void run(uint64_t events, double seconds) {
    _app.setFrameCheck([this] { checkInvariants(); });
    snapshot(_app.resourceRoot(), &_resourcesBefore);
    ASSERT_TRUE(_app.launch());
    while (_events < events && _app.appTime() < seconds && !::testing::Test::HasFailure()) {
      act();
      ++_events;
      _app.stepFrames(pick(1, 8));
      if (_events % 1000 == 0) keepErrors();
    }
    keepErrors();
    if (_app.inBackground()) _app.enterForeground();
    std::map<std::string, std::string> after;
    snapshot(_app.resourceRoot(), &after);
    EXPECT_EQ(after, _resourcesBefore) << "the app wrote into its resources";
    // Whatever happened, the settings file still loads.
    const std::string settings =
        testing_support::TempDir::read(_app.writablePath() + engine::UserDefault::kFileName);
    rapidjson::Document document;
    std::string error;
    EXPECT_TRUE(engine::parseSettingsDocument(settings.data(), settings.size(), document, error))
        << error;
    ++_figures->seedsRun;
    _figures->events += _events;
    _figures->frames += _app.frames();
    _figures->appTime += _app.appTime();
  }

 private:
  static AppHarness::Device deviceFor(unsigned seed) {
    AppHarness::Device device;
    device.seed = seed;
    // Every layout class, an iPad, and device languages with and without digit sounds of their
    // own (and one the app does not know).
    struct Frame {
      float width, height;
      const char* platform;
    };
    const Frame frames[] = {{1080, 1920, "android"}, {1280, 1920, "android"},
                            {1080, 2160, "android"}, {640, 960, "iphone"},
                            {1536, 2048, "ipad"},    {720, 1280, "android"}};
    const char* languages[] = {"en", "de", "pt-BR", "zh-Hant", "ru", "xx"};
    const Frame& frame = frames[seed % 6];
    device.width = frame.width;
    device.height = frame.height;
    device.platform = frame.platform;
    device.language = languages[(seed / 6) % 6];
    // Some runs bring a shelf, and enough calls for the rating offer.
    device.shelf = seed % 2 == 0 ? "on" : seed % 5 == 1 ? "missing" : "off";
    device.network = seed % 7 != 3;
    if (seed % 3 == 0) device.settings["callTimes"] = "4";
    return device;
  }

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }
  engine::Vec2 anywhere() {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(static_cast<float>(pick(0, static_cast<int>(size.width))),
                        static_cast<float>(pick(0, static_cast<int>(size.height))));
  }
  engine::Vec2 onAButton() {
    std::vector<engine::ui::Button*> buttons;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
      visibleButtons(scene, &buttons);
    // The shelf badge is a sprite that takes taps like a button.
    engine::Node* badge = AppHarness::findNode("PhoneGameScene/#999");
    const int choices = static_cast<int>(buttons.size()) + (badge ? 1 : 0);
    if (choices == 0) return anywhere();
    const int choice = pick(0, choices - 1);
    return choice < static_cast<int>(buttons.size()) ? AppHarness::centreOf(buttons[choice])
                                                     : AppHarness::centreOf(badge);
  }

  void act() {
    const int roll = pick(0, 99);
    if (_app.inBackground()) {
      if (roll < 60) _app.enterForeground();
      return;
    }
    // Now and then a grown-up passes the gate, so the screens behind it get their share.
    if (CalcPopup* gate = gateOnStage(); gate && !gate->isBusy() && roll < 30) {
      for (engine::ui::Button* answer : gate->getAnswerButtons())
        if (answer->getName() == gate->getQuestion().answer) tap(AppHarness::centreOf(answer));
      return;
    }
    if (roll < 55) {
      tap(onAButton());
    } else if (roll < 70) {
      tap(anywhere());
    } else if (roll < 78) {
      // A drag: down, a few moves, up somewhere else.
      engine::Vec2 at = anywhere();
      _app.touchBegan(0, at);
      for (int i = pick(1, 6); i > 0; --i) {
        at = anywhere();
        _app.touchMoved(0, at);
        _app.stepFrames(1);
      }
      release(0, anywhere());
    } else if (roll < 88) {
      // Both hands: several fingers down at once, lifted in another order.
      const int fingers = pick(2, 5);
      std::vector<engine::Vec2> points;
      for (int f = 0; f < fingers; ++f) {
        points.push_back(roll % 2 ? onAButton() : anywhere());
        _app.touchBegan(f, points.back());
      }
      _app.stepFrames(pick(0, 3));
      for (int f = fingers - 1; f >= 0; --f)
        release(f, points[f]);
    } else if (roll < 97) {
      _app.stepFrames(pick(10, 200));
    } else {
      _app.enterBackground();
      _app.stepFrames(pick(0, 30));
    }
  }

  void tap(const engine::Vec2& point) {
    _app.touchBegan(0, point);
    release(0, point);
  }

  static CalcPopup* gateOnStage() {
    return dynamic_cast<CalcPopup*>(AppHarness::findNode("CalcPopup"));
  }

  // A finger lifts; lifting it on the gate's right answer passes the gate.
  void release(int finger, const engine::Vec2& point) {
    CalcPopup* gate = gateOnStage();
    if (gate && !gate->isBusy()) {
      for (engine::ui::Button* answer : gate->getAnswerButtons()) {
        if (answer->getName() == gate->getQuestion().answer && answer->isEnabled() &&
            answer->hitTest(point)) {
          ++_credits[gate->getLockType()];
          ++_figures->gatesPassed;
        }
      }
    }
    _app.touchEnded(finger, point);
  }

  // Distinct error messages (digits blurred) go into the report; the log is emptied.
  void keepErrors() {
    for (const auto& line : _logs.lines()) {
      if (line.level != engine::LogLevel::Error || _figures->errors.size() >= 40) continue;
      std::string text = line.text.substr(0, 160);
      for (char& c : text)
        if (c >= '0' && c <= '9') c = '#';
      _figures->errors.insert(text);
    }
    _logs.clear();
  }

  // A grown-up door opened: it needs a gate passed for it.
  void spend(LockType lock, const std::string& door) {
    if (_credits[lock] > 0) {
      --_credits[lock];
      return;
    }
    ADD_FAILURE() << door << " opened without its gate at frame " << _app.frames();
  }

  void checkInvariants() {
    engine::Director* director = engine::Director::getInstance();
    const auto& stack = director->getSceneStack();
    const std::string running = _app.runningSceneName();
    if (running == "PhoneGameScene") _homeReached = true;
    if (_homeReached) {
      ASSERT_FALSE(stack.empty());
      ASSERT_EQ(AppHarness::sceneName(stack.front()), "PhoneGameScene")
          << "the home screen is not at the root at frame " << _app.frames();
      int homes = 0;
      for (engine::Scene* scene : stack)
        homes += AppHarness::sceneName(scene) == "PhoneGameScene";
      ASSERT_EQ(homes, 1) << "frame " << _app.frames();
    }
    ASSERT_LE(stack.size(), kMaxScenes) << "frame " << _app.frames();
    ASSERT_LE(engine::AudioEngine::getPlayingAudioCount(),
              engine::AudioEngine::getMaxAudioInstance());

    // Grown-up screens, as they appear.
    if (running != _lastRunning) {
      ++_figures->scenesEntered[running];
      if (running == "ParentsPage") spend(LOCK_PARENTS_PAGE, "the parents' page");
      if (running == "MoreApps") spend(LOCK_SHELF, "the shelf");
      _lastRunning = running;
    }
    const bool chooser = AppHarness::findNode("LanguagePopup") != nullptr;
    if (chooser && !_chooserShown) spend(LOCK_CHANGE_LANGUAGE, "the language chooser");
    _chooserShown = chooser;
    for (const char* popup : {"CalcPopup", "LanguagePopup", "RatePopup"}) {
      const bool shown = AppHarness::findNode(popup) != nullptr;
      if (shown && !_popupsShown[popup]) ++_figures->popupsOpened[popup];
      _popupsShown[popup] = shown;
    }
    for (const auto& entry : _app.trace()) {
      if (entry.channel == "url") {
        if (entry.text.rfind("mailto:", 0) == 0) spend(LOCK_RATE_FEEDBACK, "the feedback mail");
        // A store link is the rating's review, or an app of the shelf, behind the shelf's gate.
        if (entry.text.rfind("market:", 0) == 0 && running != "MoreApps")
          spend(LOCK_RATE_REVIEW, "the store page");
      }
    }
    _app.clearTrace();

    const std::string& writable = _app.writablePath();
    for (; _filesChecked < _app.filesWritten().size(); ++_filesChecked) {
      const std::string& path = _app.filesWritten()[_filesChecked];
      ASSERT_EQ(path.rfind(writable, 0), 0u) << path << " lies outside " << writable;
    }
  }

  testing_support::LogCapture _logs;
  std::mt19937 _random;
  AppHarness _app;
  Figures* _figures;
  uint64_t _events = 0;
  std::map<LockType, int> _credits;
  std::map<std::string, std::string> _resourcesBefore;
  std::string _lastRunning;
  bool _homeReached = false;
  bool _chooserShown = false;
  std::map<std::string, bool> _popupsShown;
  size_t _filesChecked = 0;
};

void report(const std::string& what, const Figures& figures) {
  std::cout << what << ": " << figures.seedsRun << " seeds, " << figures.events << " events, "
            << figures.frames << " frames, " << figures.appTime << " s of app time, "
            << figures.gatesPassed << " gates passed; scenes entered:";
  for (const auto& scene : figures.scenesEntered)
    std::cout << " " << scene.first << " " << scene.second;
  std::cout << "; popups opened:";
  for (const auto& popup : figures.popupsOpened)
    std::cout << " " << popup.first << " " << popup.second;
  std::cout << "\nerrors logged:\n";
  for (const auto& error : figures.errors)
    std::cout << "  " << error << "\n";
  std::cout << std::endl;
}

TEST(Monkey, ShortRunsKeepEveryInvariant) {
  Figures figures;
  const unsigned seeds[] = {1, 2, 3};
  for (unsigned seed : seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Monkey(seed, &figures).run(UINT64_MAX, 120);
    if (::testing::Test::HasFailure()) break;
  }
  report("short monkey", figures);
}

// TOYPHONE_MONKEY_EVENTS events spread over TOYPHONE_MONKEY_SEEDS seeds from
// TOYPHONE_MONKEY_FIRST_SEED (default 100), with no limit of app time.
TEST(Monkey, LongRun) {
  const uint64_t events = std::strtoull(env("TOYPHONE_MONKEY_EVENTS", "0").c_str(), nullptr, 10);
  if (events == 0) GTEST_SKIP() << "set TOYPHONE_MONKEY_EVENTS for the long run";
  const unsigned seeds = static_cast<unsigned>(std::stoul(env("TOYPHONE_MONKEY_SEEDS", "10")));
  const unsigned first =
      static_cast<unsigned>(std::stoul(env("TOYPHONE_MONKEY_FIRST_SEED", "100")));
  Figures figures;
  for (unsigned seed = first; seed < first + seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Monkey(seed, &figures).run(events / seeds, 1e12);
    if (::testing::Test::HasFailure()) break;
  }
  report("long monkey", figures);
}

}  // namespace
