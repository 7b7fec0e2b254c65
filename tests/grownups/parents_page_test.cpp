/*
 * Runs ParentsPage against a loopback web server and checks the address it builds, the values it
 * puts in the web form, which links stay inside and what it turns off while shown. SetUp points
 * the address setting at that server and registers the Java answers, so it has to run before a
 * page is created. A test then either creates a page alone or pushes its scene and steps frames.
 * What the page did is read back from the web view's scripts, the opened URLs and the recorded
 * acceleration flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/JavaClasses.h"
#include "app/ServerSettings.h"
#include "app/SoundManager.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/WebView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "grownups/ParentsPage.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"
#include "support/MainThreadPump.h"
#include "support/MediaFixtures.h"
#include "support/RecordingServer.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"
#include "support/TinyPng.h"

namespace {

using engine::JavaBridge;

// The parents' site on loopback, the page's images and sounds in a temporary resource root, and
// the Java part's answers for the device facts.
class ParentsPageTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ServerSettings::set("TOYPHONE_PARENTS_URL", site.baseUrl());
    testing_support::writePng(assets.file("parental-back.png"), 90, 60);
    assets.write("music.mp3", testing_support::makeMp3(200));
    assets.write("click.mp3", testing_support::makeMp3(10));
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets.path());
    app.setLanguage("en");
    engine::Application::setVersion("2.4.1");
    // deviceModel is static, so this lambda needs no capture; the acceleration handler below
    // captures this because it writes to the running fixture.
    JavaBridge::registerStaticMethod(kBaseActivityClass, "getDeviceModel", "()Ljava/lang/String;",
                                     [](const auto&) { return JavaBridge::Result(deviceModel); });
    JavaBridge::registerStaticMethod(kBaseActivityClass, "getSystemVersion", "()Ljava/lang/String;",
                                     [](const auto&) { return JavaBridge::Result("13"); });
    JavaBridge::registerStaticMethod(kBaseActivityClass, "setHardwareAccelerated", "(Z)V",
                                     [this](const std::vector<JavaBridge::Arg>& args) {
                                       acceleration.push_back(std::get<bool>(args[0]));
                                       return JavaBridge::Result();
                                     });
  }

  std::string pageUrl(const std::string& code) const {
    return site.baseUrl() + "/" + code + "/parental-control/";
  }
  // The cast is unchecked and front() needs a child, so call this only once the page's scene is
  // running with the page as its first child.
  ParentsPage* page() const {
    return static_cast<ParentsPage*>(runningScene()->getChildren().front());
  }

  // Holds double quotes, a backslash and an apostrophe, which would end or alter a quoted script
  // string if they were passed on unescaped.
  static inline const std::string deviceModel = "Pixel \"7\" \\ O'Neil";
  testing_support::TestApplication app;
  testing_support::TempDir assets;
  testing_support::RecordingServer site;
  // Takes one flag per call, in order, so a repeated call shows up as an extra entry.
  std::vector<bool> acceleration;
};

TEST_F(ParentsPageTest, AddressFollowsThePagesOwnLanguageCodes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"da", "da"},       {"en", "en"},           {"pt", "pt-pt"},
      {"pt-BR", "pt-br"}, {"zh-Hant", "zh-hant"}, {"zh-Hans", "zh-hans"},
      {"nb", "nb"},       {"tr", "tr"},           {"xx", "en"},
  };
  for (const auto& [device, code] : cases) {
    app.setLanguage(device);
    // The address is static, so a page must be created after each language change to renew it:
    // "pt" gives "/pt-pt/parental-control/", and the unknown "xx" falls back to "en".
    ASSERT_NE(ParentsPage::create(), nullptr);
    EXPECT_EQ(ParentsPage::parentsPageUrl, pageUrl(code)) << device;
  }
}

TEST_F(ParentsPageTest, FormIsFilledOneSecondAfterTheLoadWithEscapedValues) {
  site.setReply("/en/parental-control/", {200, "<form></form>"});
  runEmptyScene();
  director()->pushScene(ParentsPage::createScene());
  // One frame makes the pushed scene the running one, which page() depends on.
  stepFrames(1);
  engine::ui::WebView* view = page()->webView;
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->getScalesPageToFit());
  ASSERT_TRUE(testing_support::pumpUntil([&] { return view->getCurrentURL() == pageUrl("en"); }));
  // 0.9375 s stops just short of the second, and 0.125 s more makes 1.0625 s, just past it. Both
  // steps are exact in binary, so rounding cannot blur the limit.
  stepSeconds(0.9375f);
  EXPECT_TRUE(view->getEvaluatedScripts().empty());
  stepSeconds(0.125f);
  auto script = [](const std::string& name, const std::string& value) {
    return "javascript:(function(){document.getElementsByName('" + name + "')[0].value = '" +
           value + "';})()";
  };
  EXPECT_EQ(view->getEvaluatedScripts(),
            (std::vector<std::string>{
                script("app_bundle", "com.kelmora.phone"), script("app_version", "2.4.1"),
                script("device", "Pixel \\\"7\\\" \\\\ O\\'Neil"), script("locale", "en"),
                script("os", "13"), script("platform", "android")}));
}

TEST_F(ParentsPageTest, OnlyThePageItselfLoadsInsideOtherAddressesOpenOutside) {
  ParentsPage* page = ParentsPage::create();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->onStartLoad(page->webView, pageUrl("en")));
  EXPECT_FALSE(page->onStartLoad(page->webView, "https://example.org/help"));
  // One extra character is enough to send an address outside: the match is on the whole address,
  // not on its beginning.
  EXPECT_FALSE(page->onStartLoad(page->webView, pageUrl("en") + "x"));
  EXPECT_EQ(engine::Application::getOpenedURLs(),
            (std::vector<std::string>{"https://example.org/help", pageUrl("en") + "x"}));
}

TEST_F(ParentsPageTest, MusicAndAccelerationAreOffWhileShownAndBackActsOnce) {
  SoundManager::playBackgroundMusic("music.mp3", 0.6f);
  int music = SoundManager::backgroundMusicId;
  runEmptyScene();
  director()->pushScene(ParentsPage::createScene());
  stepFrames(1);
  EXPECT_FLOAT_EQ(engine::AudioEngine::getVolume(music), 0.0f);
  EXPECT_EQ(acceleration, std::vector<bool>{false});

  // The back button sits in the bar, 0.3 of its width in from the left edge.
  engine::Vec2 back(0.3f * 90 + 45, kDesignHeight - 1.4f * 60 / 2);
  // The point is x = 27 + 45 = 72 and 42 below the top, the middle of the 90 by 60 picture. A
  // second tap that acted would add another true to the flags.
  tap(back);
  tap(back);
  EXPECT_EQ(acceleration, (std::vector<bool>{false, true}));
  // The music returns to full volume, not to the 0.6 it was started with.
  EXPECT_FLOAT_EQ(engine::AudioEngine::getVolume(music), 1.0f);
  stepFrames(2);
  EXPECT_EQ(sceneCount(), 1u);
}

}  // namespace
