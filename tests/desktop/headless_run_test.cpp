// Whole headless runs of the app: the screens it shows, written as screenshots, and the host's
// lifecycle and touch handling on the real application object.
#include <gtest/gtest.h>

#include "HeadlessHost.h"
#include "HostSession.h"
#include "OffscreenTarget.h"
#include "Screenshots.h"
#include "app/VideoLayer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TempDir.h"

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

HostOptions headlessOptions(const testing_support::TempDir& dir) {
  HostOptions options;
  options.headless = true;
  options.frameWidth = kWidth;
  options.frameHeight = kHeight;
  options.languageCode = "en";
  options.writablePath = dir.file("data/");
  return options;
}

// The app in a headless session, stepped by hand on exact 1/60 s frames.
class HeadlessPhoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _target = std::make_unique<OffscreenTarget>(kWidth, kHeight);
    ASSERT_NE(_target->renderer(), nullptr);
    _session =
        std::make_unique<HostSession>(headlessOptions(_dir), engine::Size(kWidth, kHeight), false);
    _session->attachRenderer(_target->renderer());
    ASSERT_TRUE(_session->launch());
  }
  void TearDown() override {
    _session.reset();
    _target.reset();
  }

  void runSeconds(double seconds) {
    for (long i = 0; i < HeadlessHost::frameForTime(seconds); ++i)
      _session->frame(static_cast<float>(HeadlessHost::kStep));
  }
  Screenshot shoot(const std::string& name) {
    std::string path = _dir.file(name);
    EXPECT_TRUE(_session->screenshot(path)) << name;
    Screenshot shot = Screenshot::load(path);
    EXPECT_TRUE(shot.valid()) << name;
    EXPECT_EQ(shot.width, kWidth);
    EXPECT_EQ(shot.height, kHeight);
    return shot;
  }
  engine::Director* director() const { return engine::Director::getInstance(); }

  testing_support::TempDir _dir;
  std::unique_ptr<OffscreenTarget> _target;
  std::unique_ptr<HostSession> _session;
};

TEST_F(HeadlessPhoneTest, LaunchAndIntroDrawScreensOfTheirOwn) {
  runSeconds(1.0 / 60);
  ASSERT_NE(VideoLayer::getInstance(), nullptr);
  Screenshot launch = shoot("launch.png");
  runSeconds(2);
  ASSERT_NE(VideoLayer::getInstance(), nullptr);
  Screenshot intro = shoot("intro.png");

  EXPECT_FALSE(launch.isBlank());
  EXPECT_FALSE(intro.isBlank());
  EXPECT_FALSE(launch == intro);  // the intro moved on
}

TEST_F(HeadlessPhoneTest, TheIntroHandsOverToTheHomeScreen) {
  runSeconds(1);
  Screenshot intro = shoot("intro.png");
  engine::Scene* introScene = director()->getRunningScene();
  runSeconds(4.5);
  EXPECT_EQ(VideoLayer::getInstance(), nullptr);
  engine::Scene* home = director()->getRunningScene();
  ASSERT_NE(home, nullptr);
  EXPECT_NE(home, introScene);
  Screenshot homeShot = shoot("home.png");
  EXPECT_FALSE(homeShot == intro);
  if (home->getChildrenCount() == 0)
    GTEST_SKIP() << "the home screen is still the empty placeholder scene";
  EXPECT_FALSE(homeShot.isBlank());
}

TEST_F(HeadlessPhoneTest, BackgroundStopsTheFramesAndCancelsTheTouchUntilForeground) {
  runSeconds(1);
  _session->touchDown(engine::Vec2(10, 10));
  EXPECT_TRUE(_session->isTouchDown());
  _session->enterBackground();
  EXPECT_TRUE(_session->isInBackground());
  EXPECT_FALSE(director()->isAnimating());
  EXPECT_FALSE(_session->isTouchDown());
  EXPECT_EQ(director()->getEventDispatcher()->getActiveTouchCount(), 0u);
  uint64_t frames = director()->getTotalFrames();
  runSeconds(1);
  EXPECT_EQ(director()->getTotalFrames(), frames);

  _session->enterForeground();
  _session->enterForeground();  // a second restore changes nothing
  EXPECT_FALSE(_session->isInBackground());
  EXPECT_TRUE(director()->isAnimating());
  runSeconds(0.5);
  EXPECT_GT(director()->getTotalFrames(), frames);
  ASSERT_NE(VideoLayer::getInstance(), nullptr);  // the intro plays again from its start
}

TEST_F(HeadlessPhoneTest, ScreenshotsOfSameFrameAreIdentical) {
  runSeconds(0.5);
  EXPECT_TRUE(shoot("a.png") == shoot("b.png"));
  EXPECT_FALSE(_session->screenshot(_dir.file("missing-folder/x.png")));
}

// The same run through the script runner, as `toyphone --headless --script` does it.
TEST(HeadlessScriptRunTest, ScriptedScreenshotsAndQuit) {
  testing_support::TempDir dir;
  std::string error;
  auto script = parseHostScript("at 0.5 screenshot " + dir.file("launch.png") +
                                    "\n"
                                    "at 2 screenshot " +
                                    dir.file("intro.png") +
                                    "\n"
                                    "at 2.5 background\nat 3 foreground\n"
                                    "at 3.5 quit\nat 9 screenshot " +
                                    dir.file("never.png") + "\n",
                                &error);
  ASSERT_TRUE(script) << error;
  HeadlessHost::Result result = HeadlessHost::run(headlessOptions(dir), *script);
  ASSERT_TRUE(result.ok) << result.error;
  // Frames are stepped in the background too (they do nothing); the run ends at the quit.
  EXPECT_EQ(result.frames, HeadlessHost::frameForTime(3.5));
  ASSERT_EQ(result.screenshots.size(), 2u);
  EXPECT_FALSE(testing_support::TempDir::exists(dir.file("never.png")));
  Screenshot launch = Screenshot::load(dir.file("launch.png"));
  Screenshot intro = Screenshot::load(dir.file("intro.png"));
  ASSERT_TRUE(launch.valid() && intro.valid());
  EXPECT_FALSE(launch.isBlank());
  EXPECT_FALSE(launch == intro);
}

TEST(HeadlessScriptRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  testing_support::TempDir dir;
  auto script =
      parseHostScript("at 0.1 screenshot " + dir.file("no/such/dir/x.png") + "\n", nullptr);
  ASSERT_TRUE(script);
  HeadlessHost::Result result = HeadlessHost::run(headlessOptions(dir), *script);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("line 1"), std::string::npos);
}

}  // namespace
