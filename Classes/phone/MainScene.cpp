/*
 * Runs the contacts page: a grid of animated characters under a status bar, where tapping one
 * starts a call. The page is built once behind an opaque black layer, which onEnter fades away as
 * it unlocks the controls. A tap locks the controls, plays the greeting, fades to black and then
 * pushes the calling page; onEnter undoes the lock and the black on return. The parental gate
 * locks the controls in the same way until it reports back. Between taps a timer plays random
 * moves on characters that are not busy.
 */
#include "phone/MainScene.h"

#include <algorithm>
#include <cmath>

#include "app/Analytics.h"
#include "app/ScreenFade.h"
#include "app/SoundManager.h"
#include "call/CallingPageScene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "grownups/CalcPopup.h"
#include "grownups/MoreApps.h"
#include "grownups/ParentsPage.h"
#include "phone/ContactSkeletons.h"
#include "phone/ImageSize.h"
#include "phone/ScreenTouchListener.h"
#include "phone/StatusBar.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

const char* const kPageImage = "ContactPage/BG_1.png";
const char* const kMusicFile = "main_background.mp3";
const char* const kMoveKey = "animationsUpdate";
constexpr float kBusySeconds = 2.5f;
constexpr int kPortraitTrack = 1;
const char* const kAnimationNames[] = {"Idle", "Move_1", "Move_2", "Move_3", "Touch"};

// Plays `animation` once, then idles.
void playOnceThenIdle(engine::Node* holder, const std::string& skeletonName,
                      const std::string& animation) {
  auto* spine = dynamic_cast<skeleton::SkeletonAnimation*>(holder->getChildByName(skeletonName));
  if (spine) {
    spine->setAnimation(kPortraitTrack, animation, false);
    // Queued on the same track, so the looping idle takes over when the single play ends.
    spine->addAnimation(kPortraitTrack, "Idle", true);
  }
  // The delay changes nothing on screen. While it runs, the holder has a running action, which
  // animationsUpdate reads as busy, so a random move does not cut this animation short.
  holder->runAction(engine::DelayTime::create(kBusySeconds));
}

}  // namespace

MainScene* MainScene::createScene() {
  return create();
}

MainScene* MainScene::create() {
  return engine::createAutoreleased<MainScene>();
}

MainScene::MainScene()
    : greetingFiles{"Cow/Cow_Hello.mp3",    "Cat/Surprise_1.mp3",   "Fairy/hello_1.mp3",
                    "Frog/Happy_1 (2).mp3", "Pirate/Delight_1.mp3", "Monkey/Delight_1.mp3"},
      displayOrder{4, 1, 5, 3, 2, 6},
      greetingDelays{{1, 0.3f}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}},
      analyticsNames{{1, "cat"}, {2, "monkey"}, {3, "pirate"},
                     {4, "cow"}, {5, "fairy"},  {6, "frog"}} {
  // Greeting files are listed Cow, Cat, Fairy, Frog, Pirate, Monkey.
  const int idsOfGreetingFiles[] = {4, 1, 5, 6, 3, 2};
  // A file belongs to the id at the same position in the other list: entry 3, the Frog file, is
  // stored under id 6. Reordering one list means reordering both.
  for (size_t i = 0; i < greetingFiles.size(); ++i) {
    greetingSounds[idsOfGreetingFiles[i]] = greetingFiles[i];
  }
}

MainScene::~MainScene() = default;

bool MainScene::init() {
  if (!Scene::init()) {
    return false;
  }
  engine::Node* background = addPageBackground();
  fadeLayer = centredScreenLayer(engine::Color4B(0, 0, 0, 255));
  addChild(fadeLayer, 10000);
  // The status bar must exist before the page is fitted, which reads its height, and before the
  // back button, which becomes its child.
  addStatusBar();
  addPortraits(background);
  // Scaling comes after the portraits because their slots are computed from the bounding box of
  // the unscaled page. As children of the background they are then scaled along with it.
  fitPageUnderStatusBar(background);
  addBackButton();
  schedule([this](float dt) { animationsUpdate(dt); }, 1.0f, kMoveKey);
  return true;
}

