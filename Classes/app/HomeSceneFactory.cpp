/*
 * Keeps one replaceable factory and turns whatever it yields into a scene that is never a null
 * from the factory itself. Installing, creating and the engine reset all go through the same
 * function-local object.
 */
#include "app/HomeSceneFactory.h"

#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/scene/Scene.h"
#include "phone/PhoneGameScene.h"

namespace {

// The home screen until something else is installed.
HomeSceneFactory& installedFactory() {
  static HomeSceneFactory factory = &PhoneGameScene::createScene;
  return factory;
}

const engine::StateReset kBackToTheHomeScreen([] {
  installedFactory() = &PhoneGameScene::createScene;
});

}  // namespace

engine::Scene* createHomeScene() {
  engine::Scene* scene = nullptr;
  // Calling an empty std::function throws, so it is tested first; an empty factory is a valid
  // choice and logs nothing.
  if (installedFactory()) {
    scene = installedFactory()();
    if (scene == nullptr) engine::logError("createHomeScene: the home screen could not be made");
  }
  return scene != nullptr ? scene : engine::Scene::create();
}

void setHomeSceneFactory(HomeSceneFactory factory) {
  installedFactory() = std::move(factory);
}
