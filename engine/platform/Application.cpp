/*
 * Passes the host's launch, background and foreground events to the application's hooks, and keeps
 * the platform settings in a separate object. That object is made on first use and deleted by the
 * singleton reset, so settings do not depend on an Application existing and return to their
 * defaults afterwards.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/LocaleLanguage.h"
#include "engine/platform/UrlPolicy.h"

namespace engine {
namespace {

Application* s_application = nullptr;

struct PlatformSettings {
  Application::Platform platform = Application::Platform::OS_LINUX;
  std::string languageOverride;
  std::string version = "1.0";
  std::function<bool(const std::string&)> urlHandler;
  std::vector<std::string> openedUrls;
};

PlatformSettings* s_settings = nullptr;

PlatformSettings& settings() {
  if (!s_settings) {
    s_settings = new PlatformSettings();
    registerSingletonReset([] {
      delete s_settings;
      s_settings = nullptr;
    });
  }
  return *s_settings;
}

}  // namespace

Application::Application() {
  // The first one stays the application: the hooks the host calls are the first one's.
  if (s_application) {
    logError("Application: a second application object is refused; the first stays");
    return;
  }
  s_application = this;
}

Application::~Application() {
  // Destroying a refused second object must leave the first one registered.
  if (s_application == this) s_application = nullptr;
}

Application* Application::getInstance() {
  return s_application;
}

bool Application::launch(const std::function<bool()>& makeView) {
  // The context attributes are set before the view is made. An empty makeView is skipped, while
  // one that returns false ends the launch before onLaunch.
  setGLContextAttributes();
  if (makeView && !makeView()) return false;
  return onLaunch();
}

void Application::enterBackground() {
  onEnterBackground();
  AudioEngine::enterBackground();
}

void Application::enterForeground() {
  // The reverse order of enterBackground: audio is handled before the application's hook here, and
  // after it there.
  AudioEngine::enterForeground();
  onEnterForeground();
}

Application::Platform Application::getTargetPlatform() const {
  return settings().platform;
}

std::string Application::getCurrentLanguageCode() const {
  const std::string& forced = settings().languageOverride;
  return forced.empty() ? languageCodeFromEnvironment() : forced;
}

std::string Application::getVersion() const {
  return settings().version;
}

bool Application::openURL(const std::string& url) {
  if (!isOpenableUrl(url)) {
    logError("Application: refusing to open %s (only http, https, mailto and market)", url.c_str());
    return false;
  }
  PlatformSettings& s = settings();
  // Recorded before the handler runs and whatever it returns; refused addresses are not recorded.
  s.openedUrls.push_back(url);
  if (!s.urlHandler) return true;
  // Calls a copy, so a handler that replaces itself through setOpenURLHandler does not destroy the
  // function being run.
  auto handler = s.urlHandler;
  return handler(url);
}

void Application::setTargetPlatform(Platform platform) {
  settings().platform = platform;
}

void Application::setLanguageCodeOverride(const std::string& code) {
  settings().languageOverride = code;
}

void Application::setVersion(const std::string& version) {
  settings().version = version;
}

void Application::setOpenURLHandler(std::function<bool(const std::string&)> handler) {
  settings().urlHandler = std::move(handler);
}

const std::vector<std::string>& Application::getOpenedURLs() {
  return settings().openedUrls;
}

}  // namespace engine