// The page image: with no image the grid still stands on an empty node of no size.
engine::Node* MainScene::addPageBackground() {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  engine::Node* background = engine::Sprite::create(kPageImage);
  if (!background) {
    engine::logError("MainScene: no page image %s", kPageImage);
    background = engine::Node::create();
    // A centered anchor lets the empty node be positioned by its middle, as the sprite is.
    background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  }
  addChild(background, -100);
  background->setPosition(visible.width / 2, visible.height / 2);
  const engine::Size page = boundingSize(background);
  // The same image again, as a child at order 0: above the portrait holders at -1 and below the
  // buttons at 1.
  if (auto* front = engine::Sprite::create(kPageImage)) {
    front->setPosition(page.width / 2, page.height / 2);
    background->addChild(front, 0);
  }
  return background;
}

void MainScene::addStatusBar() {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  statusBar = StatusBar::createStatusBar();
  addChild(statusBar, 20);
  statusBar->setPosition(visible.width / 2, visible.height);
  statusBar->addTimeStatus();
  statusBar->addBattery();
}

// The six portraits in a two-by-three grid, each a holder with its skeleton over a button.
void MainScene::addPortraits(engine::Node* background) {
  const engine::Size page = boundingSize(background);
  const float bw = page.width;
  const float bh = page.height;
  const float left = 0.316f * bw;
  const float right = bw - 0.316f * bw;
  // Row spacing is taken from the width, like the columns. A page 1000 wide and 1600 high gives
  // columns at 316 and 684 and rows at 1148, 800 and 452.
  const float top = bh / 2 + 0.348f * bw;
  const float middle = bh / 2;
  const float bottom = bh / 2 - 0.348f * bw;
  const engine::Vec2 slots[] = {{left, top},     {right, top},   {left, middle},
                                {right, middle}, {left, bottom}, {right, bottom}};

  // The position in displayOrder picks the slot and the value is the character id, so id 4 stands
  // top left and id 6 bottom right.
  for (size_t i = 0; i < displayOrder.size(); ++i) {
    const int id = displayOrder[i];
    auto* holder = engine::Node::create();
    background->addChild(holder, -1, id);
    holder->setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    auto* button = engine::ui::Button::create("ContactPage/BG_2.png", "ContactPage/BG_3.png",
                                              "ContactPage/BG_2.png");
    // Without its images a portrait has no button and cannot be tapped, but it is still shown and
    // animated.
    if (button) {
      background->addChild(button, 1, buttonName);
      buttons.push_back(button);
      // Button and holder are siblings, so the captured id and holder are what tie a press to its
      // portrait.
      button->addTouchEventListener(
          [this, holder, id](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            onCharacterButtonTouched(type, id, holder);
          });
      button->setPosition(slots[i]);
    }
    holder->setPosition(slots[i]);

    auto* spine = getSpine(id);
    holder->addChild(spine, 100, skeletonName);
    characterNodes.push_back(holder);
    spine->setAnimation(kPortraitTrack, "Idle", true);
  }
}

// Scaled to cover the screen and lowered by half the status bar's height.
void MainScene::fitPageUnderStatusBar(engine::Node* background) {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  const float W = visible.width;
  const float H = visible.height;
  const engine::Size page = boundingSize(background);
  if (page.width > 0 && page.height > 0) {
    // The larger ratio leaves no edge uncovered: a 640 by 1136 page on a 768 by 1024 screen is
    // scaled by 1.2, not 0.9, and overflows in height.
    background->setScale(std::max(W / page.width, H / page.height));
  }
  background->setPositionY(H / 2 - boundingSize(statusBar).height / 2);
}

void MainScene::addBackButton() {
  backButton = engine::ui::Button::create("back-button.png", "", "");
  if (backButton) {
    statusBar->addChild(backButton, 100);
    backButton->setPositionX(boundingSize(backButton).width / 2);
    backButton->setPositionY(boundingSize(statusBar).height / 2);
    backButton->addTouchEventListener(
        [this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
          onContactsBackTouched(type);
        });
    // Listed with the portrait buttons so that setControlsEnabled locks it as well.
    buttons.push_back(backButton);
  }
}

