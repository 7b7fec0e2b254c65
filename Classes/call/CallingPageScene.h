#pragma once

#include <map>
#include <string>
#include <vector>

#include "call/ActionCont.h"
#include "call/Direction.h"
#include "engine/layout/LayoutHooks.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class EventListenerTouchOneByOne;
class LayerColor;
class Scene;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

class BaseCharacter;
class StatusBar;
struct BgTouchObject;

// Where a call was started from: the dial pad or the contacts page. The end of a call pops
// twice for the contacts page and once for anything else, so it always ends on the home screen.
constexpr int CALL_FROM_DIALER = 888;
constexpr int CALL_FROM_CONTACTS = 999;

// The key of touchReady that mirrors whether the page's controls are enabled; every other key
// is the tag of a background object.
constexpr int CONTROLS_TOUCH_KEY = 1000;

// The phone-call screen: the phone rings, a character answers after two to five seconds and
// stands on its own background full of touchable objects; twelve action buttons make it act,
// and the end-call button hangs up and goes back to the home screen. Built in code when it
// enters the stage; the character and the action tables are made by the constructor.
class CallingPageScene : public engine::Layer, public engine::NodeLoaderListener {
 public:
  CallingPageScene(int characterId, int callSource);
  ~CallingPageScene() override;

  // A new scene holding a new page for this call, ready to be pushed.
  static engine::Scene* createScene(int characterId, int callSource);

  void onEnter() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
  void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

  // --- building the page -----------------------------------------------------------------
  void addCharacterAvatar();
  void addCharacter();
  void addBottomControlsLayer();
  void addCancelButton();
  void addBg();
  void addStatusBar();
  void addActionLayer();
  void addCallingAnimation();
  void addActionButtons();

  // --- the character's background ----------------------------------------------------------
  void addCharacterBg();
  engine::Sprite* addBgItem(std::string file, int tag, float xPercent, float yPercent, bool visible,
                            int z);
  void animateSun(engine::Sprite* sprite);
  void animateCloud(engine::Sprite* sprite, DIRECTION direction);
  void animatePlant(int tag, DIRECTION direction);

  // --- the call ------------------------------------------------------------------------------
  void setControlsEnabled(bool enabled);
  void runTalking();
  void showActionsButtons();
  void hideActionsButtons();
  void clearActionsLayer();
  void onCancelButtonTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onActionButtonTouched(int actionId, engine::ui::Widget::TouchEventType type);
  void logBgObjectEvent(std::string object);
  void back();

  int callSource;
  engine::EventListenerTouchOneByOne* touchListener = nullptr;
  engine::Sprite* avatar = nullptr;
  engine::Sprite* characterBg = nullptr;
  engine::Sprite* callingButton = nullptr;
  int callingSoundId = -1;
  BaseCharacter* character = nullptr;
  StatusBar* statusBar = nullptr;
  engine::Layer* bottomControlsLayer = nullptr;
  engine::Sprite* endButtonBg = nullptr;
  engine::ui::Button* endButton = nullptr;
  bool characterTouchReady = true;
  std::map<int, bool> touchReady;
  bool actionButtonReady = true;
  int characterId;
  engine::Layer* actionLayer = nullptr;
  std::vector<ActionCont> actions;
  std::map<int, std::string> actionNames;
  std::vector<engine::ui::Button*> buttons;
  float bottomHeight = 0;
  engine::Layer* topBgLayer = nullptr;
  engine::Layer* bottomBgLayer = nullptr;
  engine::LayerColor* fadeLayer = nullptr;

 private:
  // The timed steps of the call.
  void startRinging();
  void shakeCallingButton();
  void answerCall();
  void startConversation();
  void enableCharacterTouch();
  void finishCall();
  void leaveCallingPage();

  // Plays an action of the table: its animation, completion hook and effects.
  void performAction(int actionId);
  // The effects of an action, if it has any, on the effects layer.
  void startActionEffects(int actionId);
  void shakeMonkeyPlants(int actionId);
  // The touch reaction of one background object, started when the touch is accepted.
  void reactToBgObject(const BgTouchObject& object, engine::Sprite* sprite);
  bool touchCharacter(engine::Touch* touch);
  std::string characterName() const;
  // The image size of the effects layer (the character background's unscaled size).
  engine::Size backgroundSize() const;

  // Set once the end-call button has acted: from then on the controls stay off and no step of
  // the call that was still waiting starts anything.
  bool _callEnded = false;
};
