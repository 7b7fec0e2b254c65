#pragma once

#include <string>
#include <vector>

#include "engine/layout/LayoutHooks.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "grownups/LanguagePopup.h"
#include "grownups/LockType.h"
#include "phone/ThemePanel.h"

class CalcPopup;
class RatePopup;
class StatusBar;

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class Ref;
class Scene;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// The home screen: the themed toy phone read from the layout file of the device's layout class,
// with its dial pad, number display, theme button, music toggle and status bar. It is the root
// of the scene stack; every other screen is pushed over it and pops back to it.
class PhoneGameScene : public engine::Layer,
                       public engine::SelectorResolver,
                       public engine::NodeLoaderListener,
                       public engine::MemberVariableAssigner {
 public:
  // A new scene holding the home screen read from its layout file; null when the file cannot be
  // read or does not hold the phone.
  static engine::Scene* createScene();
  static PhoneGameScene* create();
  // The layout file of a layout class: 1 the iPhone file, 2 the iPad file, any other value
  // (0 among them) the iPhone-4 file.
  static const char* layoutFileFor(int layoutClass);
  ~PhoneGameScene() override;

  void onEnter() override;
  bool init() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  engine::MenuSelector onResolveMenuItemSelector(engine::Ref* target,
                                                 const std::string& name) override;
  engine::ControlSelector onResolveControlSelector(engine::Ref* target,
                                                   const std::string& name) override;
  bool onAssignMemberVariable(engine::Ref* target, const std::string& name,
                              engine::Node* node) override;
  bool onAssignCustomProperty(engine::Ref* target, const std::string& name,
                              const engine::LayoutValue& value) override;
  // The construction of the phone, once the layout file has been read.
  void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

  // Whether the layout file held the phone and it was built.
  bool isConstructed() const { return constructed; }

  // Applies the current theme's images to the phone.
  void setTheme();
  void setControlsEnabled(bool enabled);

  // Dial pad.
  void updateNumbersTxt();
  int getContactByNumber(std::string number);
  void onNumberKeyTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type, int digit);
  void onClearButtonTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onCallButtonTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onContactIconTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void openContactsPage();
  void startCallFromDialer();

  void onThemeButtonTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void turnMusicOn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void turnMusicOff(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

  // Grown-ups' entries, the rating offer, the shelf badge and the theme panel's listener.
  void setRateButton();
  void showRatePopup(float dt);
  void onRate(int result, int);
  void showCalcPopup();
  void parrentButtonPressed();
  void onBadgePressed();
  void calcEvents(LockType type, std::string payload);
  void showLangPopup();
  void langEvent(LanguagePopupEvents event);
  void badgeCompleteCallback(engine::Ref* sender, std::string path, bool);
  void onPanelEvent(PanelStates state);
  void toContactsScene();
  void onLanguageButtonTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onParentsButtonTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onRateButtonTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onContactsButtonTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void playBadgeSlideSound();

  engine::EventListenerTouchOneByOne* touchListener = nullptr;
  engine::Sprite* bg = nullptr;
  engine::Node* phoneBody = nullptr;
  engine::Node* numbersPanel = nullptr;
  engine::ui::Button* callButton = nullptr;
  engine::ui::Button* themeButton = nullptr;
  engine::ui::Button* contactsButton = nullptr;
  engine::ui::Button* contactIconButton = nullptr;
  engine::ui::Button* deleteButton = nullptr;
  engine::ui::Button* languageButton = nullptr;
  engine::ui::Button* musicOnButton = nullptr;
  engine::ui::Button* musicOffButton = nullptr;
  engine::ui::Button* parentsButton = nullptr;
  std::vector<engine::ui::Button*> controls;
  engine::Label* numbersLabel = nullptr;
  engine::Sprite* badge = nullptr;
  std::vector<engine::ui::Button*> keys;
  std::vector<int> digits;
  StatusBar* statusBar = nullptr;
  int contactIndex = -1;
  ThemePanel* themePanel = nullptr;
  engine::LayerColor* fadeLayer = nullptr;
  CalcPopup* calcPopup = nullptr;
  LanguagePopup* languagePopup = nullptr;
  RatePopup* ratePopup = nullptr;
  engine::ui::Button* rateButton = nullptr;
  std::string buttonName = "name-btn";
  std::string spriteName = "name-sprite";
  std::string numbersBgName = "name-numbers-bg";
  std::string backgroundMusicFile = "main_background.mp3";
  const int phoneBodyTag = 1000;
  const int themeNodeTag = 100;
  const int musicNodeTag = 101;
  const int callNodeTag = 102;
  const int numbersPanelTag = 200;

 private:
  bool hasEveryTaggedNode() const;
  // The steps of construct(), in their order.
  void construct();
  void centrePhoneBody();
  void addStartFlash();
  void addDigitKeys();
  void addThemeButton();
  void addMusicButtons();
  void addCallButton();
  void buildNumbersPanel();
  // Replaces a themed node's "name-sprite" child by a sprite of the current theme's image.
  void replaceThemedSprite(engine::Node* node, const std::string& image, int z, int tag);
  void addFadeLayer();
  void addStatusBar();
  void addStatusBarButtons();
  void addRateButton();
  void listenForTheShelfBadge();
  void shrinkPhoneUnderStatusBar();
  // Turns the controls off and opens the parental gate for `lockType` at z-order `z`.
  void openGate(LockType lockType, int z);
  // Pushes a grown-ups' scene; without one the controls come back.
  void pushGrownUpsScene(engine::Scene* scene);

  bool constructed = false;
};

// Whether a's bounding box, carried into b's parent's space, meets b's bounding box.
bool nodeIntersectsNode(engine::Node* a, engine::Node* b);