skeleton::SkeletonAnimation* MainScene::getSpine(int characterId) {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  const float W = visible.width;
  const float H = visible.height;
  // Tall screens scale by width, others by height: 640 by 1136 gives 0.5, and 768 by 1024 gives
  // about 0.53. At a ratio of exactly 1.5 both formulas agree, so the size does not jump there.
  const float scale = (H / W > 1.5f ? W / 640 : H / 960) * 0.5f;
  const SpineCont cont = contactSpineContFor(characterId);
  auto* spine =
      skeleton::SkeletonAnimation::createWithJsonFile(cont.skeletonFile, cont.atlasFile, scale);
  spine->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // Blends are set per direction, so the five names give twenty ordered pairs, Idle to Touch apart
  // from Touch to Idle.
  for (const char* from : kAnimationNames) {
    for (const char* to : kAnimationNames) {
      if (std::string(from) != to) {
        spine->setMix(from, to, 0.2f);
      }
    }
  }
  return spine;
}

void MainScene::animationsUpdate(float) {
  if (characterNodes.empty()) {
    return;
  }
  engine::Node* holder = characterNodes[engine::arc4random() % characterNodes.size()];
  // A busy pick is not replaced by another character; this tick simply passes without a move.
  if (holder->getNumberOfRunningActions() > 0) {
    return;
  }
  playOnceThenIdle(holder, skeletonName, getRandomMoveAnimation());
}

std::string MainScene::getRandomMoveAnimation() {
  switch (engine::arc4random() % 3) {
    case 0:
      return "Move_1";
    case 1:
      return "Move_2";
    default:
      return "Move_3";
  }
}

void MainScene::onCharacterButtonTouched(engine::ui::Widget::TouchEventType type, int characterId,
                                         engine::Node* holder) {
  using Type = engine::ui::Widget::TouchEventType;
  // pressedCharacterId holds the one press being followed, or -1 for none. If a finger is on
  // character 4 and a second one touches 1, the id stays 4, and lifting the second finger matches
  // nothing and starts no call.
  switch (type) {
    case Type::BEGAN:
      if (pressedCharacterId == -1) {
        pressedCharacterId = characterId;
      }
      break;
    case Type::ENDED:
      if (pressedCharacterId == characterId) {
        SoundManager::playButtonClick();
        buttonPressed(characterId, holder);
        pressedCharacterId = -1;
      }
      break;
    case Type::CANCELED:
      // A press lifted outside its portrait starts no call, and must not lock the others out.
      if (pressedCharacterId == characterId) {
        pressedCharacterId = -1;
      }
      break;
    default:
      break;
  }
}

// Everything here is timed from the tap: the greeting after its own delay, the fade to black from
// 1.3 to 1.8 s, and the calling page at 2.1 s, when the screen is already black. Changing one time
// means checking the others.
void MainScene::buttonPressed(int characterId, engine::Node* holder) {
  Analytics::firebase_logEvent("CHARACTER_ITEM_PRESSED",
                               {{"character", analyticsNames[characterId]}});
  playOnceThenIdle(holder, skeletonName, "Touch");
  const std::string greeting = greetingSounds[characterId];
  const float delay = greetingDelays[characterId];
  if (auto* highlight = engine::Sprite::create("contacts-page-btn-press.png")) {
    holder->addChild(highlight, -10);
  }
  engine::log("char tag %i, file name %s", characterId, greeting.c_str());
  // Captured by value, because the callback runs after this method has returned.
  auto playCharacterGreeting = [greeting]() { SoundManager::playEffect(greeting, 1.0f, false); };
  runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                     engine::CallFunc::create(playCharacterGreeting)));
  // Locks the portraits and the back button for the 2.1 s wait, so no second call or page change
  // can be started meanwhile.
  setControlsEnabled(false);
  fadeLayer->setVisible(true);
  fadeLayer->setOpacity(0);
  fadeLayer->runAction(
      engine::Sequence::create(engine::DelayTime::create(1.3f), engine::FadeIn::create(0.5f)));
  auto startCallFromContacts = [characterId]() {
    engine::Director::getInstance()->pushScene(
        CallingPageScene::createScene(characterId, CALL_FROM_CONTACTS));
  };
  runAction(engine::Sequence::create(engine::DelayTime::create(2.1f),
                                     engine::CallFunc::create(startCallFromContacts)));
}

