// Whole headless runs of the app: the screens it shows, written as screenshots, and the host's
// lifecycle and touch handling on the real application object.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "DrawnImages.h"
#include "HeadlessHost.h"
#include "HeadlessSessionTest.h"
#include "HostSession.h"
#include "MixerAudioSink.h"
#include "OffscreenTarget.h"
#include "Screenshots.h"
#include "WindowHost.h"
#include "app/VideoLayer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

HostOptions headlessOptions(const testing_support::TempDir& dir) {
  HostOptions options;
  options.headless = true;
  options.frameWidth = kWidth;
  options.frameHeight = kHeight;
  options.languageCode = "en";
  options.writablePath = dir.file("data/");
  return options;
}

// The app on a 1080 x 1920 phone.
class HeadlessPhoneTest : public HeadlessSessionTest {
 protected:
  void SetUp() override { start(headlessOptions(_dir)); }
  engine::Director* director() const { return engine::Director::getInstance(); }
};

// The whole course of a call, as a child plays it: each screen is drawn, and none is blank or
// equal to another.
TEST_F(HeadlessPhoneTest, LaunchIntroHomeDialCallActionAndHangUpEachShowTheirScreen) {
  std::vector<std::pair<std::string, Screenshot>> screens;
  auto keep = [&](const std::string& name) { screens.emplace_back(name, shoot(name + ".png")); };
  auto tapImage = [&](const std::string& suffix) {
    std::optional<engine::Vec2> at = findImage(suffix);
    if (!at) return false;
    _session->touchDown(*at);
    _session->touchUp(*at);
    return true;
  };

  runSeconds(1.0 / 60);
  keep("launch");
  runSeconds(2);
  keep("intro");
  engine::Scene* introScene = director()->getRunningScene();

  runSeconds(3);
  EXPECT_EQ(VideoLayer::getInstance(), nullptr);
  engine::Scene* home = director()->getRunningScene();
  ASSERT_NE(home, nullptr);
  EXPECT_NE(home, introScene);
  keep("home");

  // Five digits ring a contact.
  for (const char* key :
       {"/1_norm.png", "/2_norm.png", "/3_norm.png", "/4_norm.png", "/5_norm.png"}) {
    ASSERT_TRUE(tapImage(key)) << key;
    runSeconds(0.25);
  }
  keep("dialled");

  size_t scenesAtHome = director()->getSceneCount();
  ASSERT_TRUE(tapImage("/Call_norm.png"));
  runSeconds(2);
  EXPECT_EQ(director()->getSceneCount(), scenesAtHome + 1) << "the calling page is up";
  keep("call");

  // The character answers after a random delay; then the action buttons show.
  bool answered = false;
  for (int i = 0; i < 40 && !answered; ++i) {
    runSeconds(0.5);
    answered = findImage("Call_Page/End_norm.png").has_value();
  }
  ASSERT_TRUE(answered) << "no end-call button";
  bool acted = false;
  for (int i = 0; i < 40 && !acted; ++i) {
    runSeconds(0.5);
    for (const engine::DrawCommand& command : director()->getDrawList().commands()) {
      auto* quad = std::get_if<engine::QuadCommand>(&command);
      const std::string path = quad ? quad->texture.str() : std::string();
      if (path.find("Call_Page/Button_") != std::string::npos &&
          path.find("_norm.png") != std::string::npos) {
        acted = tapImage(path.substr(path.find("Call_Page/Button_")));
        break;
      }
    }
  }
  ASSERT_TRUE(acted) << "no action button";
  runSeconds(1);
  keep("action");

  ASSERT_TRUE(tapImage("Call_Page/End_norm.png"));
  runSeconds(3);
  keep("hangup");
  // The hang-up leads back to the home screen, with the number cleared.
  EXPECT_EQ(director()->getSceneCount(), scenesAtHome);
  EXPECT_TRUE(findImage("/Call_norm.png"));

  for (size_t i = 0; i < screens.size(); ++i) {
    EXPECT_FALSE(screens[i].second.isBlank()) << screens[i].first;
    for (size_t j = 0; j < i; ++j) {
      if (screens[j].first == "home" && screens[i].first == "hangup") continue;  // home again
      EXPECT_FALSE(screens[i].second == screens[j].second)
          << screens[i].first << " looks like " << screens[j].first;
    }
  }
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

// The app runs on Android unless the command line names another platform.
TEST(HeadlessPlatformTest, TheTargetPlatformIsAndroidUnlessAnotherIsAsked) {
  using Platform = engine::Application::Platform;
  testing_support::TempDir dir;
  const struct {
    std::optional<Platform> asked;
    Platform reported;
    const char* logged;
  } kCases[] = {
      {std::nullopt, Platform::OS_ANDROID, "toyphone: target platform android"},
      {Platform::OS_IPAD, Platform::OS_IPAD, "toyphone: target platform ipad"},
      {Platform::OS_IPHONE, Platform::OS_IPHONE, "toyphone: target platform iphone"},
  };
  for (const auto& c : kCases) {
    HostOptions options = headlessOptions(dir);
    options.platform = c.asked;
    testing_support::LogCapture logs;
    HostSession session(options, engine::Size(kWidth, kHeight), false);
    ASSERT_TRUE(session.launch());
    EXPECT_EQ(engine::Application::getInstance()->getTargetPlatform(), c.reported);
    EXPECT_TRUE(logs.contains(c.logged)) << c.logged;
  }
}

// As on the phone, the drawing surface and the view are made after the app has handed over its
// attributes, and the surface is made with them; a surface that cannot be made stops the launch.
TEST(HeadlessSurfaceTest, TheSurfaceAndTheViewComeAfterTheAppsAttributes) {
  testing_support::TempDir dir;
  {
    HostSession session(headlessOptions(dir), engine::Size(kWidth, kHeight), false);
    engine::GLView::setGLContextAttrs(engine::GLContextAttrs{5, 6, 5, 0, 16, 0, 0});
    bool viewBeforeSurface = true;
    engine::GLContextAttrs given;
    ASSERT_TRUE(session.launch([&](const engine::GLContextAttrs& attributes) {
      viewBeforeSurface = engine::Director::getInstance()->getOpenGLView() != nullptr;
      given = attributes;
      return true;
    }));
    EXPECT_FALSE(viewBeforeSurface);
    EXPECT_EQ(std::vector<int>({given.redBits, given.greenBits, given.blueBits, given.alphaBits,
                                given.depthBits, given.stencilBits}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getFrameSize(), engine::Size(kWidth, kHeight));
  }
  HostSession session(headlessOptions(dir), engine::Size(kWidth, kHeight), false);
  EXPECT_FALSE(session.launch([](const engine::GLContextAttrs&) { return false; }));
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

// The window's GL context carries the colour, depth and stencil bits the app asks for. SDL's
// offscreen video driver makes a GL context through EGL where the machine has one.
TEST(WindowSurfaceTest, TheWindowsGLContextHasTheAppsAttributes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "Mesa's EGL driver leaks from code it unloads, which no suppression can name";
#endif
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const std::string savedDriver = driver ? driver : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // A small window is drawn in software unless the user names a renderer.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  SDL_Window* window =
      video ? SDL_CreateWindow("surface", 0, 0, 64, 64, SDL_WINDOW_HIDDEN) : nullptr;
  SDL_Renderer* renderer = nullptr;
  std::string renderName;
  std::vector<int> bits;
  if (window) {
    testing_support::TempDir dir;
    HostSession session(headlessOptions(dir), engine::Size(kWidth, kHeight), false);
    EXPECT_TRUE(session.launch([&](const engine::GLContextAttrs& attributes) {
      renderer = WindowHost::createRenderer(window, engine::Size(64, 64), attributes);
      return renderer != nullptr;
    }));
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) renderName = info.name;
    for (SDL_GLattr attribute : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE,
                                 SDL_GL_ALPHA_SIZE, SDL_GL_DEPTH_SIZE, SDL_GL_STENCIL_SIZE}) {
      int value = -1;
      SDL_GL_GetAttribute(attribute, &value);
      bits.push_back(value);
    }
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  if (savedDriver.empty())
    unsetenv("SDL_VIDEODRIVER");
  else
    setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);

  if (renderName.rfind("opengl", 0) != 0)
    GTEST_SKIP() << "no GL renderer on SDL's offscreen driver here (" << renderName << ")";
  EXPECT_EQ(bits, std::vector<int>({8, 8, 8, 8, 24, 8}));
}

// The window mode's sound path on SDL's dummy driver: the app's preloads and a key's digit
// sound go through the mixer sink.
TEST(HeadlessAudioTest, TheAppsSoundsPlayThroughTheMixer) {
  testing_support::TempDir dir;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  {
    OffscreenTarget target(kWidth, kHeight);
    HostSession session(headlessOptions(dir), engine::Size(kWidth, kHeight), true);
    session.attachRenderer(target.renderer(), false);
    ASSERT_TRUE(session.launch());
    for (long i = 0; i < HeadlessHost::frameForTime(5); ++i)
      session.frame(static_cast<float>(HeadlessHost::kStep));
    std::optional<engine::Vec2> key = findImage("/7_norm.png");
    ASSERT_TRUE(key);
    session.touchDown(*key);
    session.touchUp(*key);
    EXPECT_GE(Mix_Playing(-1), 1);
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The same run through the script runner, as `toyphone --headless --script` does it.
// A test's own application object takes the engine's application slot and leaves it empty when
// it goes; a session after it still launches the app.
TEST(HostSessionTest, LaunchesAfterAnotherApplicationObjectCameAndWent) {
  testing_support::TempDir dir;
  {
    HostSession first(headlessOptions(dir), engine::Size(kWidth, kHeight), false);
    ASSERT_TRUE(first.launch());
  }
  { testing_support::TestApplication other("en"); }
  HostSession second(headlessOptions(dir), engine::Size(kWidth, kHeight), false);
  EXPECT_TRUE(second.launch());
}

TEST(HeadlessScriptRunTest, ScriptedScreenshotsAndQuit) {
  testing_support::TempDir dir;
  std::string error;
  auto script = parseHostScript("at 0.5 screenshot " + dir.file("launch.png") +
                                    "\n"
                                    "at 2 screenshot " +
                                    dir.file("intro.png") +
                                    "\n"
                                    "at 1 report first\n"
                                    "at 2.5 background\nat 3 foreground\n"
                                    "at 3.5 quit\nat 9 screenshot " +
                                    dir.file("never.png") + "\n",
                                &error);
  ASSERT_TRUE(script) << error;
  HeadlessHost::Result result = HeadlessHost::run(headlessOptions(dir), *script);
  ASSERT_TRUE(result.ok) << result.error;
  // Frames are stepped in the background too (they do nothing); the run ends at the quit.
  EXPECT_EQ(result.frames, HeadlessHost::frameForTime(3.5));
  // A report counts the frames since the launch (headless, nothing is presented).
  ASSERT_EQ(result.reports.size(), 1u);
  EXPECT_EQ(result.reports[0].rfind("report first: 60 frames in ", 0), 0u) << result.reports[0];
  EXPECT_NE(result.reports[0].find(", 0 presented, peak RSS "), std::string::npos);
  ASSERT_EQ(result.screenshots.size(), 2u);
  EXPECT_FALSE(testing_support::TempDir::exists(dir.file("never.png")));
  Screenshot launch = Screenshot::load(dir.file("launch.png"));
  Screenshot intro = Screenshot::load(dir.file("intro.png"));
  ASSERT_TRUE(launch.valid() && intro.valid());
  EXPECT_FALSE(launch.isBlank());
  EXPECT_FALSE(launch == intro);
}

// A headless run shows a fixed time of day, so one script gives the same screenshots on every
// run, to the byte; the time shown is the one asked for.
TEST(HeadlessScriptRunTest, TheSameScriptGivesTheSameScreenshotsToTheByte) {
  testing_support::TempDir dir;
  auto homeAt = [&](const std::string& name, int clockMinutes) {
    HostOptions options = headlessOptions(dir);
    options.clockMinutes = clockMinutes;
    auto script = parseHostScript("at 5 screenshot " + dir.file(name) + "\nat 5 quit\n", nullptr);
    EXPECT_TRUE(script && HeadlessHost::run(options, *script).ok) << name;
    return testing_support::TempDir::read(dir.file(name));
  };
  const std::string first = homeAt("first.png", -1);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == homeAt("second.png", -1));
  EXPECT_TRUE(first == homeAt("noon.png", 12 * 60));
  EXPECT_FALSE(first == homeAt("morning.png", 9 * 60 + 41));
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

namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

// The window's events, as SDL delivers them, on the real app.
TEST_F(HeadlessPhoneTest, WindowEventsBecomeTouchesAndLifecycle) {
  runSeconds(5);
  std::optional<engine::Vec2> key = findImage("/8_norm.png");
  ASSERT_TRUE(key);
  const int x = static_cast<int>(key->x), y = static_cast<int>(key->y);
  const std::string logPath = _session->writablePath() + "firebase.jsonl";
  auto presses = [&] {
    std::string log = testing_support::TempDir::read(logPath);
    size_t count = 0;
    for (size_t at = 0; (at = log.find("key&8", at)) != std::string::npos; ++at)
      ++count;
    return count;
  };

  EXPECT_TRUE(WindowHost::handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, x, y), *_session));
  EXPECT_TRUE(_session->isTouchDown());
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = x + 2;
  motion.motion.y = y + 2;
  EXPECT_TRUE(WindowHost::handleEvent(motion, *_session));
  EXPECT_TRUE(WindowHost::handleEvent(mouseButton(SDL_MOUSEBUTTONUP, x + 2, y + 2), *_session));
  EXPECT_FALSE(_session->isTouchDown());
  runSeconds(0.25);
  EXPECT_EQ(presses(), 1u);

  // Other buttons are not the finger.
  WindowHost::handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_RIGHT), *_session);
  WindowHost::handleEvent(mouseButton(SDL_MOUSEBUTTONUP, x, y, SDL_BUTTON_RIGHT), *_session);
  runSeconds(0.25);
  EXPECT_EQ(presses(), 1u);

  WindowHost::handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED), *_session);
  EXPECT_TRUE(_session->isInBackground());
  WindowHost::handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED), *_session);
  EXPECT_FALSE(_session->isInBackground());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(WindowHost::handleEvent(quit, *_session));
  SDL_Event escape{};
  escape.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  EXPECT_FALSE(WindowHost::handleEvent(escape, *_session));
}

}  // namespace

