#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scene;
namespace ui {
class WebView;
}
}  // namespace engine

// The grown-ups' web page in the device's language: a coloured top bar with a back button over
// a web view. While it is shown the background music is silent and the host activity's hardware
// acceleration is off. One second after each load the page's form is filled with the app's and
// the device's details; links to other pages open in the platform's browser.
class ParentsPage : public engine::Layer {
 public:
  // Silences the music, then a new scene holding a new page; the caller pushes it.
  static engine::Scene* createScene();
  static ParentsPage* create();
  bool init() override;
  ~ParentsPage() override;

  bool onStartLoad(engine::ui::WebView* sender, std::string url);
  void onFinishLoad(engine::ui::WebView* sender, std::string url);
  void onJsCompleted(engine::ui::WebView* sender, std::string url);
  // The back button: on touch end, once.
  void onParentsBackTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void fillParentsPageFields(ParentsPage* page, engine::ui::WebView* view);

  // The address the last page set-up loaded; only it is loaded inside the view.
  static std::string parentsPageUrl;

  engine::ui::WebView* webView = nullptr;
};
