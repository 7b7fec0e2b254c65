// The game's process state (statics of its services, the installed home screen, settings made
// at run time, the app object) goes back to what a freshly loaded library has with the engine's
// one reset, so every test and every host session starts alike.
#include <gtest/gtest.h>

#include "app/HomeSceneFactory.h"
#include "app/ServerSettings.h"
#include "app/ThemeManager.h"
#include "characters/BaseCharacter.h"
#include "engine/base/Singletons.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

namespace {

TEST(ProcessStateResetTest, TheGamesStaticsComeBackToTheirStart) {
  engine::resetSingletons();
  const std::string builtInShelf = ServerSettings::shelfServerUrl();

  ThemeManager::switchToTheme(1);
  int homesMade = 0;
  setHomeSceneFactory([&homesMade] {
    ++homesMade;
    return engine::Scene::create();
  });
  ServerSettings::set("TOYPHONE_SHELF_URL", "http://127.0.0.1:1234");
  EXPECT_EQ(ServerSettings::shelfServerUrl(), "http://127.0.0.1:1234");
  BaseCharacter::callback = [] {};
  engine::applicationInit();
  engine::Application* app = engine::Application::getInstance();
  ASSERT_NE(app, nullptr);

  engine::resetSingletons();
  EXPECT_EQ(ThemeManager::getCurrentThemeIndex(), 3);
  EXPECT_EQ(ServerSettings::shelfServerUrl(), builtInShelf);
  EXPECT_FALSE(BaseCharacter::callback);
  EXPECT_EQ(engine::Application::getInstance(), nullptr);
  // The home screen's own factory is back: without the asset kit it yields an empty scene.
  {
    testing_support::LogCapture log;
    EXPECT_NE(createHomeScene(), nullptr);
  }
  EXPECT_EQ(homesMade, 0);
  // A new launch makes a new app object.
  engine::applicationInit();
  EXPECT_NE(engine::Application::getInstance(), nullptr);
  engine::resetSingletons();
}

}  // namespace
