#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "grownups/LockType.h"

class CalcPopup;
class StatusBar;

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class LayerColor;
class Touch;
namespace ui {
class Button;
}
}  // namespace engine
namespace skeleton {
class SkeletonAnimation;
}

// The contacts page: the six characters as animated portraits in a two-by-three grid, a status
// bar with the clock and the battery, and a back button. A tap calls the character.
class MainScene : public engine::Scene {
 public:
  static MainScene* createScene();
  static MainScene* create();
  MainScene();
  ~MainScene() override;
  bool init() override;
  void onEnter() override;
  void update(float dt) override;

  // A new contact portrait skeleton for the character, not yet in the tree.
  static skeleton::SkeletonAnimation* getSpine(int characterId);
  // One random portrait plays a move, unless it is busy.
  void animationsUpdate(float dt);
  // A completed tap on a portrait: greeting, fade to black and the call 2.1 s later.
  void buttonPressed(int characterId, engine::Node* holder);
  void setControlsEnabled(bool enabled);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  void onTouchMoved(engine::Touch* touch, engine::Event* event);
  void onTouchEnded(engine::Touch* touch, engine::Event* event);
  void onTouchCancelled(engine::Touch* touch, engine::Event* event);

  // The page's own way into the parental gate; nothing on the page leads there.
  void parrentButtonPressed();
  void onBadgePressed();
  void onCalcEvent(LockType lockType, std::string payload);
  void circleAnimation();
  static std::string getRandomMoveAnimation();

  engine::EventListenerTouchOneByOne* touchListener = nullptr;
  std::vector<engine::Node*> characterNodes;
  std::vector<engine::ui::Button*> buttons;
  engine::LayerColor* fadeLayer = nullptr;
  CalcPopup* gatePopup = nullptr;
  engine::ui::Button* backButton = nullptr;
  StatusBar* statusBar = nullptr;
  std::string skeletonName = "spine";
  std::string buttonName = "bg-sprite";
  std::vector<std::string> greetingFiles;
  std::vector<int> displayOrder;
  std::map<int, std::string> greetingSounds;
  std::map<int, float> greetingDelays;
  int pressedCharacterId = -1;
  std::map<int, std::string> analyticsNames;

 private:
  // The steps of init(), in their order.
  engine::Node* addPageBackground();
  void addStatusBar();
  void addPortraits(engine::Node* background);
  void fitPageUnderStatusBar(engine::Node* background);
  void addBackButton();

  void onCharacterButtonTouched(engine::ui::Widget::TouchEventType type, int characterId,
                                engine::Node* holder);
  void onContactsBackTouched(engine::ui::Widget::TouchEventType type);
  void openGate(LockType lockType);
};

// Degrees clockwise from north of the direction from `from` to `to`, in (0, 360].
float AngleFromNorth(const engine::Vec2& from, const engine::Vec2& to);