namespace {

// SDL's dummy video driver for the length of a test, whatever the machine's display: the window
// mode then runs without one.
class DummyDisplay {
 public:
  DummyDisplay() {
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    _saved = saved ? saved : "";
    _had = saved != nullptr;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  ~DummyDisplay() {
    if (_had)
      setenv("SDL_VIDEODRIVER", _saved.c_str(), 1);
    else
      unsetenv("SDL_VIDEODRIVER");
  }

 private:
  std::string _saved;
  bool _had = false;
};

HostOptions windowOptions(const testing_support::TempDir& dir) {
  HostOptions options = headlessOptions(dir);
  options.headless = false;
  options.mute = true;
  return options;
}

// A script drives the window on the real clock as it drives the headless host.
TEST(WindowScriptTest, AScriptRunsInTheWindowToItsQuit) {
  DummyDisplay display;
  testing_support::TempDir dir;
  const std::string shot = dir.file("intro.png");
  auto script = parseHostScript("at 0.5 screenshot " + shot + "\nat 0.6 quit\n", nullptr);
  ASSERT_TRUE(script);
  EXPECT_EQ(WindowHost::run(windowOptions(dir), *script), 0);
  Screenshot intro = Screenshot::load(shot);
  ASSERT_TRUE(intro.valid());
  EXPECT_FALSE(intro.isBlank());

  // A screenshot that cannot be written ends the run with an error.
  script = parseHostScript("at 0.2 screenshot " + dir.file("no/such/dir/x.png") + "\n", nullptr);
  ASSERT_TRUE(script);
  EXPECT_EQ(WindowHost::run(windowOptions(dir), *script), 1);
}

}  // namespace
