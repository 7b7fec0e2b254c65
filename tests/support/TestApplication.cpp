/*
 * Overrides the device language through a static engine setting, so a change made here reaches
 * code that holds no TestApplication.
 */
#include "support/TestApplication.h"

namespace testing_support {

TestApplication::TestApplication(const std::string& languageCode) {
  setLanguage(languageCode);
}

TestApplication::~TestApplication() {
  engine::Application::setLanguageCodeOverride("");
}

void TestApplication::setLanguage(const std::string& code) {
  engine::Application::setLanguageCodeOverride(code);
}

}  // namespace testing_support
