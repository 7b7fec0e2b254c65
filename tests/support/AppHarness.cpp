/*
 * Runs the real app on a made-up headless device and turns what it does into one ordered trace.
 * The constructor sets up the engine singletons, sound sink, loopback servers and starting
 * settings before the shell exists. Launch, frame steps, touches and background changes then each
 * end in collect, which moves news from the engine and the statistics server into the trace, with
 * counters marking how much of each list is already recorded. Settings come by another path: a
 * hook on atomic writes reads them as their file is written. The engine state is global, so making
 * a second harness resets the engine under the first.
 */
#include "support/AppHarness.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "app/AppShell.h"
#include "app/JavaClasses.h"
#include "engine/base/Random.h"
#include "engine/base/Singletons.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "grownups/Md5Digest.h"
#include "harness/HeadlessAppDriver.h"
#include "harness/NodeLookup.h"
#include "support/StartedSoundsSink.h"
#include "support/TinyPng.h"

namespace testing_support {
namespace {

using engine::JavaBridge;

// A name outside the first three, a misspelt one included, gives Android rather than an error.
engine::Application::Platform platformNamed(const std::string& name) {
  using P = engine::Application::Platform;
  if (name == "iphone") return P::OS_IPHONE;
  if (name == "ipad") return P::OS_IPAD;
  if (name == "linux") return P::OS_LINUX;
  return P::OS_ANDROID;
}

// The last line throws std::bad_variant_access if the argument holds none of bool, int or string.
std::string argText(const JavaBridge::Arg& arg) {
  if (const bool* b = std::get_if<bool>(&arg)) return *b ? "true" : "false";
  if (const int* i = std::get_if<int>(&arg)) return std::to_string(*i);
  return std::get<std::string>(arg);
}

std::string jsonOf(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return buffer.GetString();
}

// The text picks the stored type: "true" becomes a bool, "5" an integer, "5x" a string. strtol
// leaves `end` at the terminator for an empty value too, so the empty check is what keeps "" a
// string instead of the integer 0.
void storeSetting(const std::string& key, const std::string& value) {
  auto* settings = engine::UserDefault::getInstance();
  char* end = nullptr;
  const long number = std::strtol(value.c_str(), &end, 10);
  if (value == "true" || value == "false") {
    settings->setBoolForKey(key.c_str(), value == "true");
  } else if (!value.empty() && *end == '\0') {
    settings->setIntegerForKey(key.c_str(), static_cast<int>(number));
  } else {
    settings->setStringForKey(key.c_str(), value);
  }
}

}  // namespace

// The built asset kit, or a copy of it named by TOYPHONE_E2E_ASSETS (long runs use a copy, so
// a rebuild meanwhile does not change the resources under them).
static std::string resourceRootForRuns() {
  // A variable that is set but empty counts as unset.
  const char* copy = std::getenv("TOYPHONE_E2E_ASSETS");
  return std::string(copy && *copy ? copy : TOYPHONE_BUILD_ASSETS_DIR) + "/";
}

AppHarness::AppHarness(const Device& device) : _resourceRoot(resourceRootForRuns()) {
  engine::resetSingletons();
  engine::seedRandomSources(device.seed);
  engine::Application::setTargetPlatform(platformNamed(device.platform));
  // The sink keeps a pointer to this object's sound list, so the destructor has to take it out
  // before the list goes.
  engine::AudioEngine::setSink(std::make_unique<StartedSoundsSink>(&_sounds));
  app_harness::HostSetup setup;
  setup.resourceRoot = _resourceRoot;
  setup.writablePath = _writable.path();
  setup.language = device.language;
  setup.shelfUrl = device.network ? _shelfServer.baseUrl() : app_harness::kClosedServerUrl;
  setup.statisticsUrl =
      device.network ? _statisticsServer.baseUrl() : app_harness::kClosedServerUrl;
  app_harness::prepareHost(setup);
  if (device.shelf != "off") publishShelf(device.language, device.shelf);
  const auto nothing = [](const std::vector<JavaBridge::Arg>&) { return JavaBridge::Result(); };
  JavaBridge::registerStaticMethod(kBaseActivityClass, "openApplication",
                                   "(Ljava/lang/String;Ljava/lang/String;)V", nothing);
  // The hook reads the settings from the temporary path, where the new text is. It captures this
  // object, so it must be removed before the object dies.
  engine::setAtomicWriteInterruptHook([this](const std::string& path, const std::string& tempPath) {
    _filesWritten.push_back(path);
    if (path == engine::UserDefault::getInstance()->getFilePath())
      collectSettings(TempDir::read(tempPath));
    return true;
  });
  // The settings the device starts with are not part of the run's trace.
  for (const auto& setting : device.settings)
    storeSetting(setting.first, setting.second);
  // Only the trace and the file list are emptied. What collectSettings learnt stays in _settings,
  // so the app writing a starting value back unchanged adds no entry.
  _trace.clear();
  _filesWritten.clear();
  app_harness::attachView("device", device.width, device.height);
  _app = std::make_unique<AppShell>();
}

AppHarness::~AppHarness() {
  engine::setAtomicWriteInterruptHook(nullptr);
  engine::AudioEngine::setSink(nullptr);
  engine::resetSingletons();
  _app.reset();
}

// Builds the files first, then their digests, then the shelf JSON with those digests, and last the
// first reply with the digest of that JSON. Each step needs the exact bytes of the one before, so
// a change to a file must come ahead of the digest loop unless a mismatch is wanted.
void AppHarness::publishShelf(const std::string& language, const std::string& kind) {
  const std::vector<std::string> apps = {"com.kelmora.phone", "com.kelmora.farm",
                                         "com.kelmora.train"};
  std::map<std::string, std::string> files;
  uint32_t width = 20;
  // Each call makes an image one pixel wider than the last (20, 21, 22), so no two icons share
  // their bytes or their digest.
  auto png = [&width] {
    const std::vector<unsigned char> bytes = makePng(width++, 2);
    return std::string(bytes.begin(), bytes.end());
  };
  // A badge of a badge's size, so taps find it.
  const std::vector<unsigned char> badge = makePng(200, 120);
  files["com.kelmora.farm-badge-" + language + "-medium.png"] =
      std::string(badge.begin(), badge.end());
  std::string order, links, digests;
  for (const std::string& app : apps) {
    // The first app gets no icon file, though it is still listed in the order and the links.
    if (app != apps[0]) files[app + "-icon-" + language + "-medium.png"] = png();
    order += (order.empty() ? "\"" : ",\"") + app + "\"";
    links += (links.empty() ? "\"" : ",\"") + app + "\":{\"android\":\"market://details?id=" + app +
             "\"}";
  }
  for (const auto& file : files)
    digests += (digests.empty() ? "\"" : ",\"") + file.first + "\":\"" +
               md5Hex(file.second.data(), file.second.size()) + "\"";
  const std::string json = "{\"promotedApp\":\"com.kelmora.farm\",\"appsOrder\":[" + order +
                           "],\"links\":{" + links + "},\"files\":{" + digests + "}}";
  _shelfServer.setReply("/shelf/android",
                        {200, "{\"root\":\"" + _shelfServer.baseUrl() + "/files\",\"jsonMD5\":\"" +
                                  md5Hex(json.data(), json.size()) + "\"}"});
  _shelfServer.setReply("/files/shelf.json", {200, json});
  // The spoiling comes after the digests are taken. A missing icon is therefore still promised by
  // the JSON, and a corrupt one is a fresh image 22 pixels wide under the digest of the one 21
  // wide.
  const std::string spoilt = "com.kelmora.train-icon-" + language + "-medium.png";
  if (kind == "missing") files.erase(spoilt);
  if (kind == "corrupt") files[spoilt] = png();
  for (const auto& file : files)
    _shelfServer.setReply("/files/" + file.first, {200, file.second});
}

bool AppHarness::launch() {
  const bool ok = _app->launch();
  collect();
  return ok;
}

// The frame number goes up before collecting, so what the first frame causes is stamped 1 and what
// the launch causes is stamped 0. The check runs last and sees a trace that already holds its
// frame.
void AppHarness::stepFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    app_harness::stepFrame(kStep);
    ++_frames;
    collect();
    if (_frameCheck) _frameCheck();
  }
}

