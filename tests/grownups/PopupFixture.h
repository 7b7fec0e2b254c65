#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/JavaClasses.h"
#include "engine/base/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/StartedSoundsSink.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"

namespace grownups_test {

struct FirebaseCall {
  std::string method;  // "firebase_setScreenName" or "firebase_logEvent"
  std::string name;
  std::string params;  // flattened: key&value pairs joined by '$'
  bool operator==(const FirebaseCall& o) const {
    return method == o.method && name == o.name && params == o.params;
  }
};

inline FirebaseCall screen(const std::string& name) {
  return {"firebase_setScreenName", name, ""};
}
inline FirebaseCall event(const std::string& name, const std::string& params = "") {
  return {"firebase_logEvent", name, params};
}

inline std::ostream& operator<<(std::ostream& out, const FirebaseCall& call) {
  return out << call.method << "(" << call.name << ", \"" << call.params << "\")";
}

// The popups on a running scene of the real asset kit, with the real settings file in a
// temporary folder, the Java side recorded and every started sound listed.
class PopupTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testing_support::TestApplication::setLanguage("en");  // the engine reset forgot it
    auto* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(TOYPHONE_BUILD_ASSETS_DIR "/");
    files->setSearchPaths({"sd", "sounds", "generic"});
    files->setWritablePath(dir.path());
    engine::AudioEngine::setSink(std::make_unique<testing_support::StartedSoundsSink>(&sounds));
    engine::JavaBridge::clearCallLog();
    scene = runEmptyScene();
  }

  // A popup just made, put on the scene at `zOrder` as its opener puts it; the test fails when
  // the popup could not be made.
  template <class Popup>
  Popup* placeOnScene(Popup* popup, int zOrder) {
    EXPECT_NE(popup, nullptr);
    scene->addChild(popup, zOrder);
    return popup;
  }

  // Scripts the next arc4random() draws; the seeded source takes over after them.
  void scriptDraws(std::vector<uint32_t> draws) {
    auto queue = std::make_shared<std::vector<uint32_t>>(std::move(draws));
    auto next = std::make_shared<size_t>(0);
    engine::setArc4randomSource([queue, next]() -> uint32_t {
      if (*next < queue->size()) return (*queue)[(*next)++];
      return static_cast<uint32_t>((*next)++) * 2654435761u;
    });
  }

  std::vector<FirebaseCall> firebase() const {
    std::vector<FirebaseCall> calls;
    for (const auto& call : engine::JavaBridge::getCallLog()) {
      if (call.className != kBaseActivityClass) continue;
      if (call.methodName != "firebase_setScreenName" && call.methodName != "firebase_logEvent")
        continue;
      FirebaseCall c{call.methodName, std::get<std::string>(call.args.at(0)), ""};
      if (call.args.size() > 1) c.params = std::get<std::string>(call.args[1]);
      calls.push_back(c);
    }
    return calls;
  }
  void clearRecords() {
    engine::JavaBridge::clearCallLog();
    sounds.clear();
  }

  static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
  static const std::vector<std::string>& openedUrls() {
    return engine::Application::getOpenedURLs();
  }

  testing_support::TempDir dir;
  testing_support::TestApplication app{"en"};
  std::vector<std::string> sounds;
  engine::Scene* scene = nullptr;
};

}  // namespace grownups_test
