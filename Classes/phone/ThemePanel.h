#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
class LayerColor;
class Node;
class Sprite;
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

// What the theme panel tells its owner.
enum PanelStates {
  PANEL_THEME_SELECTED = 0,  // a thumbnail's theme was made current, 0.5 s after the tap
  PANEL_CLOSED = 1,          // an animated hide has ended
};

// A theme chooser: a dimmed screen with a horizontal strip of theme thumbnails along the bottom.
// A tap on a thumbnail makes its theme current and closes the panel; a tap above the strip
// closes it. It hides itself at the end of its set-up and stays hidden until showPanel.
class ThemePanel : public engine::Layer {
 public:
  static ThemePanel* createThemePanel();
  // Null when the set-up fails (a thumbnail image cannot be loaded).
  static ThemePanel* create();
  ~ThemePanel() override;

  bool init() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  // Replaces the listener. Without one the panel reports to nobody.
  virtual void addEventListener(const std::function<void(PanelStates)>& listener);

  void showPanel(bool animated);
  // Animated, the panel reports PANEL_CLOSED once the thumbnails have gone.
  void hidePanel(bool animated);
  void setThemeSelected(engine::Node* thumbnail, bool animated);
  void setThemeSelected(int themeIndex, bool animated);
  void setControlsEnabled(bool enabled);

  // Positions in `thumbnails`.
  int getMiddleThemeId();
  int getNextThemeId(int step);
  int getNextThemeId(int index, int step);
  int getPrevThemeId(int step);
  int getPrevThemeId(int index, int step);
  engine::Sprite* getNextTheme(int step);
  engine::Sprite* getPrevTheme(int step);
  int getRightThemesCount(float x);

  engine::EventListenerTouchOneByOne* touchListener = nullptr;
  engine::ui::Button* closeButton = nullptr;
  std::function<void(PanelStates)> listener;
  engine::Vec2 touchStart = engine::Vec2(-10000, -10000);
  float tapThreshold = 0;
  engine::ui::ScrollView* scrollView = nullptr;
  bool tapCandidate = false;
  float shownY = 0;
  float hiddenY = 0;
  engine::Size thumbnailSize;
  float thumbnailStep = 0;
  int currentThemeIndex = 0;
  int themesCount = 0;
  engine::LayerColor* dimLayer = nullptr;
  std::vector<engine::Sprite*> thumbnails;
  std::string darkName = "dark-sprite";
  std::string selectedName = "selected-sprite";

 private:
  // The steps of init(), in their order.
  void addDimLayer();
  bool measureThumbnails();
  void addStrip(int count);
  bool addThumbnail(int position);
  void addCloseArea();
  float gap() const;

  // The thumbnail tagged `themeIndex`, else the first one (null without thumbnails).
  engine::Sprite* thumbnailForTheme(int themeIndex) const;
  engine::Sprite* thumbnailAt(int position) const;
  void report(PanelStates state);
};