static engine::EventDispatcher* dispatcher() {
  return engine::Director::getInstance()->getEventDispatcher();
}

void AppHarness::touchBegan(int id, const engine::Vec2& point) {
  app_harness::touchBegan(id, point);
  collect();
}

void AppHarness::touchMoved(int id, const engine::Vec2& point) {
  app_harness::touchMoved(id, point);
  collect();
}

void AppHarness::touchEnded(int id, const engine::Vec2& point) {
  app_harness::touchEnded(id, point);
  collect();
}

// Finger 0 goes down and up with no frame between, so the app sees both within one frame number.
void AppHarness::tap(const engine::Vec2& point) {
  touchBegan(0, point);
  touchEnded(0, point);
}

// A second call in a row does nothing, so the app never gets two background events without a
// foreground one between them. Touches are cancelled first, while the app is still in front.
void AppHarness::enterBackground() {
  if (_background) return;
  _background = true;
  dispatcher()->cancelAllTouches();
  engine::Application::getInstance()->enterBackground();
  collect();
}

void AppHarness::enterForeground() {
  if (!_background) return;
  _background = false;
  engine::Application::getInstance()->enterForeground();
  collect();
}

void AppHarness::record(const std::string& channel, const std::string& text) {
  _trace.push_back(Entry{channel, text, _frames});
}

