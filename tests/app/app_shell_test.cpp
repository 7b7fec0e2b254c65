/*
 * Runs an AppShell through launch, the intro, trips to the background and notification texts on
 * the test engine, and reads the outcome back from the engine's singletons, two recording servers
 * and the Java call log. A test normally places a view with useFrame(), calls launch(), and calls
 * finishIntro() when it needs the home scene. Whether a return to the foreground restarts the
 * intro's video or the music depends on state outside the app object: VideoLayer's current
 * instance and SoundManager's track id. The clock moves only as far as a test steps it, so
 * playback positions can be checked exactly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppShell.h"
#include "app/HomeSceneFactory.h"
#include "app/JavaClasses.h"
#include "app/SoundManager.h"
#include "app/VideoLayer.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/MainThreadPump.h"
#include "support/MediaFixtures.h"
#include "support/RecordingServer.h"
#include "support/TempDir.h"

namespace {

using engine::AudioEngine;
using engine::Director;
using engine::GLView;

// The app object on a headless engine, with its servers on loopback and its files in /tmp.
class AppShellTest : public testing_support::EngineTest {
 protected:
  // The base class goes first because the calls below use the engine it sets up. The members, app
  // included, are constructed before SetUp() runs, so the settings made here reach the app through
  // its launch.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::setTargetPlatform(engine::Application::Platform::OS_ANDROID);
    engine::Application::setLanguageCodeOverride("en");
    assets.write("video-en.mp4", testing_support::makeMp4(1000, 2000));  // 2 s
    assets.write("sounds/main_background.mp3", testing_support::makeMp3(200));
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets.path());
    engine::FileUtils::getInstance()->setWritablePath(writable.path());
    setenv("TOYPHONE_SHELF_URL", shelfServer.baseUrl().c_str(), 1);
    setenv("TOYPHONE_STATISTICS_URL", statisticsServer.baseUrl().c_str(), 1);
    // The factory captures the fixture and notes the scene it makes, so `home` stays null until
    // the app asks for a home screen. TearDown() takes the factory out again because the captured
    // pointer dies with the fixture.
    setHomeSceneFactory([this] { return home = engine::Scene::create(); });
    // The track id is static and outlives a test, so a track left by an earlier one could be
    // restarted by a return to the foreground here.
    SoundManager::stopBackgroundMusic();
  }
  void TearDown() override {
    SoundManager::stopBackgroundMusic();
    setHomeSceneFactory(nullptr);
    unsetenv("TOYPHONE_SHELF_URL");
    unsetenv("TOYPHONE_STATISTICS_URL");
    EngineTest::TearDown();
  }
  // A view of the given frame, as the platform glue makes one before the launch.
  void useFrame(float width, float height) {
    director()->setOpenGLView(GLView::createWithFrameSize("device", engine::Size(width, height)));
  }
  void launch() {
    // A failed ASSERT in a helper leaves only the helper; the calling test carries on with its
    // next line.
    ASSERT_TRUE(app.launch());
    stepFrames(1);
  }
  // Needs a launch whose video has at most 2 s left. The seconds play the 2 s fixture out, and the
  // two extra frames leave room for the scene change that follows the end of the video.
  void finishIntro() {
    stepSeconds(2.0f);
    stepFrames(2);
    ASSERT_EQ(runningScene(), home);
  }

  AppShell app;
  testing_support::TempDir assets;
  testing_support::TempDir writable;
  testing_support::RecordingServer shelfServer;
  testing_support::RecordingServer statisticsServer;
  engine::Scene* home = nullptr;
};

TEST_F(AppShellTest, LaunchSetsTheEngineUpAndStartsTheIntroAndTheShelf) {
  // Everything set from here to the context attributes differs from what the launch should leave,
  // so a launch that skipped one of these steps would fail below.
  engine::UserDefault::getInstance()->setBoolForKey("sound-on", false);
  director()->setProjection(Director::Projection::_2D);
  director()->setDisplayStats(true);
  GLView::setGLContextAttrs(engine::GLContextAttrs{5, 6, 5, 0, 16, 0, 0});
  useFrame(1080, 1920);
  GLView* view = director()->getOpenGLView();
  // Taken before the launch, since the expected list is these paths followed by the app's own.
  std::vector<std::string> before = engine::FileUtils::getInstance()->getSearchPaths();
  testing_support::LogCapture log;

  launch();

  // The fallback is false as well, so only a stored true passes; a missing key would not.
  EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("sound-on", false));
  // Six of the seven values given above are compared. All six colour, alpha, depth and stencil
  // values differ from the ones set earlier.
  engine::GLContextAttrs attributes = GLView::getGLContextAttrs();
  EXPECT_EQ(std::vector<int>({attributes.redBits, attributes.greenBits, attributes.blueBits,
                              attributes.alphaBits, attributes.depthBits, attributes.stencilBits}),
            std::vector<int>({8, 8, 8, 8, 24, 8}));
  // The launch keeps a view that is already there instead of replacing it.
  EXPECT_EQ(director()->getOpenGLView(), view);
  EXPECT_EQ(director()->getProjection(), Director::Projection::_3D);
  EXPECT_FALSE(director()->isDisplayStats());
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
  EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(1080, 1920));
  EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::NO_BORDER);
  EXPECT_TRUE(log.contains("screenSize 1080.000000 1920.000000"));

  // Order counts in this comparison: the five folders must follow the earlier paths, and no path
  // may be dropped or added twice.
  std::vector<std::string> expected = before;
  for (const char* path : {"generic", "sounds", "utils.bundle/sounds", "sd", "utils.bundle/sd"}) {
    expected.push_back(path);
  }
  EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), expected);

  ASSERT_NE(VideoLayer::getInstance(), nullptr);
  EXPECT_EQ(VideoLayer::getInstance()->getParent(), runningScene());

  // The requests reach the servers some time after the launch returns, so the loop is pumped until
  // each has exactly one. The ASSERT also guards the [0] lookups below.
  ASSERT_TRUE(testing_support::pumpUntil(
      [&] { return shelfServer.requestCount() == 1 && statisticsServer.requestCount() == 1; }));
  EXPECT_EQ(shelfServer.requests()[0].method, "GET");
  EXPECT_EQ(shelfServer.requests()[0].path, "/shelf/android");
  EXPECT_EQ(statisticsServer.requests()[0].path, "/api");
  EXPECT_EQ(statisticsServer.requests()[0].body,
            "deviceToken=&event=openApp&deviceOs=android&appName=com.kelmora.phone");

  // Only the last entry is examined, so a Java call added to the end of the launch would have to
  // be reflected here. The check for an empty log must come first because back() needs an entry.
  const auto& calls = engine::JavaBridge::getCallLog();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().className, kBaseActivityClass);
  EXPECT_EQ(calls.back().methodName, "setHardwareAccelerated");
  EXPECT_EQ(calls.back().signature, "(Z)V");
  EXPECT_EQ(calls.back().args, std::vector<engine::JavaBridge::Arg>{engine::JavaBridge::Arg(true)});
}

TEST_F(AppShellTest, ContentScaleByFrame) {
  struct Row {
    float width, height;
    float scale;
  };
  // Each scale is the larger of 640 / width and 960 / height. For 1536 x 2048 these are about
  // 0.417 and 0.469, so the height decides; for 1080 x 1920 they are about 0.593 and 0.5, so the
  // width does.
  const Row rows[] = {
      {1080, 1920, 640.0f / 1080},
      {1536, 2048, 0.46875f},
      {640, 960, 1.0f},
      {1920, 1080, 960.0f / 1080},
  };
  for (const Row& row : rows) {
    useFrame(row.width, row.height);
    // Called directly and repeatedly on one app object: each row brings a new view, and the scale
    // has to follow it rather than stay at the previous row's value.
    ASSERT_TRUE(app.onLaunch());
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), row.scale) << row.width;
    EXPECT_EQ(director()->getOpenGLView()->getDesignResolutionSize(),
              engine::Size(row.width, row.height));
  }
}

TEST_F(AppShellTest, WithoutAViewTheLaunchMakesOne) {
  director()->setOpenGLView(nullptr);
  launch();
  GLView* view = director()->getOpenGLView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getDesignResolutionSize(), view->getFrameSize());
}

TEST_F(AppShellTest, BackgroundWhileTheIntroPlaysRestartsTheVideoWithoutMusic) {
  launch();
  // Halfway through the 2 s video, so the player has a position that a restart must lose.
  stepSeconds(1.0f);
  VideoLayer* intro = VideoLayer::getInstance();
  // Held, so that the rebuilt player cannot be given the freed one's address.
  engine::RefPtr<engine::ui::VideoPlayer> firstPlayer(intro->videoPlayer);

  app.enterBackground();
  EXPECT_FALSE(director()->isAnimating());
  app.enterForeground();
  EXPECT_TRUE(director()->isAnimating());
  // The layer survives the trip to the background; only the player inside it is replaced.
  ASSERT_EQ(VideoLayer::getInstance(), intro);
  EXPECT_NE(intro->videoPlayer, firstPlayer.get());
  EXPECT_EQ(intro->videoPlayer->getCurrentTime(), 0);
  EXPECT_TRUE(intro->videoPlayer->isPlaying());
  // No track was started before the app left, so the return must not start one over the intro.
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);

  // The rebuilt intro still hands over when its own video ends, 2 s after the return.
  stepSeconds(1.5f);
  // One second before the background plus 1.5 s after it makes 2.5 s, longer than the video. A
  // player that had resumed at its old position would already have handed over to the home scene.
  EXPECT_NE(runningScene(), home);
  finishIntro();
}

TEST_F(AppShellTest, BackgroundWithMusicRestartsTheTrackFromItsBeginning) {
  launch();
  finishIntro();
  SoundManager::playBackgroundMusic("main_background.mp3", 0.6f);
  // Kept because the return gives the restarted track a new id, and the old one is still needed
  // for the checks.
  int paused = SoundManager::backgroundMusicId;
  stepSeconds(1.0f);

  app.enterBackground();
  EXPECT_EQ(AudioEngine::getState(paused), AudioEngine::AudioState::PAUSED);
  app.enterForeground();
  int restarted = SoundManager::backgroundMusicId;
  EXPECT_NE(restarted, paused);
  // The old id no longer names a track, so the restart has replaced the paused one and the count
  // of 1 below is the new track alone.
  EXPECT_EQ(AudioEngine::getState(paused), AudioEngine::AudioState::ERROR);
  EXPECT_EQ(AudioEngine::getState(restarted), AudioEngine::AudioState::PLAYING);
  // The track had played for 1 s, so a mere resume would show a later time here.
  EXPECT_EQ(AudioEngine::getCurrentTime(restarted), 0);
  EXPECT_FLOAT_EQ(AudioEngine::getVolume(restarted), 0.6f);
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);
  EXPECT_EQ(VideoLayer::getInstance(), nullptr);
}

TEST_F(AppShellTest, BackgroundAfterTheMusicStoppedBringsNoMusic) {
  launch();
  finishIntro();
  SoundManager::playBackgroundMusic("main_background.mp3", 0.6f);
  // Stopping also has to forget the track; a remembered one would be started again by the return
  // to the foreground.
  SoundManager::stopBackgroundMusic();
  app.enterBackground();
  app.enterForeground();
  // The frames give a delayed start the chance to show before the count is read.
  stepFrames(2);
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
  EXPECT_FALSE(SoundManager::isBackgroundMusicPlaying());
}

TEST_F(AppShellTest, NotificationTextsInTheDeviceLanguage) {
  engine::Application::setLanguageCodeOverride("de");
  std::vector<uint32_t> draws = {0, 1, 2, 3};
  size_t next = 0;
  // Draws run 0, 1, 2, 3 and then over again. The first three titles fit a draw taken modulo two:
  // 0 gives the cow, 1 the cat, 2 the cow again. The source refers to locals of this test, and the
  // constant source set further down replaces it before they go.
  engine::setArc4randomSource([&] { return draws[next++ % draws.size()]; });
  EXPECT_EQ(app.getNotificationTitle(), "Kuh");
  EXPECT_EQ(app.getNotificationTitle(), "Katze");
  EXPECT_EQ(app.getNotificationTitle(), "Kuh");
  EXPECT_EQ(app.getNotificationString(), "Verpasster Anruf");
  EXPECT_EQ(app.getNotificationString(), "Verpasster Anruf");

  struct Row {
    const char* code;
    const char* missedCall;
    const char* cow;
  };
  // The code "zz" has no texts of its own and gets the English ones, while "pt-BR" and "zh-Hans"
  // show that codes with a suffix are understood.
  const Row rows[] = {
      {"en", "Missed call", "Cow"},         {"ja", "不在着信", "牛"},
      {"tr", "Cevapsız arama", "İnek"},     {"zz", "Missed call", "Cow"},
      {"pt-BR", "Chamada Perdida", "Vaca"}, {"zh-Hans", "未接来电", "牛"},
  };
  // With a constant draw of 0 each title is the cow, so the rows differ by language alone.
  engine::setArc4randomSource([] { return 0u; });
  for (const Row& row : rows) {
    engine::Application::setLanguageCodeOverride(row.code);
    EXPECT_EQ(app.getNotificationString(), row.missedCall) << row.code;
    EXPECT_EQ(app.getNotificationTitle(), row.cow) << row.code;
  }
  // Nothing is compared after these two calls; the test only has them run and return.
  app.showNotificaton();
  app.cancelNotification();
}

}  // namespace
