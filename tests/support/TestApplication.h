#pragma once

#include <string>

#include "engine/platform/Application.h"

namespace testing_support {

// An application object whose hooks do nothing, for tests of services that ask the platform
// (language code, target platform) without launching the app. It sets the device language
// while it lives and clears the override when it goes.
class TestApplication : public engine::Application {
 public:
  explicit TestApplication(const std::string& languageCode = "en");
  ~TestApplication() override;

  bool onLaunch() override { return true; }
  void onEnterBackground() override {}
  void onEnterForeground() override {}

  // Changes the device language.
  static void setLanguage(const std::string& code);
};

}  // namespace testing_support
