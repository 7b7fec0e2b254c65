#include "engine/scene/Director.h"

#include <algorithm>
#include <limits>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/input/EventDispatcher.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"

namespace engine {
namespace {

TransitionScene* asTransition(Scene* scene) {
  return dynamic_cast<TransitionScene*>(scene);
}

}  // namespace

Director* Director::s_instance = nullptr;
float Director::s_contentScaleFactor = std::numeric_limits<float>::quiet_NaN();

Director* Director::create() {
  // The services first, so they outlive the director (resets run in reverse order).
  Scheduler::getInstance();
  ActionManager::getInstance();
  s_contentScaleFactor = 1.0f;
  s_instance = new Director();
  registerSingletonReset([] {
    Director* dying = s_instance;
    delete dying;
    s_instance = nullptr;
    s_contentScaleFactor = std::numeric_limits<float>::quiet_NaN();
  });
  return s_instance;
}

Director::Director()
    : _scheduler(Scheduler::getInstance()),
      _actionManager(ActionManager::getInstance()),
      _eventDispatcher(new EventDispatcher()) {}

Director::~Director() {
  releaseScenes();
  safeRelease(_view);
  delete _eventDispatcher;
}

void Director::releaseScenes() {
  // The running scene leaves the stage, then every scene is cleaned up and released.
  if (_runningScene && _runningScene->isRunning()) {
    _runningScene->onExitTransitionDidStart();
    _runningScene->onExit();
  }
  std::vector<Scene*> scenes;
  scenes.swap(_scenes);
  for (Scene* scene : scenes) {
    scene->cleanup();
    scene->release();
  }
  if (_runningScene) _runningScene->cleanup();
  safeRelease(_runningScene);
  safeRelease(_nextScene);
}

// --- the frame --------------------------------------------------------------------------------

void Director::mainLoop(float dt) {
  if (!_animating) return;
  if (_nextDeltaTimeZero) {
    dt = 0;
    _nextDeltaTimeZero = false;
  }
  _scheduler->beginFrame();

  // 1. A scene change requested since the previous frame takes effect.
  if (_nextScene) setNextScene();

  // 2. Functions posted from other threads (HTTP, downloads), in the order posted.
  _scheduler->runFunctionsPostedToMainThread();

  // 3. The scheduler: actions, then per-frame update callbacks, then timers.
  _scheduler->update(dt);

  // 4. Drawing, only while a renderer is attached.
  if (_renderer) {
    _drawList.clear();
    if (_runningScene) _runningScene->visit(_drawList, AffineTransform::IDENTITY);
    _renderer->render(_drawList);
  }

  ++_totalFrames;
  _totalTime += dt;

  // 5. Objects nobody retained die here.
  AutoreleasePool::getInstance().clear();
}

void Director::stopAnimation() {
  _animating = false;
}

void Director::startAnimation() {
  if (_animating) return;
  _animating = true;
  _nextDeltaTimeZero = true;
}

// --- the scene stack --------------------------------------------------------------------------

void Director::requestScene(Scene* scene, bool cleanupOutgoing) {
  scene->retain();
  safeRelease(_nextScene);
  _nextScene = scene;
  _sendCleanupToScene = cleanupOutgoing;
}

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (!_scenes.empty()) {
    logError("Director::runWithScene: a scene is already running; use replaceScene");
    return;
  }
  pushScene(scene);
}

void Director::pushScene(Scene* scene) {
  if (!scene) return;
  scene->retain();
  _scenes.push_back(scene);
  requestScene(scene, false);
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (_scenes.empty()) {
    runWithScene(scene);
    return;
  }
  scene->retain();
  Scene* replaced = _scenes.back();
  _scenes.back() = scene;
  dropFromStack(replaced);
  requestScene(scene, true);
}

void Director::popScene() {
  if (_scenes.size() <= 1) {
    logError("Director::popScene: refusing to pop the last scene");
    return;
  }
  Scene* popped = _scenes.back();
  _scenes.pop_back();
  dropFromStack(popped);
  requestScene(_scenes.back(), true);
}

void Director::popToRootScene() {
  if (_scenes.size() <= 1) return;
  while (_scenes.size() > 1) {
    Scene* popped = _scenes.back();
    _scenes.pop_back();
    dropFromStack(popped);
  }
  requestScene(_scenes.back(), true);
}

void Director::dropFromStack(Scene* scene) {
  // A scene off screen (covered, or pushed this frame and never shown) goes away for good here;
  // the running one is cleaned up when the next scene takes its place.
  if (scene != _runningScene) scene->cleanup();
  scene->release();
}

bool Director::isInTransition() const {
  return asTransition(_runningScene) || asTransition(_nextScene);
}

void Director::setNextScene() {
  Scene* next = _nextScene;
  _nextScene = nullptr;  // the reference moves to _runningScene
  if (next == _runningScene) {
    next->release();
    return;
  }
  TransitionScene* runningTransition = asTransition(_runningScene);
  TransitionScene* nextTransition = asTransition(next);
  Scene* outgoing = _runningScene;
  // A transition that ends has entered its incoming scene already.
  bool alreadyEntered = runningTransition && runningTransition->getInScene() == next;

  // The outgoing scene goes for good when the stack no longer holds it (replaced or popped);
  // a covered one stays below, paused.
  bool outgoingLeaves =
      outgoing && std::find(_scenes.begin(), _scenes.end(), outgoing) == _scenes.end();

  if (nextTransition) {
    // The transition takes over the outgoing scene and exits it when it ends.
    nextTransition->setOutScene(outgoing, outgoingLeaves);
  } else {
    if (outgoing && outgoing->isRunning()) {
      outgoing->onExitTransitionDidStart();
      outgoing->onExit();
    }
    if (outgoingLeaves) outgoing->cleanup();
  }
  _runningScene = next;
  safeRelease(outgoing);

  if (alreadyEntered) return;
  next->onEnter();
  next->onEnterTransitionDidFinish();
}

// --- the view ---------------------------------------------------------------------------------

void Director::setOpenGLView(GLView* view) {
  if (view == _view) return;
  if (view) view->retain();
  safeRelease(_view);
  _view = view;
}

Size Director::getWinSize() const {
  return _view ? _view->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getWinSizeInPixels() const {
  return getWinSize() * s_contentScaleFactor;
}

Size Director::getVisibleSize() const {
  return _view ? _view->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
  return _view ? _view->getVisibleOrigin() : Vec2::ZERO;
}

Rect Director::getSafeAreaRect() const {
  return Rect(getVisibleOrigin(), getVisibleSize());
}

Vec2 Director::convertToGL(const Vec2& uiPoint) const {
  return _view ? _view->convertFramePointToDesign(uiPoint) : uiPoint;
}

Vec2 Director::convertToUI(const Vec2& glPoint) const {
  if (!_view) return glPoint;
  const Rect& port = _view->getViewPortRect();
  return Vec2(glPoint.x * _view->getScaleX() + port.origin.x,
              _view->getFrameSize().height - (glPoint.y * _view->getScaleY() + port.origin.y));
}

}  // namespace engine
