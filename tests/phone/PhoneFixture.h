/*
 * Starts the test engine on the built assets, swaps in a sound sink that appends to a vector, and
 * stubs the two Java analytics methods before each test. Tests then run a scene, act on it and
 * read back what was recorded. Sounds come straight from the vector, while events and screen names
 * are filtered afresh from the one JavaBridge call log, so clearing events clears screen names
 * too.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/JavaClasses.h"
#include "app/ThemeManager.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/StartedSoundsSink.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"

namespace phone_testing {

// A running engine on the built asset kit, set up as the app sets itself up on a 1080 x 1920
// phone, with every sound started and every analytics event recorded.
class PhoneFixture : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app = std::make_unique<testing_support::TestApplication>("en");
    auto* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(std::string(TOYPHONE_BUILD_ASSETS_DIR) + "/");
    files->setWritablePath(writable.path());
    for (const char* path : {"generic", "sounds", "sd"})
      files->addSearchPath(path);
    director()->setContentScaleFactor(640.0f / kDesignWidth);
    // The sink holds a bare pointer to _sounds, which is why TearDown removes the sink while this
    // fixture's members are still alive.
    engine::AudioEngine::setSink(std::make_unique<testing_support::StartedSoundsSink>(&_sounds));
    // The Java side takes the analytics calls.
    const auto nothing = [](const std::vector<engine::JavaBridge::Arg>&) {
      // Both stubbed signatures end in V, so an empty result is enough; the bridge's own log does
      // the recording.
      return engine::JavaBridge::Result();
    };
    engine::JavaBridge::registerStaticMethod(kBaseActivityClass, "firebase_logEvent",
                                             "(Ljava/lang/String;Ljava/lang/String;)V", nothing);
    engine::JavaBridge::registerStaticMethod(kBaseActivityClass, "firebase_setScreenName",
                                             "(Ljava/lang/String;)V", nothing);
    // Emptied last, so a test's log starts with nothing from the setup above.
    engine::JavaBridge::clearCallLog();
  }

  void TearDown() override {
    engine::AudioEngine::setSink(nullptr);
    EngineTest::TearDown();
    engine::JavaBridge::reset();
    app.reset();
  }

  // A reference to the live list: sounds started later show up in it and clearSounds empties it.
  const std::vector<std::string>& soundsPlayed() const { return _sounds; }
  void clearSounds() { _sounds.clear(); }

  // Firebase events: name and flattened parameters ("key&1$theme&theme4").
  std::vector<std::pair<std::string, std::string>> events() const {
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& call : engine::JavaBridge::getCallLog()) {
      // The argument count is checked before the arguments are read, and a call to any other
      // method is skipped.
      if (call.methodName == "firebase_logEvent" && call.args.size() == 2) {
        found.emplace_back(std::get<std::string>(call.args[0]),
                           std::get<std::string>(call.args[1]));
      }
    }
    return found;
  }
  std::vector<std::string> eventNames() const {
    std::vector<std::string> names;
    for (const auto& e : events())
      names.push_back(e.first);
    return names;
  }
  std::vector<std::string> screenNames() const {
    std::vector<std::string> names;
    for (const auto& call : engine::JavaBridge::getCallLog()) {
      if (call.methodName == "firebase_setScreenName" && call.args.size() == 1) {
        names.push_back(std::get<std::string>(call.args[0]));
      }
    }
    return names;
  }
  void clearEvents() { engine::JavaBridge::clearCallLog(); }

  std::unique_ptr<testing_support::TestApplication> app;
  testing_support::TempDir writable;
  testing_support::LogCapture logs;

 private:
  std::vector<std::string> _sounds;
};

}  // namespace phone_testing
