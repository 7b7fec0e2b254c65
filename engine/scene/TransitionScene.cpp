/*
 * Carries the hand-over between two scenes, holding a reference to each. initWithDuration and
 * setOutScene supply them, then onEnter enters the incoming scene and starts the effect. finish
 * asks the director for the swap, and onExit closes the outgoing scene and either completes the
 * incoming one or takes it down again.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/scene/Director.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
  if (!scene || !Scene::init()) return false;
  _duration = duration;
  _inScene = scene;
  _inScene->retain();
  return true;
}

TransitionScene::~TransitionScene() {
  safeRelease(_inScene);
  safeRelease(_outScene);
}

void TransitionScene::setOutScene(Scene* outScene, bool cleanupOutScene) {
  // Retaining before releasing keeps the scene alive when the same one is set again.
  if (outScene) outScene->retain();
  safeRelease(_outScene);
  _outScene = outScene;
  _cleanupOutScene = cleanupOutScene;
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  if (_outScene) _outScene->onExitTransitionDidStart();
  _inScene->onEnter();
  startTransition();
}

void TransitionScene::finish() {
  if (_finished) return;
  _finished = true;
  _showInScene = true;
  Director::getInstance()->replaceScene(_inScene);
}

void TransitionScene::onExit() {
  Scene::onExit();
  if (_outScene && _outScene->isRunning()) _outScene->onExit();
  // _finished tells a completed transition from an interrupted one.
  if (_finished) {
    _inScene->onEnterTransitionDidFinish();
  } else if (_inScene->isRunning()) {
    // Cut short by another scene change: the incoming scene never arrives.
    _inScene->onExitTransitionDidStart();
    _inScene->onExit();
    _inScene->cleanup();
  }
}

void TransitionScene::cleanup() {
  Scene::cleanup();
  if (_cleanupOutScene && _outScene) _outScene->cleanup();
}

void TransitionScene::visit(DrawList& list, const AffineTransform& parentToWorld) {
  if (!_visible) return;
  Scene* shown = _showInScene ? _inScene : _outScene;
  // The shown scene is visited first, so the transition's own children draw over it.
  if (shown) shown->visit(list, parentToWorld);
  Scene::visit(list, parentToWorld);
}

}  // namespace engine
