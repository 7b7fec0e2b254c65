#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The application object's base. The game derives its one application object from it;
// constructing that object makes it the engine's application (getInstance()); one made while
// another lives is refused with a logged error and never becomes the application. The host drives
// it through launch(), enterBackground() and enterForeground(), which call the hooks below.
// The platform queries read settings that the host (or a test) can set.
class Application {
 public:
  enum class Platform { OS_LINUX, OS_WINDOWS, OS_MAC, OS_ANDROID, OS_IPHONE, OS_IPAD };

  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one application object, or null before it is constructed and after it is deleted.
  static Application* getInstance();

  // Hooks, in the order of the base's slots.
  virtual bool onLaunch() = 0;
  virtual void onEnterBackground() = 0;
  virtual void onEnterForeground() = 0;
  // Asked for the drawing-surface attributes before the view is made.
  virtual void setGLContextAttributes() {}

  // What the host calls: the attribute hook, then `makeView` (the platform glue makes its
  // drawing surface and the view, with the attributes the hook handed over), then the launch
  // hook; its result. False without the launch hook when `makeView` fails.
  bool launch(const std::function<bool()>& makeView = nullptr);
  // The background hook, then every playing sound is paused.
  void enterBackground();
  // The sounds paused for the background resume, then the foreground hook.
  void enterForeground();

  virtual Platform getTargetPlatform() const;
  // e.g. "en", "pt-BR", "zh-Hans": the override when set, else from the locale.
  virtual std::string getCurrentLanguageCode() const;
  virtual std::string getVersion() const;
  // Opens http, https, mailto and market URLs through the platform's handler (never a shell);
  // refuses everything else with a logged error. Returns whether the URL was handed on.
  virtual bool openURL(const std::string& url);

  // Host and test settings; they outlive the application object and reset with the engine.
  static void setTargetPlatform(Platform platform);
  static void setLanguageCodeOverride(const std::string& code);  // "" reads the locale again
  static void setVersion(const std::string& version);
  // Receives every allowed URL; without one (headless) URLs are only recorded.
  static void setOpenURLHandler(std::function<bool(const std::string&)> handler);
  static const std::vector<std::string>& getOpenedURLs();
};

// The app-initialisation entry point: defined once by the game, called by the host when the
// native library starts. It creates the application object.
void applicationInit();

}  // namespace engine
