#pragma once

#include <functional>

namespace engine {
class Scene;
}

// Makes the home screen's scene, which the intro hands over to when its video completes. Until
// the home screen is built this makes an empty scene; the home screen's code installs its own
// factory here (PhoneGameScene::createScene).
using HomeSceneFactory = std::function<engine::Scene*()>;

// The installed factory's scene; an empty scene when none is installed or it yields null.
engine::Scene* createHomeScene();
// An empty factory restores the default.
void setHomeSceneFactory(HomeSceneFactory factory);