void MainScene::onContactsBackTouched(engine::ui::Widget::TouchEventType type) {
  if (type != engine::ui::Widget::TouchEventType::ENDED) {
    return;
  }
  Analytics::firebase_logEvent("BACK_BUTTON_PRESSED", {});
  SoundManager::playEffect("contact_button.mp3", 1.0f, false);
  // Locked before the pop, so a further tap cannot pop another scene.
  setControlsEnabled(false);
  engine::Director::getInstance()->popScene();
}

void MainScene::onEnter() {
  Scene::onEnter();
  fadeLayer->setVisible(true);
  // Starts from full black whatever opacity an earlier fade left on the layer.
  fadeLayer->setOpacity(255);
  fadeLayer->runAction(fadeOutAndHide(0.3f));
  setControlsEnabled(true);
  // A missing setting reads as false, so no music starts then. Music already playing is left alone
  // and does not restart on each return to the page.
  if (engine::UserDefault::getInstance()->getBoolForKey("sound-on", false) &&
      !SoundManager::isBackgroundMusicPlaying()) {
    SoundManager::playBackgroundMusic(kMusicFile, 0.6f);
  }
  statusBar->setBattery();
}

void MainScene::update(float) {}

void MainScene::setControlsEnabled(bool enabled) {
  setScreenTouchListenerEnabled(touchListener, this, enabled);
  for (engine::ui::Button* button : buttons) {
    button->setEnabled(enabled);
    // Keeps the normal look on a locked button, so locking is not visible.
    button->setBright(true);
  }
  if (statusBar) {
    statusBar->setStatusBarEnabled(enabled);
  }
}

bool MainScene::onTouchBegan(engine::Touch*, engine::Event*) {
  // Declines the touch, so the empty handlers below have nothing to follow.
  return false;
}

void MainScene::onTouchMoved(engine::Touch*, engine::Event*) {}

void MainScene::onTouchEnded(engine::Touch*, engine::Event*) {}

void MainScene::onTouchCancelled(engine::Touch*, engine::Event*) {}

void MainScene::parrentButtonPressed() {
  openGate(LOCK_PARENTS_PAGE);
}

void MainScene::onBadgePressed() {
  Analytics::firebase_logEvent("SHELF_BUTTON_PRESSED", {});
  openGate(LOCK_SHELF);
}

void MainScene::openGate(LockType lockType) {
  setControlsEnabled(false);
  gatePopup = CalcPopup::createPopup(lockType, "");
  if (!gatePopup) {
    engine::logError("MainScene: the parental gate could not be built");
    // Without a popup no event would ever arrive to unlock the page, so it is unlocked here.
    setControlsEnabled(true);
    return;
  }
  // Above the black layer, which sits at 10000.
  addChild(gatePopup, 99999);
  gatePopup->addEventListener(
      [this](LockType type, std::string payload) { onCalcEvent(type, payload); });
}

void MainScene::onCalcEvent(LockType lockType, std::string) {
  if (gatePopup) {
    gatePopup->removeFromParent();
    gatePopup = nullptr;
  }
  // The lock type alone chooses the page; the payload is ignored.
  engine::Scene* page = nullptr;
  if (lockType == LOCK_SHELF) {
    page = MoreApps::createScene();
  } else if (lockType == LOCK_PARENTS_PAGE) {
    page = ParentsPage::createScene();
  }
  if (page) {
    // The controls stay locked while the pushed page is open; onEnter unlocks them on return.
    engine::Director::getInstance()->pushScene(page);
  } else {
    setControlsEnabled(true);
  }
}

void MainScene::circleAnimation() {}

float AngleFromNorth(const engine::Vec2& from, const engine::Vec2& to) {
  engine::Vec2 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Two equal points have no direction; skipping the division leaves a zero vector, for which the
  // result is 360.
  if (length > 0) {
    d = engine::Vec2(d.x / length, d.y / length);
  }
  // The angle is counted from the positive x axis and turned clockwise by the final subtraction: a
  // target straight along positive y gives 90 and returns 270, one along negative y gives -90,
  // becomes 270 and returns 90.
  float degrees = std::atan2(d.y, d.x) * 180.0f / static_cast<float>(M_PI);
  if (degrees < 0) {
    degrees += 360;
  }
  return 360 - degrees;
}
