/*
 * Drives the application object as a host would and compares what it reports with fixed
 * expectations. A recording subclass appends a line to a trace in each hook it overrides, so one
 * vector shows both the order of the hooks and the sound's state at that moment. The remaining
 * tests cover the single application instance, language lookup, platform and version overrides,
 * and the filter in front of the URL handler. The fixture resets the engine's singletons around
 * each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/base/Singletons.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LocaleLanguage.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"
#include "support/TempDir.h"

namespace {

using engine::Application;

class RecordingApp : public Application {
 public:
  bool onLaunch() override {
    trace.push_back("launch");
    return true;
  }
  void onEnterBackground() override {
    trace.push_back(std::string("background, sound ") + stateOf(soundId));
  }
  void onEnterForeground() override {
    trace.push_back(std::string("foreground, sound ") + stateOf(soundId));
  }
  void setGLContextAttributes() override { trace.push_back("attributes"); }

  // Any state other than PLAYING reads as "paused", including the ERROR state of an unknown id
  // such as the initial -1.
  static const char* stateOf(int id) {
    return engine::AudioEngine::getState(id) == engine::AudioEngine::AudioState::PLAYING ? "playing"
                                                                                         : "paused";
  }
  std::vector<std::string> trace;
  int soundId = -1;
};

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::resetSingletons(); }
  void TearDown() override { engine::resetSingletons(); }
};

TEST_F(ApplicationTest, HostLifecycleCallsTheHooksAndPausesSoundsInBackground) {
  testing_support::TempDir dir;
  dir.write("loop.wav", testing_support::makeWav(8000));
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir.path());

  EXPECT_EQ(Application::getInstance(), nullptr);
  {
    RecordingApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    EXPECT_TRUE(app.launch());
    // The id must be stored before the first background call, because the hooks look the sound up
    // through it.
    app.soundId = engine::AudioEngine::play2d("loop.wav", true);
    app.enterBackground();
    app.enterForeground();
    // "Playing" in both lines fixes the order inside the engine: the background hook runs before
    // the sounds are paused, and the foreground hook runs after they resume.
    EXPECT_EQ(app.trace,
              (std::vector<std::string>{"attributes", "launch", "background, sound playing",
                                        "foreground, sound playing"}));
    // The trace can't show the pause itself, since the hook runs ahead of it, so the state is read
    // again once the call has returned.
    app.enterBackground();
    EXPECT_EQ(engine::AudioEngine::getState(app.soundId), engine::AudioEngine::AudioState::PAUSED);
  }
  EXPECT_EQ(Application::getInstance(), nullptr);
}

// The first application object stays the engine's until it goes; a second one is refused
// loudly, and its going leaves the first in place.
TEST_F(ApplicationTest, ASecondApplicationIsRefusedAndTheFirstStays) {
  auto first = std::make_unique<RecordingApp>();
  testing_support::LogCapture log;
  auto second = std::make_unique<RecordingApp>();
  EXPECT_EQ(Application::getInstance(), first.get());
  EXPECT_TRUE(log.contains("second application object is refused"));
  EXPECT_EQ(log.errorCount(), 1u);
  second.reset();
  EXPECT_EQ(Application::getInstance(), first.get());
  first.reset();
  EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST_F(ApplicationTest, LanguageCodeFromTheLocale) {
  struct Case {
    const char* locale;
    const char* code;
  };
  // The codeset after the dot and the modifier after the @ are dropped. The region matters for
  // pt_BR, which keeps it, and for Chinese, where it picks the script: CN gives Hans, TW and HK
  // give Hant. "C", "POSIX", an empty string and a string without letters fall back to "en".
  for (Case c : {Case{"pt_BR.UTF-8", "pt-BR"}, Case{"pt_PT.UTF-8", "pt"}, Case{"zh_CN", "zh-Hans"},
                 Case{"zh_CN.GB2312", "zh-Hans"}, Case{"zh_TW.UTF-8", "zh-Hant"},
                 Case{"zh_HK", "zh-Hant"}, Case{"de_DE@euro", "de"}, Case{"nb_NO.UTF-8", "nb"},
                 Case{"en_US.UTF-8", "en"}, Case{"fil_PH", "fil"}, Case{"C", "en"},
                 Case{"POSIX", "en"}, Case{"C.UTF-8", "en"}, Case{"", "en"}, Case{"1234", "en"}}) {
    EXPECT_EQ(engine::languageCodeFromLocale(c.locale), c.code) << c.locale;
  }
}

TEST_F(ApplicationTest, QueriesReadTheEnvironmentUnlessOverridden) {
  RecordingApp app;
  ::setenv("LC_ALL", "", 1);
  ::setenv("LC_MESSAGES", "", 1);
  ::setenv("LANG", "ru_RU.UTF-8", 1);
  // Variables that are set but empty count as absent, so the lookup falls through to LANG.
  EXPECT_EQ(app.getCurrentLanguageCode(), "ru");
  ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
  // LC_ALL now wins although LANG still says Russian; the override below beats both.
  EXPECT_EQ(app.getCurrentLanguageCode(), "ja");
  Application::setLanguageCodeOverride("pt-BR");
  EXPECT_EQ(app.getCurrentLanguageCode(), "pt-BR");
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::unsetenv("LANG");

  EXPECT_EQ(app.getTargetPlatform(), Application::Platform::OS_LINUX);
  Application::setTargetPlatform(Application::Platform::OS_IPAD);
  Application::setVersion("2.3.1");
  EXPECT_EQ(app.getTargetPlatform(), Application::Platform::OS_IPAD);
  EXPECT_EQ(app.getVersion(), "2.3.1");
}

TEST_F(ApplicationTest, OpenUrlAllowsOnlyTheFourSchemes) {
  RecordingApp app;
  std::vector<std::string> handed;
  Application::setOpenURLHandler([&](const std::string& url) {
    handed.push_back(url);
    return true;
  });
  const std::vector<std::string> allowed = {"http://example.org/a", "HTTPS://example.org",
                                            "mailto:support@example.org?subject=Hi%20there",
                                            "market://details?id=com.example"};
  testing_support::LogCapture logs;
  for (const std::string& url : allowed)
    EXPECT_TRUE(app.openURL(url)) << url;
  // Nine refusals, one logged error each: four schemes outside the list, text without a scheme, a
  // space, a newline, an empty string and a bare colon. The error count at the end also proves
  // that the allowed URLs log none.
  for (const char* url :
       {"file:///etc/passwd", "javascript:alert(1)", "intent://x", "tel:123", "no scheme",
        "http://example.org/a b", "https://example.org/\n--x", "", ":"}) {
    EXPECT_FALSE(app.openURL(url)) << url;
  }
  // Accepted URLs arrive unchanged and in order, with the upper-case HTTPS kept as written.
  EXPECT_EQ(handed, allowed);
  EXPECT_EQ(Application::getOpenedURLs(), allowed);
  EXPECT_EQ(logs.errorCount(), 9u);
}

}  // namespace