// Entries made by one call are grouped by source, not by time: scene, sounds, Java calls, URLs,
// then statistics. Their order within a source is kept.
void AppHarness::collect() {
  const std::string scene = app_harness::runningSceneName();
  if (scene != _lastScene) {
    // An empty name is remembered though not recorded, so a scene that comes back after a gap is
    // recorded again.
    _lastScene = scene;
    if (!scene.empty()) record("scene", scene);
  }
  for (; _soundsSeen < _sounds.size(); ++_soundsSeen)
    record("sound", _sounds[_soundsSeen]);
  // The call log is emptied as it is read, so a long run does not grow it.
  const auto& calls = JavaBridge::getCallLog();
  for (const auto& call : calls) {
    // A call with another number of arguments falls through to the "java" channel, where its name
    // and arguments are still kept.
    if (call.methodName == "firebase_logEvent" && call.args.size() == 2) {
      const std::string params = argText(call.args[1]);
      record("event", argText(call.args[0]) + (params.empty() ? "" : " " + params));
    } else if (call.methodName == "firebase_setScreenName" && call.args.size() == 1) {
      record("screen", argText(call.args[0]));
    } else {
      std::string text = call.methodName;
      for (const auto& arg : call.args)
        text += " " + argText(arg);
      record("java", text);
    }
  }
  // Must follow the loop, which walks the log by reference.
  JavaBridge::clearCallLog();
  const auto& urls = engine::Application::getOpenedURLs();
  for (; _urlsSeen < urls.size(); ++_urlsSeen)
    record("url", urls[_urlsSeen]);
  for (const auto& request : _statisticsServer.requestsFrom(_statisticsSeen)) {
    ++_statisticsSeen;
    const std::string& body = request.body;
    // Keeps just the event's name: in "a=1&event=open&b=2" the mark is at 3 and the next & at 14,
    // so 4 characters from 10 give "open". An event at the end of the body runs to its end, and a
    // body without the mark is recorded whole.
    const size_t at = body.find("&event=");
    const size_t end = at == std::string::npos ? at : body.find('&', at + 1);
    record("stat", at == std::string::npos ? body : body.substr(at + 7, end - at - 7));
  }
  // The sound list only grows during a run; keep it short in long ones.
  if (_sounds.size() > 4096) {
    // Every sound has been recorded by now, so list and counter go back to zero together;
    // resetting one alone would skip or misread later sounds.
    _sounds.clear();
    _soundsSeen = 0;
  }
}

// Records only the keys whose value is new or changed since the last write. Values are compared
// and shown as JSON, so a number reads callTimes=5 while a string keeps its quotes. A key that
// disappears leaves no entry.
void AppHarness::collectSettings(const std::string& fileText) {
  rapidjson::Document document;
  document.Parse(fileText.c_str());
  if (!document.IsObject()) {
    record("setting", "<unreadable>");
    return;
  }
  for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
    const std::string key = member->name.GetString();
    const std::string value = jsonOf(member->value);
    auto known = _settings.find(key);
    if (known == _settings.end() || known->second != value) {
      _settings[key] = value;
      record("setting", key + "=" + value);
    }
  }
}

bool AppHarness::waitForUnrecordedStatistics(int millis) {
  // Counted against what the trace holds, not what the server held a moment ago: a request may
  // arrive between the last frame's collect and this call.
  for (int waited = 0; _statisticsServer.requestCount() <= _statisticsSeen; waited += 10) {
    if (waited >= millis) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  collect();
  return true;
}

}  // namespace testing_support
