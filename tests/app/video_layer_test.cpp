/*
 * Runs the intro video layer on a headless engine and checks its scaling, its player set-up and
 * the hand-over to the home scene. createScene builds the layer and preloads the sounds, running
 * the scene makes the layer available through getInstance, and the player's events reach
 * videoEventCallback, which on completion asks the home scene factory for the next scene. The
 * fixture's factory counts its calls and remembers the last scene made, so tests can tell whether
 * and how often the intro handed over. Target platform and factory are global and are set for each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HomeSceneFactory.h"
#include "app/SoundManifest.h"
#include "app/VideoLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/AudioSink.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"

namespace {

using Platform = engine::Application::Platform;
using engine::ui::VideoPlayer;

TEST(VideoLayerScale, ByPlatformAndVisibleSize) {
  struct Row {
    Platform platform;
    float width, height;
    float scale;
  };
  // The scaled rows compare the view with a 9:16 picture. At 1080 wide such a picture is 1920
  // high, so a height of 2160 needs 2160 / 1920 = 1.125. A view that is too wide is measured by
  // its width: 720 high allows 405, hence 1280 / 405. The iPad and Linux rows stay at 1 for the
  // same tall view.
  const Row rows[] = {
      {Platform::OS_ANDROID, 720, 1280, 1.0f},
      {Platform::OS_ANDROID, 1080, 1920, 1.0f},
      {Platform::OS_ANDROID, 1080, 2160, 1.125f},
      {Platform::OS_ANDROID, 1280, 720, static_cast<float>(1280.0 / 405.0)},
      {Platform::OS_ANDROID, 1536, 2048, static_cast<float>(1536.0 / 1152.0)},
      {Platform::OS_IPHONE, 640, 960, static_cast<float>(640.0 / 540.0)},
      {Platform::OS_IPHONE, 640, 1136, 1.0f},
      {Platform::OS_IPAD, 1080, 2160, 1.0f},
      {Platform::OS_LINUX, 1080, 2160, 1.0f},
  };
  for (const Row& row : rows) {
    EXPECT_FLOAT_EQ(VideoLayer::layerScale(row.platform, row.width, row.height), row.scale)
        << row.width << "x" << row.height;
  }
  EXPECT_EQ(VideoLayer::videoFileName(Platform::OS_IPAD), "video-ipad-en.mp4");
  for (Platform p : {Platform::OS_ANDROID, Platform::OS_IPHONE, Platform::OS_LINUX}) {
    EXPECT_EQ(VideoLayer::videoFileName(p), "video-en.mp4");
  }
}

// The intro on a headless engine: an Android device by default, a 2 s intro video.
class VideoLayerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::setTargetPlatform(Platform::OS_ANDROID);
    assets.write("video-en.mp4", testing_support::makeMp4(1000, 2000));
    assets.write("video-ipad-en.mp4", testing_support::makeMp4(1000, 2000));
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets.path());
    setHomeSceneFactory([this] {
      ++homeScenesMade;
      // Kept as a plain pointer without a reference of its own; tests use it just to compare
      // addresses with the running scene.
      home = engine::Scene::create();
      return home;
    });
  }
  void TearDown() override {
    // The factory captures this fixture, so it must be gone before the fixture is destroyed.
    setHomeSceneFactory(nullptr);
    EngineTest::TearDown();
  }
  VideoLayer* startIntro() {
    // The scene has to run first, since getInstance gives null until the layer is on stage.
    runScene(VideoLayer::createScene(nullptr));
    return VideoLayer::getInstance();
  }

  testing_support::TestApplication app;
  testing_support::TempDir assets;
  int homeScenesMade = 0;
  engine::Scene* home = nullptr;
};

TEST_F(VideoLayerTest, TheIntroFillsTheScreenAndIsKnownOnlyWhileOnStage) {
  engine::Scene* scene = VideoLayer::createScene(nullptr);
  EXPECT_EQ(VideoLayer::getInstance(), nullptr);
  ASSERT_EQ(scene->getChildren().size(), 1u);
  auto* layer = dynamic_cast<VideoLayer*>(scene->getChildren()[0]);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->parentScene, nullptr);
  runScene(scene);
  EXPECT_EQ(VideoLayer::getInstance(), layer);

  VideoPlayer* player = layer->videoPlayer;
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->getParent(), layer);
  EXPECT_EQ(player->getFileName(), "video-en.mp4");
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(player->isKeepAspectRatioEnabled());
  EXPECT_FALSE(player->isTouchEnabled());
  EXPECT_FALSE(player->isEnabled());
  EXPECT_FALSE(player->isBright());
  EXPECT_EQ(player->getBrightStyle(), VideoPlayer::BrightStyle::NONE);
  EXPECT_EQ(player->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(player->getContentSize(), director()->getVisibleSize());
  EXPECT_EQ(player->getPosition(), engine::Vec2(kDesignWidth / 2, kDesignHeight / 2));
  EXPECT_FLOAT_EQ(layer->getScale(), 1.0f);

  // The video runs to its end: the home screen replaces the intro.
  stepSeconds(2.0f);
  // The video lasts 2 s; the extra frames leave room for the completion event and the scene
  // change.
  stepFrames(2);
  EXPECT_EQ(homeScenesMade, 1);
  EXPECT_EQ(runningScene(), home);
  EXPECT_EQ(VideoLayer::getInstance(), nullptr);
}

TEST_F(VideoLayerTest, AnIpadPlaysItsOwnFileUnscaled) {
  engine::Application::setTargetPlatform(Platform::OS_IPAD);
  // Frame and design size are made equal, so the visible size is exactly 1080x2160. The same view
  // on Android is scaled by 1.125.
  director()->getOpenGLView()->setFrameSize(1080, 2160);
  director()->getOpenGLView()->setDesignResolutionSize(1080, 2160,
                                                       engine::ResolutionPolicy::NO_BORDER);
  VideoLayer* layer = startIntro();
  EXPECT_EQ(layer->videoPlayer->getFileName(), "video-ipad-en.mp4");
  EXPECT_FLOAT_EQ(layer->getScale(), 1.0f);
}

TEST_F(VideoLayerTest, AnAndroidTallScreenScalesTheLayer) {
  director()->getOpenGLView()->setFrameSize(1080, 2160);
  director()->getOpenGLView()->setDesignResolutionSize(1080, 2160,
                                                       engine::ResolutionPolicy::NO_BORDER);
  EXPECT_FLOAT_EQ(startIntro()->getScale(), 1.125f);
}

TEST_F(VideoLayerTest, EventTable) {
  struct Row {
    Platform platform;
    int code;
    const char* logged;  // null: nothing logged
    bool pausedBefore;
    bool playingAfter;
    bool handsOver;
  };
  // Codes 0 to 3 are logged by name, others are ignored. PAUSED makes the Android player go on but
  // leaves the iPhone one paused. COMPLETED hands over on both, yet stops the player on Android
  // alone.
  const Row rows[] = {
      {Platform::OS_ANDROID, 0, "video player: PLAYING", false, true, false},
      {Platform::OS_ANDROID, 1, "video player: PAUSED", true, true, false},
      {Platform::OS_IPHONE, 1, "video player: PAUSED", true, false, false},
      {Platform::OS_ANDROID, 2, "video player: STOPPED", false, true, false},
      {Platform::OS_ANDROID, 4, nullptr, false, true, false},
      {Platform::OS_ANDROID, -1, nullptr, false, true, false},
      {Platform::OS_ANDROID, 3, "video player: COMPLETED", false, false, true},
      {Platform::OS_IPHONE, 3, "video player: COMPLETED", false, true, true},
  };
  for (const Row& row : rows) {
    engine::Application::setTargetPlatform(Platform::OS_ANDROID);
    VideoLayer* layer = startIntro();
    ASSERT_NE(layer, nullptr);
    // The intro is always started as Android; the row's platform applies just to the callback,
    // which looks it up when the event arrives.
    engine::Application::setTargetPlatform(row.platform);
    VideoPlayer* player = layer->videoPlayer;
    // The callback is called by hand and does not pause anything itself, so the player is first
    // put into the state the event reports.
    if (row.pausedBefore) player->pause();
    int madeBefore = homeScenesMade;
    // Captured from here on, so that lines logged while the intro started cannot count for the
    // row.
    testing_support::LogCapture log;
    layer->videoEventCallback(nullptr, row.code);
    if (row.logged) {
      EXPECT_TRUE(log.contains(row.logged)) << row.code;
    } else {
      EXPECT_TRUE(log.lines().empty()) << row.code;
    }
    EXPECT_EQ(player->isPlaying(), row.playingAfter) << row.code;
    // No frame is stepped in between: the home scene is made within the callback. The difference
    // is used because the counter runs on over the rows.
    EXPECT_EQ(homeScenesMade - madeBefore, row.handsOver ? 1 : 0) << row.code;
  }
}

TEST_F(VideoLayerTest, TheIntroHandsOverOnce) {
  VideoLayer* layer = startIntro();
  // Replacing the scene would otherwise free the layer, and the last callback below is made after
  // that.
  layer->retain();
  layer->videoEventCallback(nullptr, 3);
  // Repeated before the scene change has taken place, while the later call comes after it; neither
  // may make a second home scene.
  layer->videoEventCallback(nullptr, 3);
  stepFrames(1);
  EXPECT_EQ(homeScenesMade, 1);
  layer->videoEventCallback(nullptr, 3);
  stepFrames(1);
  EXPECT_EQ(homeScenesMade, 1);
  EXPECT_EQ(runningScene(), home);
  layer->release();
}

TEST_F(VideoLayerTest, AMissingVideoStillLeadsHome) {
  // Nothing was written below this folder, so the video cannot be found. Three frames must be
  // enough to get home, far less than the 2 s of a real run.
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets.path() + "empty/");
  startIntro();
  stepFrames(3);
  EXPECT_EQ(homeScenesMade, 1);
  EXPECT_EQ(runningScene(), home);
}

TEST_F(VideoLayerTest, RecreatingPlaysANewPlayerFromTheStart) {
  VideoLayer* layer = startIntro();
  stepSeconds(1.0f);
  // Held, so that the new player cannot be given the freed one's address.
  engine::RefPtr<VideoPlayer> old(layer->videoPlayer);
  EXPECT_GT(old->getCurrentTime(), 0);
  layer->recreateVideo();
  ASSERT_NE(layer->videoPlayer, nullptr);
  EXPECT_NE(layer->videoPlayer, old.get());
  // The old player has left the layer, as the new one is its single child.
  EXPECT_EQ(layer->getChildren().size(), 1u);
  EXPECT_TRUE(layer->videoPlayer->isPlaying());
  EXPECT_EQ(layer->videoPlayer->getCurrentTime(), 0);
  // The old player's run is over: the new one's completion alone hands over, after 2 s.
  stepSeconds(1.5f);
  // The old player started 2.5 s ago and would have completed by now, so a count of 0 shows that
  // it no longer reports.
  EXPECT_EQ(homeScenesMade, 0);
  stepSeconds(0.5f);
  stepFrames(2);
  EXPECT_EQ(homeScenesMade, 1);
}

// Records which files the audio engine was asked to preload.
class PreloadRecorder : public engine::AudioSink {
 public:
  explicit PreloadRecorder(std::vector<std::string>* preloads) : _preloads(preloads) {}
  void start(int, const std::string&, bool, float) override {}
  void stop(int) override {}
  void pause(int) override {}
  void resume(int) override {}
  void setVolume(int, float) override {}
  void preload(const std::string& fullPath) override { _preloads->push_back(fullPath); }

 private:
  std::vector<std::string>* _preloads;
};

TEST_F(VideoLayerTest, EverySoundIsPreloadedInManifestOrderBeforeTheFirstFrame) {
  // Creates a sound for each listed path, so that the names resolve to full paths below the root.
  for (const char* path : kSoundManifest)
    assets.write(path, testing_support::makeMp3(1));
  std::vector<std::string> preloads;
  engine::AudioEngine::setSink(std::make_unique<PreloadRecorder>(&preloads));
  std::vector<std::string> expected;
  for (const char* path : kSoundManifest)
    expected.push_back(assets.path() + path);

  engine::Scene* scene = VideoLayer::createScene(nullptr);
  // Compared before the scene runs, which shows that createScene itself requests the preloads, in
  // list order and without gaps or repeats.
  EXPECT_EQ(preloads, expected);
  runScene(scene);
  // Emptied so that the second comparison sees just what recreateVideo requests, which is the full
  // list again.
  preloads.clear();
  VideoLayer::getInstance()->recreateVideo();
  EXPECT_EQ(preloads, expected);
}

}  // namespace
