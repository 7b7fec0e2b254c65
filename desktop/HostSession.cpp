/*
 * Wraps the engine's global singletons in one object's lifetime. The constructor resets and
 * configures them, launch() starts the app and makes its view, and the destructor detaches the
 * renderer and resets them again. Because that state is global, two sessions must not overlap. The
 * renderer needs both an SDL renderer and a view, which may arrive in either order, so
 * attachRenderer() and launch() both try to connect them. Touches pass through here from frame
 * pixels to design coordinates.
 */
#include "HostSession.h"

#include "JavaStandIns.h"
#include "MixerAudioSink.h"
#include "PlatformViews.h"
#include "SdlRenderer.h"
#include "UrlOpener.h"
#include "app/ServerSettings.h"
#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

#ifndef TOYPHONE_RESOURCE_ROOT
// Used only when the build defines no path of its own.
#define TOYPHONE_RESOURCE_ROOT "assets"
#endif
#ifndef TOYPHONE_DEFAULT_FONT
#define TOYPHONE_DEFAULT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

std::string defaultResourceRoot() {
  return TOYPHONE_RESOURCE_ROOT;
}

std::string defaultFontPath() {
  return TOYPHONE_DEFAULT_FONT;
}

namespace {

// Needs the view, so touches can be converted only after a successful launch.
engine::Vec2 toDesign(const engine::Vec2& framePoint) {
  return engine::Director::getInstance()->getOpenGLView()->convertFramePointToDesign(framePoint);
}

engine::EventDispatcher* dispatcher() {
  return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

HostSession::HostSession(const HostOptions& options, const engine::Size& frame, bool audio)
    : _frame(frame) {
  // Comes first because everything below configures freshly made singletons; a reset later would
  // throw those settings away.
  engine::resetSingletons();

  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setDefaultResourceRootPath(options.resourceRoot.empty() ? defaultResourceRoot()
                                                                 : options.resourceRoot);
  files->setWritablePath(options.writablePath.empty() ? engine::FileUtils::defaultWritablePath()
                                                      : options.writablePath);
  // Read back from the file utilities, so that it also holds the default when the option is empty.
  _writablePath = files->getWritablePath();

  // What the status bar shows of the time: fixed when asked, and always headless, so the same
  // script gives the same screenshots.
  if (options.clockMinutes >= 0) {
    // Splits the minutes again: 1110 becomes 18 and 30. Zero is a valid time, midnight, which is
    // why "not set" is -1.
    engine::Clock::setFixedTimeOfDay(options.clockMinutes / 60, options.clockMinutes % 60);
  } else if (options.headless) {
    engine::Clock::setFixedTimeOfDay(12, 0);
  }
  // The app runs on Android phones, where the platform query always says so.
  const engine::Application::Platform platform =
      options.platform.value_or(engine::Application::Platform::OS_ANDROID);
  engine::Application::setTargetPlatform(platform);
  engine::log("toyphone: target platform %s", platformName(platform));
  engine::Application::setLanguageCodeOverride(options.languageCode);
  JavaStandIns::install(_writablePath + "firebase.jsonl");
  UrlOpener::install(options.openUrls);
  if (audio) {
    // Failing to open the sound output is not an error: no sink is set and the session carries on.
    if (std::unique_ptr<MixerAudioSink> sink = MixerAudioSink::open())
      engine::AudioEngine::setSink(std::move(sink));
  }
}

HostSession::~HostSession() {
  engine::Director* director = engine::Director::peekInstance();
  // The director holds a plain pointer to the renderer that this session owns, so it has to let go
  // before the renderer is destroyed. Peeking copes with there being no director.
  if (director) director->setRenderer(nullptr);
  engine::resetSingletons();
  _renderer.reset();
}

// The app calls `makeView` in the middle of its own launch. The lambda refers to `makeSurface` by
// reference, so it must not be kept beyond this call.
bool HostSession::launch(const SurfaceMaker& makeSurface) {
  engine::applicationInit();
  engine::Application* app = engine::Application::getInstance();
  // The surface and the view come after the app has handed over its drawing-surface
  // attributes, as the phone's platform glue makes them.
  auto makeView = [this, &makeSurface] {
    // With no surface maker, as in the headless run, this step is skipped and the view is made
    // directly.
    if (makeSurface && !makeSurface(engine::GLView::getGLContextAttrs())) return false;
    engine::Director::getInstance()->setOpenGLView(
        engine::GLView::createWithFrameSize(ServerSettings::windowTitle(), _frame));
    // A renderer attached earlier, before the launch or inside `makeSurface`, was only remembered
    // because no view existed; now it can be connected.
    connectRenderer();
    return true;
  };
  if (!app || !app->launch(makeView)) {
    engine::logError("toyphone: the application did not launch");
    return false;
  }
  // The window decodes the app's images while the intro plays (the launch set the search
  // paths), so the hand-over to the home screen loads nothing.
  if (_renderer && _renderer->drawsEveryFrame()) {
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> folders;
    // Relative search paths are put under the resource root: "fonts/" with the root "/app/assets/"
    // becomes "/app/assets/fonts/". Absolute ones are kept.
    for (const std::string& path : files->getSearchPaths())
      folders.push_back(files->isAbsolutePath(path) ? path
                                                    : files->getDefaultResourceRootPath() + path);
    _renderer->warmTextures(std::move(folders));
  }
  return true;
}

// Detaches the old renderer before destroying it, then tries to connect the new one. Passing null
// just detaches, and frames then run without being drawn.
void HostSession::attachRenderer(SDL_Renderer* renderer, bool drawEveryFrame) {
  engine::Director::getInstance()->setRenderer(nullptr);
  _renderer.reset();
  _sdlRenderer = renderer;
  _drawEveryFrame = drawEveryFrame;
  connectRenderer();
}

void HostSession::connectRenderer() {
  engine::Director* director = engine::Director::getInstance();
  // Returning here is normal while one half is still to come; the other caller connects them
  // later.
  if (!_sdlRenderer || !director->getOpenGLView()) return;
  _renderer = std::make_unique<SdlRenderer>(_sdlRenderer, director->getOpenGLView());
  _renderer->setDefaultFont(defaultFontPath());
  _renderer->setDrawEveryFrame(_drawEveryFrame);
  // Captures nothing and looks everything up when called, so the overlay follows the current scene
  // and camera state, not those at connection time.
  _renderer->setOverlaySource([](engine::DrawList& overlay) {
    engine::Director* d = engine::Director::getInstance();
    PlatformViewsState state;
    state.cameraShowing = JavaStandIns::isCameraPreviewShowing();
    state.visibleRect = engine::Rect(d->getVisibleOrigin(), d->getVisibleSize());
    state.font = defaultFontPath();
    appendPlatformViews(d->getRunningScene(), state, overlay);
  });
  director->setRenderer(_renderer.get());
}

void HostSession::redrawNextFrame() {
  if (_renderer) _renderer->invalidate();
}

void HostSession::frame(float dt) {
  engine::Director::getInstance()->mainLoop(dt);
  ++_frames;
}

uint64_t HostSession::presentedFrames() const {
  return _renderer ? _renderer->presentedFrames() : 0;
}

void HostSession::touchDown(const engine::Vec2& framePoint) {
  // A press while one is down (a lost release) ends the old touch first.
  if (_touchDown) touchUp(framePoint);
  // Reached with no touch down: a touch left over from a lost release has just been ended at this
  // new point.
  _touchDown = true;
  dispatcher()->dispatchTouchBegan(0, toDesign(framePoint));
}

void HostSession::touchMove(const engine::Vec2& framePoint) {
  // Movement without a press is dropped, so hovering with the mouse never reaches the app.
  if (_touchDown) dispatcher()->dispatchTouchMoved(0, toDesign(framePoint));
}

void HostSession::touchUp(const engine::Vec2& framePoint) {
  if (!_touchDown) return;
  // Cleared before dispatching, so a nested touchUp() from a handler finds no touch and returns
  // instead of ending it twice.
  _touchDown = false;
  dispatcher()->dispatchTouchEnded(0, toDesign(framePoint));
}

void HostSession::enterBackground() {
  if (_background) return;
  _background = true;
  // The touch is cancelled, not ended, so the flag is cleared as well; the later release of the
  // mouse is then ignored.
  _touchDown = false;
  dispatcher()->cancelAllTouches();
  if (engine::Application* app = engine::Application::getInstance()) app->enterBackground();
}

void HostSession::enterForeground() {
  // A restore without an earlier enterBackground() does nothing, so the app sees the two calls
  // strictly in pairs.
  if (!_background) return;
  _background = false;
  if (engine::Application* app = engine::Application::getInstance()) app->enterForeground();
}

bool HostSession::screenshot(const std::string& path) {
  if (!_renderer) {
    engine::logError("screenshot: nothing is drawn without a renderer");
    return false;
  }
  // When frames are not painted as they run, the director's current draw list is painted now;
  // otherwise the latest frame has been handled already.
  if (!_renderer->drawsEveryFrame())
    _renderer->paint(engine::Director::getInstance()->getDrawList());
  return _renderer->saveScreenshot(path);
}

bool HostSession::isFinished() const {
  engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
  // Having no view counts as finished, so a loop that tests this stops instead of running frames
  // without one.
  return view == nullptr || view->isEnded();
}

double HostSession::animationInterval() const {
  return engine::Director::getInstance()->getAnimationInterval();
}

std::string HostSession::saveFailures() {
  std::string failures;
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  // Flushing first gives unsaved settings one more chance, so the check below reports the final
  // outcome.
  settings->flush();
  if (!settings->isSaved())
    failures = "the settings could not be saved in " + settings->getFilePath();
  // Both kinds of failure can be reported together, joined by "; ". The headless run uses this
  // text directly as its error, so it must stay empty on success.
  if (int lost = JavaStandIns::lostFirebaseLines(); lost > 0) {
    if (!failures.empty()) failures += "; ";
    failures += std::to_string(lost) + " Firebase call(s) could not be appended to " +
                _writablePath + "firebase.jsonl";
  }
  return failures;
}
