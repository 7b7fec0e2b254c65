#pragma once

#include <functional>

namespace engine {
class Scene;
}

// Makes the home screen's scene, which the intro hands over to when its video completes. The
// factory installed from the start (and again by the engine's reset) is
// PhoneGameScene::createScene; tests install their own.
using HomeSceneFactory = std::function<engine::Scene*()>;

// The installed factory's scene; an empty scene when none is installed or it yields null.
engine::Scene* createHomeScene();
// An empty factory makes empty scenes.
void setHomeSceneFactory(HomeSceneFactory factory);
