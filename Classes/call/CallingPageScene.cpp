/*
 * Runs a simulated call with a character, from ringing to hanging up. onEnter builds the page and
 * starts a random wait; answerCall then ends the ringing, fades the character's background in and
 * slides the controls up. After that, buttons play actions with effects on actionLayer, and
 * touches go to background objects first and the character second. The touchReady flags,
 * actionButtonReady and characterTouchReady hold back repeated input, while _callEnded stops late
 * timers from reviving a finished call. The static BaseCharacter::callback links an animation's
 * end to the clearing of its effects.
 */
#include "call/CallingPageScene.h"

#include <new>

#include "app/Analytics.h"
#include "app/FrontCameraPreview.h"
#include "app/RateManager.h"
#include "app/ScreenFade.h"
#include "app/SoundManager.h"
#include "call/ActionButtonLayout.h"
#include "call/ActionEffects.h"
#include "call/BgObjectReactions.h"
#include "call/BgObjectTouchTable.h"
#include "call/CharacterBgTable.h"
#include "call/CharacterTable.h"
#include "characters/BaseCharacter.h"
#include "characters/Cat.h"
#include "characters/Cow.h"
#include "characters/Fairy.h"
#include "characters/Frog.h"
#include "characters/Monkey.h"
#include "characters/Pirate.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "phone/CurDevice.h"
#include "phone/ImageSize.h"
#include "phone/ScreenTouchListener.h"
#include "phone/StatusBar.h"
#include "skeleton/SkeletonAnimation.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Director;
using engine::FiniteTimeAction;
using engine::MoveTo;
using engine::Node;
using engine::RepeatForever;
using engine::Sequence;
using engine::Size;
using engine::Sprite;
using engine::TargetedAction;
using engine::Vec2;
using TouchEventType = engine::ui::Widget::TouchEventType;

namespace {

Size visibleSize() {
  return Director::getInstance()->getVisibleSize();
}

// A sprite of the image, or an empty one when the image is missing, so the call still runs its
// course without it.
Sprite* spriteOrEmpty(const std::string& file) {
  // The empty sprite may have no size, which is why callers check for a width above 0 before
  // dividing by it.
  if (Sprite* sprite = Sprite::create(file)) return sprite;
  engine::logError("Calling page: image %s is missing, shown as nothing", file.c_str());
  return Sprite::create();
}

// A character's own factory, seen through the base class.
template <class Character>
BaseCharacter* createCharacterOf() {
  // The factories return their own character types; this wrapper gives them one common signature,
  // so that they fit in the same function pointer type.
  return Character::createCharacter();
}

BaseCharacter* createCharacterFor(int characterId) {
  using Factory = BaseCharacter* (*)();
  // The choice is made among function pointers and the trailing call runs the chosen one, so just
  // one character is created.
  return pickByCharacterId<Factory>(characterId, createCharacterOf<Cat>, createCharacterOf<Monkey>,
                                    createCharacterOf<Pirate>, createCharacterOf<Cow>,
                                    createCharacterOf<Fairy>, createCharacterOf<Frog>)();
}

// The tiles of the page background: one above another, upwards from `base` (up) or downwards
// from it, until they cover `extent`.
void stackTiles(engine::Layer* layer, float extent, float base, bool upwards, const char* label) {
  // Tiles are added until the sum reaches the extent, so the last one may stick out. For an extent
  // of 500 and tiles 200 high, three are placed: upwards with centres at 100, 300 and 500,
  // downwards from 500 with centres at 400, 200 and 0.
  const float centreX = visibleSize().width / 2;
  float sum = 0;
  while (sum < extent) {
    Sprite* tile = Sprite::create("Call_Page/bg.png");
    const float t = tile ? tile->getContentSize().height : 0;
    // A tile without height would never advance the sum, and the loop would not end.
    if (t <= 0) {
      engine::logError("Calling page: no page background tile, the background stays open");
      return;
    }
    tile->setPosition(centreX, upwards ? sum + t / 2 : base - t / 2 - sum);
    layer->addChild(tile);
    sum += t;
    engine::log("%s: %f", label, sum);
  }
}

// One of three delays, chosen by a draw of arc4random().
float drawDelay(const float (&delays)[3]) {
  return delays[engine::arc4random() % 3];
}

}  // namespace

// --- construction ----------------------------------------------------------------------------

CallingPageScene::CallingPageScene(int characterId, int callSource)
    : callSource(callSource), characterId(characterId) {
  // This is the order of the two-row layout; addActionButtons rearranges the list when there is
  // room for three rows.
  actions = {{1, "kiss"},  {2, "dance"},     {4, "sleep"},   {6, "mixture"},
             {5, "ball"},  {11, "cold"},     {3, "talk"},    {7, "umbrella"},
             {8, "skate"}, {9, "bubblegum"}, {10, "insect"}, {12, "rope"}};
  // Names are also kept by id, so a touch can look its action up whatever the order of the list
  // becomes.
  for (const auto& action : actions)
    actionNames[action.actionId] = action.actionName;

  // An id outside 1 to 6 is replaced by a random character. The parameter hides the member of the
  // same name, so the member has to be written through this, and the code below must read the
  // corrected value that way too.
  if (characterId < 1 || characterId > 6) {
    static const int kIds[] = {1, 2, 3, 4, 5, 6};
    this->characterId = kIds[engine::arc4random() % 6];
  }
  character = createCharacterFor(this->characterId);
  // Held until the page's node tree owns it, whenever the page enters the stage.
  if (character) {
    character->retain();
  } else {
    engine::logError("Calling page: character %d could not be created", this->characterId);
  }
  // The hook is static and thus shared between pages; one left by an earlier call must not fire
  // during this one.
  BaseCharacter::callback = nullptr;
}

CallingPageScene::~CallingPageScene() {
  // The completion hook may still point at this page.
  BaseCharacter::callback = nullptr;
  // Gives back the constructor's retain; the node tree holds its own reference while the character
  // is a child.
  engine::safeRelease(character);
}

engine::Scene* CallingPageScene::createScene(int characterId, int callSource) {
  engine::Scene* scene = engine::Scene::create();
  // The scene is returned even when the page could not be allocated; it is then empty. After
  // autorelease the scene's child list is what keeps the page alive.
  auto* page = new (std::nothrow) CallingPageScene(characterId, callSource);
  if (page) {
    page->autorelease();
    scene->addChild(page);
  }
  return scene;
}

void CallingPageScene::onNodeLoaded(Node*, engine::NodeLoader*) {}

// The name doubles as the folder of the character's images and sounds. Without a character it is
// empty, the paths lead nowhere, and the image helpers fall back or leave things out.
std::string CallingPageScene::characterName() const {
  return character ? character->classname() : std::string();
}

// The size before scaling, which is what children of the background need, as they are scaled along
// with it.
Size CallingPageScene::backgroundSize() const {
  return characterBg ? characterBg->getContentSize() : Size();
}

// --- the node tree ---------------------------------------------------------------------------

void CallingPageScene::addCharacterAvatar() {
  const Size visible = visibleSize();
  avatar = spriteOrEmpty(characterName() + "/Avatar.png");
  const float width = avatar->getContentSize().width;
  if (width > 0) avatar->setScale(0.58f * visible.width / width);
  addChild(avatar);
  const float scaledWidth = avatar->getBoundingBox().size.width;
  // The gap above the avatar equals the gap at its sides. On a screen 1000 wide the avatar is 580
  // wide, leaving 210 left and right, so its top edge sits 210 below the screen's top, or below
  // the status bar if one was added before.
  float y = visible.height - (visible.width - scaledWidth) / 2;
  if (statusBar) y -= statusBar->getBoundingBox().size.height;
  avatar->setPosition(visible.width / 2, y);
  avatar->setAnchorPoint(Vec2(0.5f, 1));
}

void CallingPageScene::addCharacter() {
  const Size visible = visibleSize();
  characterBg = spriteOrEmpty(characterName() + "/bg/Bg.png");
  addChild(characterBg);
  // The objects have to be placed before the background is scaled below. addBgItem measures the
  // background's bounding box, which equals the unscaled size only until then; afterwards the
  // objects' positions would be scaled twice.
  addCharacterBg();

  const Size background = characterBg->getContentSize();
  if (character) {
    character->setPosition(0.5f * background.width, 0.1f * background.height);
    // Added after the background's objects with the same default order, so the character is drawn
    // in front of them.
    characterBg->addChild(character);
  }

  const Size button = imageSize("Call_Page/Bg_animations_buttons.png");
  bottomHeight = button.width * (curDevice() == LAYOUT_IPAD ? 2.5f : 3.5f);

  if (background.width > 0) characterBg->setScale(visible.width / background.width);
  characterBg->setAnchorPoint(Vec2(0.5f, 0));
  const float scaledHeight = characterBg->getBoundingBox().size.height;
  // The strip grows to fill what the background leaves free. On a screen 1800 high with a scaled
  // background of 1200 and a button 150 wide on a phone, 3.5 widths give 525, which is raised to
  // 600 so that the background's top meets the screen's. If the strip is already taller, the
  // background runs past the top instead.
  if (bottomHeight < visible.height - scaledHeight) bottomHeight = visible.height - scaledHeight;
  characterBg->setPosition(visible.width / 2, bottomHeight);
  // Hidden while it rings; runTalking shows it.
  characterBg->setVisible(false);
}

void CallingPageScene::addBottomControlsLayer() {
  bottomControlsLayer = engine::Layer::create();
  bottomControlsLayer->setContentSize(Size(visibleSize().width, bottomHeight));
  // The strip waits a full height below the screen until showActionsButtons slides it up. Its
  // height comes from addCharacter, which must have run before.
  bottomControlsLayer->setPosition(0, -bottomHeight);
  addChild(bottomControlsLayer);
  // The end button has to exist before the action buttons, whose layout reads its width and moves
  // it to the right height.
  addCancelButton();
  addActionButtons();
}

void CallingPageScene::addCancelButton() {
  const Size strip = bottomControlsLayer->getContentSize();
  endButtonBg = spriteOrEmpty("Call_Page/Bg_end.png");
  const Size background = endButtonBg->getContentSize();
  bottomControlsLayer->addChild(endButtonBg, 100);
  // Parked just outside the strip's right edge: for a strip 1000 wide and an image 200 wide the
  // centre is at 1100.
  endButtonBg->setPosition(strip.width + background.width / 2, strip.height / 2);

  endButton = engine::ui::Button::create("Call_Page/End_norm.png", "Call_Page/End_press.png");
  endButtonBg->addChild(endButton);
  endButton->setAnchorPoint(Vec2(1, 0.5f));
  endButton->setPosition(background.width, background.height / 2);
  endButton->addTouchEventListener(
      [this](engine::Ref* sender, TouchEventType type) { onCancelButtonTouched(sender, type); });
  // The end button is listed with the action buttons so that setControlsEnabled treats them alike.
  buttons.push_back(endButton);
}

void CallingPageScene::addBg() {
  const Size visible = visibleSize();
  // The page is split at bottomHeight into two tiled layers. Both stacks start at the seam, the
  // top one upwards from its layer's foot and the bottom one downwards from its layer's top, so
  // whole tiles meet there and any overhang falls beyond the screen's edges.
  topBgLayer->setContentSize(Size(visible.width, visible.height - bottomHeight));
  topBgLayer->setPosition(0, bottomHeight);
  stackTiles(topBgLayer, visible.height - bottomHeight, 0, true, "topTotalHeight");

  bottomBgLayer->setContentSize(Size(visible.width, bottomHeight));
  bottomBgLayer->setPosition(0, 0);
  stackTiles(bottomBgLayer, bottomHeight, bottomHeight, false, "bottomTotalHeight");
}

void CallingPageScene::addStatusBar() {
  const Size visible = visibleSize();
  statusBar = StatusBar::createStatusBar();
  // Without a status bar the member stays null, and the avatar simply sits higher.
  if (!statusBar) return;
  addChild(statusBar, 10);
  statusBar->setPosition(visible.width / 2, visible.height);
  statusBar->addTimeStatus();
  statusBar->addAntenna();
  statusBar->addBattery();
}

void CallingPageScene::addActionLayer() {
  // Calling this again keeps the existing layer. As a child of the background, the layer shares
  // its scale, and its order of 999 puts effects in front of the objects and the character.
  if (actionLayer || !characterBg) return;
  actionLayer = engine::Layer::create();
  characterBg->addChild(actionLayer, 999);
  actionLayer->setContentSize(characterBg->getContentSize());
  actionLayer->setPosition(0, 0);
}

void CallingPageScene::addActionButtons() {
  const Size strip = bottomControlsLayer->getContentSize();
  const ActionButtonRows rows =
      actionButtonRows(strip.height, imageSize("Call_Page/Bg_animations_buttons.png").height);
  // The list is reordered in place, because the index in it is what selects a button's position.
  if (rows == ActionButtonRows::THREE) actions = threeRowOrder(actions);

  // Only the height of the end button may change here; x stays at the parked position, from which
  // it slides in.
  Vec2 endPosition = endButtonBg->getPosition();
  const float endHalfWidth = endButtonBg->getBoundingBox().size.width / 2;
  for (size_t i = 0; i < actions.size(); ++i) {
    const ActionCont& action = actions[i];
    Sprite* background = spriteOrEmpty("Call_Page/Bg_animations_buttons.png");
    const Size size = background->getContentSize();
    const Vec2 offset = actionButtonOffset(rows, static_cast<int>(i), strip, size, endHalfWidth);
    background->setPosition(strip.width / 2 + offset.x, strip.height / 2 + offset.y);
    // The six buttons of the top row set the same height, so the end button lines up with that
    // row. With three rows it keeps the middle of the strip.
    if (rows == ActionButtonRows::TWO && i < 6) {
      endPosition.y = strip.height / 2 + twoRowTopOffset(size);
    }

    auto* button =
        engine::ui::Button::create("Call_Page/Button_" + action.actionName + "_norm.png",
                                   "Call_Page/Button_" + action.actionName + "_press.png");
    background->addChild(button);
    button->setPosition(size.width / 2, size.height / 2);
    bottomControlsLayer->addChild(background, 0);
    buttons.push_back(button);
    // The id is copied for the listener because the reference into the list ends with this pass of
    // the loop.
    const int actionId = action.actionId;
    button->addTouchEventListener([this, actionId](engine::Ref*, TouchEventType type) {
      onActionButtonTouched(actionId, type);
    });
  }
  endButtonBg->setPosition(endPosition);
}

// --- the character's background ----------------------------------------------------------------

Sprite* CallingPageScene::addBgItem(std::string file, int tag, float xPercent, float yPercent,
                                    bool visible, int z) {
  // Positions are percentages of the background: with a width of 1000, an x of 25 lands at 250.
  const Size reference = characterBg->getBoundingBox().size;
  Sprite* sprite = Sprite::create(characterName() + "/bg/" + file);
  if (!sprite) {
    engine::logError("Calling page: background object %s (tag %d) left out", file.c_str(), tag);
    return nullptr;
  }
  sprite->setVisible(visible);
  sprite->setTag(tag);
  sprite->setLocalZOrder(z);
  sprite->setPosition(reference.width * xPercent / 100, reference.height * yPercent / 100);
  characterBg->addChild(sprite, z);
  // Arms the object for touches. This happens only when its image was found, since a missing image
  // returns earlier.
  touchReady[tag] = true;
  return sprite;
}

// Places the rows of the character's table and remembers those with a moving role, so that their
// animations can start in a fixed order once the table is done.
void CallingPageScene::addCharacterBg() {
  const bool raisedSky = curDevice() == LAYOUT_IPHONE;
  std::vector<std::pair<Sprite*, BgItemRole>> moving;
  for (const BgItemRow& row : characterBgTable(characterId)) {
    Sprite* sprite = addBgItem(std::string(row.file) + ".png", row.tag, row.x,
                               raisedSky ? row.yOnIphone : row.y, row.visible, 0);
    if (!sprite) continue;
    if (row.anchor != Vec2(0.5f, 0.5f)) sprite->setAnchorPoint(row.anchor);
    if (row.role != BgItemRole::SCENERY) moving.emplace_back(sprite, row.role);
  }

  // The sun first, then the clouds in table order, then the water: the order of their draws.
  for (const auto& [sprite, role] : moving) {
    if (role == BgItemRole::SUN) animateSun(sprite);
  }
  for (const auto& [sprite, role] : moving) {
    if (role == BgItemRole::CLOUD_RIGHT) animateCloud(sprite, DIRECTION_RIGHT);
    if (role == BgItemRole::CLOUD_LEFT) animateCloud(sprite, DIRECTION_LEFT);
  }
  for (const auto& [sprite, role] : moving) {
    if (role != BgItemRole::WATER_PIRATE && role != BgItemRole::WATER_FROG) continue;
    // The swell is 5 percent of the sprite's height, so water 200 high rises by 10 and sinks by
    // the same amount. Equal moves up and down keep it from drifting over the repeats.
    const float d = static_cast<float>(sprite->getBoundingBox().size.height * 0.05);
    auto* up = engine::MoveBy::create(1.5f, Vec2(0, d));
    auto* down = engine::MoveBy::create(1.5f, Vec2(0, -d));
    // One branch is cast to the base class because the two easing types are unrelated pointers,
    // which the conditional operator cannot combine by itself.
    engine::ActionInterval* easedDown =
        role == BgItemRole::WATER_PIRATE
            ? static_cast<engine::ActionInterval*>(engine::EaseSineOut::create(down))
            : engine::EaseSineIn::create(down);
    sprite->runAction(
        RepeatForever::create(Sequence::create(engine::EaseSineIn::create(up), easedDown)));
  }

  if (Sprite* line = Sprite::create("Call_Page/character_bottom_line.png")) {
    line->setPosition(characterBg->getBoundingBox().size.width * 0.5f,
                      line->getBoundingBox().size.height * 0.5f);
    characterBg->addChild(line);
  }
}

void CallingPageScene::animateSun(Sprite* sprite) {
  static const float kDelays[3] = {0.2f, 0.4f, 0.6f};
  // Drawn once, so a given sun keeps the same pause through all its repeats.
  const float pause = drawDelay(kDelays);
  sprite->runAction(RepeatForever::create(Sequence::create(engine::RotateBy::create(4, -45),
                                                           engine::RotateBy::create(4, 45),
                                                           DelayTime::create(pause))));
}

void CallingPageScene::animateCloud(Sprite* sprite, DIRECTION direction) {
  // The value 2.0 stands twice, so a pause of 2 s is twice as likely as one of 1 s.
  static const float kDelays[3] = {1.0f, 2.0f, 2.0f};
  const double width = characterBg->getBoundingBox().size.width;
  // The cloud drifts 4.5 percent of the background's width and returns: 45 for a width of 1000,
  // with the sign of the direction choosing the side. The pauses before going and before returning
  // are drawn separately.
  const float d = static_cast<float>(direction) * static_cast<float>(width * 0.045);
  const float first = drawDelay(kDelays);
  const float second = drawDelay(kDelays);
  sprite->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(first),
                       engine::EaseSineInOut::create(engine::MoveBy::create(6, Vec2(d, 0))),
                       DelayTime::create(second),
                       engine::EaseSineInOut::create(engine::MoveBy::create(6, Vec2(-d, 0))))));
}

// Serves both touches and the timed shaking during the Monkey's actions. A plant that is still
// wobbling is skipped, so neither wobbles nor their sounds pile up; the flag comes back when the
// wobble ends.
void CallingPageScene::animatePlant(int tag, DIRECTION direction) {
  if (!touchReady[tag]) return;
  Node* plant = characterBg ? characterBg->getChildByTag(tag) : nullptr;
  if (!plant) return;
  touchReady[tag] = false;
  auto rearmBgObject = [this, tag] { touchReady[tag] = true; };
  plant->runAction(plantWobbleAction(direction, rearmBgObject));
  SoundManager::playEffect(characterName() + "/plant.mp3", 1.0f, false);
}

// --- the call --------------------------------------------------------------------------------

void CallingPageScene::onEnter() {
  engine::Layer::onEnter();
  Analytics::firebase_setScreenName("GAME_SCENE");

  fadeLayer = centredScreenLayer(engine::Color4B(0, 0, 0, 255));
  // The very high order keeps the fade above everything else on the page. The layer is hidden
  // after the fade, not removed, because finishCall uses it again.
  addChild(fadeLayer, 10000);
  fadeLayer->runAction(fadeOutAndHide(0.3f));

  SoundManager::stopBackgroundMusic();

  // Children of equal order are drawn as they are added, so the order of these calls is also the
  // layering: the bottom tiles come after the character's background and before the controls, and
  // thus lie between them.
  topBgLayer = engine::Layer::create();
  addChild(topBgLayer);
  addCharacterAvatar();
  addCallingAnimation();
  addCharacter();
  bottomBgLayer = engine::Layer::create();
  addChild(bottomBgLayer);
  addBottomControlsLayer();
  // Filled last because it needs both tile layers and the bottomHeight that addCharacter worked
  // out.
  addBg();

  const uint32_t r = engine::arc4random();
  // The two lowest bits give 0 to 3, so the call is answered after 2, 3, 4 or 5 s. The random 7,
  // for instance, gives 3 + 2 = 5 s.
  runAction(Sequence::create(DelayTime::create(static_cast<float>((r & 3) + 2)),
                             CallFunc::create([this] { answerCall(); })));
}

void CallingPageScene::addCallingAnimation() {
  const Size visible = visibleSize();
  callingButton = spriteOrEmpty("End_Button_big.png");
  addChild(callingButton, 101);
  callingButton->setAnchorPoint(Vec2(0.5f, 0));
  callingButton->setPosition(0.5f * visible.width, 0.2f * visible.width);
  // Sound and shaking start at 0.5 and 0.6 s, well before the earliest answer at 2 s, so
  // answerCall finds both running and can end them.
  runAction(
      Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { startRinging(); })));
  runAction(Sequence::create(DelayTime::create(0.6f),
                             CallFunc::create([this] { shakeCallingButton(); })));
}

void CallingPageScene::startRinging() {
  if (_callEnded) return;
  // The ring loops, so its id has to be kept: it ends only through stopEffect.
  callingSoundId = SoundManager::playEffect("calling.mp3", 1.0f, true);
}

// Two repeating actions share the button and stay in step because both cycles last 2.5 s: the
// turns take 0.1 + 24 * 0.05 + 1.2 s and the bobbing 0.1 + 0.6 + 0.6 + 1.2 s. A change to one
// timing has to be made in the other.
void CallingPageScene::shakeCallingButton() {
  std::vector<FiniteTimeAction*> shake = {DelayTime::create(0.1f)};
  for (int i = 0; i < 6; ++i) {
    // Each group of four turns adds up to zero, so the button does not slowly tilt.
    for (float angle : {-10.0f, 10.0f, 10.0f, -10.0f}) {
      shake.push_back(engine::RotateBy::create(0.05f, angle));
    }
  }
  shake.push_back(DelayTime::create(1.2f));
  callingButton->runAction(RepeatForever::create(Sequence::create(shake)));

  const Vec2 at = callingButton->getPosition();
  callingButton->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(0.1f), MoveTo::create(0.6f, Vec2(at.x, at.y + 30)),
                       MoveTo::create(0.6f, Vec2(at.x, at.y - 30)), DelayTime::create(1.2f))));
}

void CallingPageScene::answerCall() {
  if (_callEnded) return;
  // The shaking repeats forever and would otherwise work against the turn back to 0 in runTalking.
  callingButton->stopAllActions();
  // The layer must exist before the controls appear, since startActionEffects does nothing without
  // it.
  addActionLayer();
  runTalking();
}

void CallingPageScene::runTalking() {
  SoundManager::stopEffect(callingSoundId);
  // A value of -1 means no ring is playing, so hanging up later does not stop a sound that has
  // already ended.
  callingSoundId = -1;
  SoundManager::playEffect("answered.mp3", 1.0f, false);

  // The shake may have stopped at any angle, hence the turn to an absolute 0 while the button
  // shrinks and fades.
  callingButton->runAction(engine::Spawn::create(engine::RotateTo::create(0.2f, 0),
                                                 engine::ScaleTo::create(0.2f, 0.422f),
                                                 engine::FadeOut::create(0.2f)));
  avatar->runAction(fadeOutAndHide(0.3f));

  if (character && character->spine) {
    character->spine->setVisible(true);
    // The skeleton is faded in by its own action, alongside the background.
    character->spine->setOpacity(0);
    character->spine->runAction(engine::FadeIn::create(0.5f));
  }

  // With cascading on, the objects on the background fade in with it; without it they would stand
  // at full opacity from the first moment.
  characterBg->setCascadeOpacityEnabled(true);
  characterBg->setVisible(true);
  characterBg->setOpacity(0);
  characterBg->runAction(Sequence::create(
      engine::FadeIn::create(0.5f), CallFunc::create([this] {
        // The follow-up runs on the page. Counted from the answer, the conversation starts at 0.7
        // s and touches on the character count from 1.2 s.
        runAction(Sequence::create(
            DelayTime::create(0.2f), CallFunc::create([this] { startConversation(); }),
            DelayTime::create(0.5f), CallFunc::create([this] { enableCharacterTouch(); })));
      })));
}

// Controls are enabled here at once, while the strip is still sliding in; showActionsButtons
// enables them again at the end of its sequence.
void CallingPageScene::startConversation() {
  if (_callEnded) return;
  if (character) {
    character->playBackgroundMusic();
    character->playAnimation(ANIM_HELLO, false);
  }
  showActionsButtons();
  FrontCameraPreview::start();
  setControlsEnabled(true);
}

void CallingPageScene::showActionsButtons() {
  const float endHalfWidth = endButtonBg->getContentSize().width / 2;
  // One sequence on the page moves two nodes in turn: first the strip up, then the end button in
  // from the right. For a screen 1000 wide and an end button 200 wide, its centre goes from 1100
  // to 900. Together with the final wait this takes 0.6 s.
  runAction(Sequence::create(
      TargetedAction::create(bottomControlsLayer,
                             MoveTo::create(0.2f, Vec2(bottomControlsLayer->getPositionX(), 0))),
      TargetedAction::create(endButtonBg,
                             MoveTo::create(0.2f, Vec2(visibleSize().width - endHalfWidth,
                                                       endButtonBg->getPositionY()))),
      DelayTime::create(0.2f), CallFunc::create([this] { setControlsEnabled(true); })));
}

void CallingPageScene::hideActionsButtons() {
  const float endHalfWidth = endButtonBg->getContentSize().width / 2;
  // The reverse of showActionsButtons: the end button leaves first, then the strip sinks by its
  // own height. It also finishes by enabling the controls.
  runAction(Sequence::create(
      TargetedAction::create(endButtonBg,
                             MoveTo::create(0.2f, Vec2(visibleSize().width + endHalfWidth,
                                                       endButtonBg->getPositionY()))),
      TargetedAction::create(
          bottomControlsLayer,
          MoveTo::create(0.2f, Vec2(bottomControlsLayer->getPositionX(),
                                    -bottomControlsLayer->getContentSize().height))),
      DelayTime::create(0.2f), CallFunc::create([this] { setControlsEnabled(true); })));
}

// By now the character's background has faded in over the upper part of the page, so the tiles
// behind it can be hidden.
void CallingPageScene::enableCharacterTouch() {
  characterTouchReady = true;
  topBgLayer->setVisible(false);
}

void CallingPageScene::setControlsEnabled(bool enabled) {
  // Once the call has ended the controls stay off, also for steps of the slide-in still to come.
  if (_callEnded) enabled = false;
  setScreenTouchListenerEnabled(touchListener, this, enabled);
  // This flag also gates the background objects: while it is off, onTouchBegan passes them over.
  touchReady[CONTROLS_TOUCH_KEY] = enabled;
  if (endButton) endButton->setEnabled(enabled);
  for (engine::ui::Button* button : buttons) {
    button->setEnabled(enabled);
    // Disabled buttons keep their normal look, so switching the controls off is not visible to the
    // user.
    button->setBright(true);
  }
}

// Returns the stage to rest before a new action, before a laugh, and when an action that clears
// itself is done. Stopping the actions matters as much as removing the nodes, because waiting
// callbacks hold bare pointers to effect nodes or would add new ones to the layer.
void CallingPageScene::clearActionsLayer() {
  if (actionLayer) {
    actionLayer->stopAllActions();
    actionLayer->removeAllChildren();
  }
  if (character) {
    if (character->spine) character->spine->stopAllActions();
    character->stopAllSounds();
  }
  // Dropping the hook keeps the end of an interrupted animation from clearing the effects of the
  // next one.
  BaseCharacter::callback = nullptr;
}

void CallingPageScene::onCancelButtonTouched(engine::Ref*, TouchEventType type) {
  if (type != TouchEventType::ENDED || _callEnded) return;
  // Set before anything else, so a second release is ignored and steps of the slide-in still
  // waiting cannot switch the controls back on.
  _callEnded = true;
  Analytics::firebase_logEvent("CHARACTER_CANCEL_BUTTON_PRESSED", {});
  setControlsEnabled(false);
  FrontCameraPreview::stop();
  if (character) character->stopBackgroundMusic();
  // Applies when the call ends while it is still ringing; after the answer the id is -1.
  if (callingSoundId != -1) {
    SoundManager::stopEffect(callingSoundId);
    callingSoundId = -1;
  }
  SoundManager::playEffect("call.mp3", 1.0f, false);
  if (actionLayer) {
    actionLayer->stopAllActions();
    actionLayer->removeAllChildren();
  }
  if (character) character->endCall();
  SoundManager::playEffect("cancel.mp3", 1.0f, false);
  // Half a second is left before the page starts to fade out.
  runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { finishCall(); })));
}

void CallingPageScene::finishCall() {
  RateManager::increaseCallTimes(1);
  // Without a fade layer the page is left at once. Otherwise the layer, hidden since the page
  // opened, is shown again at opacity 0 before it fades in, so that no black frame flashes up.
  if (!fadeLayer) {
    leaveCallingPage();
    return;
  }
  fadeLayer->setVisible(true);
  fadeLayer->setOpacity(0);
  fadeLayer->runAction(Sequence::create(engine::FadeIn::create(0.3f),
                                        CallFunc::create([this] { leaveCallingPage(); })));
}

void CallingPageScene::leaveCallingPage() {
  back();
}

void CallingPageScene::back() {
  Director* director = Director::getInstance();
  // The call page goes in any case; a call started from the contacts drops that page as well.
  director->popScene();
  // The contacts page lies between the home screen and this page; the home screen itself is
  // never popped.
  if (callSource == CALL_FROM_CONTACTS && director->getSceneCount() > 1) director->popScene();
}

// --- action buttons --------------------------------------------------------------------------

void CallingPageScene::onActionButtonTouched(int actionId, TouchEventType type) {
  // Acts on release, and at most once per half second. The flag covers all action buttons
  // together, not each one separately.
  if (type != TouchEventType::ENDED || !actionButtonReady) return;
  actionButtonReady = false;
  // The timer runs on the page and not on actionLayer: clearActionsLayer below stops that layer's
  // actions, which would cancel the timer and leave the buttons dead.
  runAction(Sequence::create(DelayTime::create(0.5f),
                             CallFunc::create([this] { actionButtonReady = true; })));
  SoundManager::playButtonClick();
  // Looked up with find, so an unknown id is reported with an empty name and adds no entry to the
  // map.
  const auto name = actionNames.find(actionId);
  Analytics::firebase_logEvent(
      "CHARACTER_ACTION_BUTTON_PRESSED",
      {{"character", characterName()},
       {"action", name != actionNames.end() ? name->second : std::string()}});
  // The earlier action is cleared first, since the new one puts its effects on the same layer.
  clearActionsLayer();
  performAction(actionId);
}

namespace {

// An action's animation, whether its completion clears the effects, and whether its effects
// start before the animation (dance, umbrella, cold) or after it.
struct ActionPlay {
  int actionId;
  AnimationType type;
  bool loop;
  bool clearsWhenDone;
  bool effectsFirst;
};

// The two looping actions, 2 and 4, do not clear when done: they go on until another action or a
// touch on the character replaces them. The others play once and then clear their effects.
const ActionPlay kActionPlays[] = {
    {1, ANIM_KISS, false, true, false},       {2, ANIM_DANCE, true, false, true},
    {3, ANIM_TALK, false, true, false},       {4, ANIM_SLEEP, true, false, false},
    {5, ANIM_BALL, false, true, false},       {6, ANIM_MIXTURE, false, true, false},
    {7, ANIM_RAIN, false, true, true},        {8, ANIM_SKATE, false, true, false},
    {9, ANIM_BUBBLE_GUM, false, true, false}, {10, ANIM_INSECT, false, true, false},
    {11, ANIM_COLD, false, true, true},       {12, ANIM_ROPE, false, true, false},
};

}  // namespace

void CallingPageScene::performAction(int actionId) {
  const ActionPlay* play = nullptr;
  for (const ActionPlay& candidate : kActionPlays) {
    if (candidate.actionId == actionId) play = &candidate;
  }
  // An unknown action ends here with a log entry, after the previous one has already been cleared.
  // Past this point startActionEffects can rely on the character being there.
  if (!play || !character) {
    engine::logError("Calling page: no action %d to play", actionId);
    return;
  }
  if (play->effectsFirst) startActionEffects(actionId);
  character->playAnimation(play->type, play->loop);
  if (play->clearsWhenDone) {
    // The hook is set anew for each action, either to clear the layer or to nothing, so none is
    // carried over from the action before.
    BaseCharacter::callback = [this] { clearActionsLayer(); };
  } else {
    BaseCharacter::callback = nullptr;
  }
  if (!play->effectsFirst) startActionEffects(actionId);
}

void CallingPageScene::startActionEffects(int actionId) {
  if (!actionLayer) return;
  const Size background = backgroundSize();
  // Rain and snow follow the skeleton's scale, or 1.0 when there is no skeleton.
  const float skeletonScale = character->spine ? character->spine->getScale() : 1.0f;
  switch (actionId) {
    case 1:
      action_effects::addFlyingKiss(actionLayer, background);
      break;
    case 2:
      action_effects::addBoomboxes(actionLayer, background);
      break;
    // Ball and skate share a case because their effect is the shaking of the Monkey's plants; for
    // other characters it does nothing.
    case 5:
    case 8:
      shakeMonkeyPlants(actionId);
      break;
    case 6:
      action_effects::scheduleMixtureBursts(actionLayer, background);
      break;
    case 7:
      action_effects::addRain(actionLayer, background, skeletonScale);
      break;
    case 11:
      action_effects::addSnow(actionLayer, background, skeletonScale);
      break;
    // Actions 3, 4, 9, 10 and 12 have an animation but no effect of their own.
    default:
      break;
  }
}

// The timers run on actionLayer, so choosing another action cancels the shakes still to come.
void CallingPageScene::shakeMonkeyPlants(int actionId) {
  if (characterId != 2 || !actionLayer) return;
  // Each call makes a fresh action, because one action object must not stand at two places in a
  // sequence.
  auto leftPair = [this] {
    return CallFunc::create([this] {
      animatePlant(210, DIRECTION_RIGHT);
      animatePlant(29, DIRECTION_RIGHT);
    });
  };
  auto rightPair = [this] {
    return CallFunc::create([this] {
      animatePlant(211, DIRECTION_LEFT);
      animatePlant(212, DIRECTION_LEFT);
    });
  };
  // The ball shakes the left pair at 0.2 and 2.8 s. Skating shakes the right pair at 0.2 s, the
  // left at 2.5 and 3.5 s and the right at 4.5 s. The 1 s gap between the two left shakes is just
  // longer than a 0.96 s wobble, so the plants are ready again; a shorter gap would lose the
  // second one.
  if (actionId == 5) {
    actionLayer->runAction(
        Sequence::create(DelayTime::create(0.2f), leftPair(), DelayTime::create(2.6f), leftPair()));
  } else {
    actionLayer->runAction(Sequence::create(
        DelayTime::create(0.2f), rightPair(), DelayTime::create(2.3f), leftPair(),
        DelayTime::create(1.0f), leftPair(), DelayTime::create(1.0f), rightPair()));
  }
}

// --- touches ---------------------------------------------------------------------------------

bool CallingPageScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (touchReady[CONTROLS_TOUCH_KEY] && characterBg) {
    // Converted into the background's own space, the point can be compared directly with the
    // bounding boxes of its children, whatever the background's scale.
    const Vec2 point = characterBg->convertTouchToNodeSpace(touch);
    // A tag of -1 never hits, so entries without an alternate box need no special case.
    auto hit = [this, &point](int tag) -> Sprite* {
      Node* node = tag >= 0 ? characterBg->getChildByTag(tag) : nullptr;
      return node && node->getBoundingBox().containsPoint(point) ? static_cast<Sprite*>(node)
                                                                 : nullptr;
    };
    for (const BgTouchObject& object : bgTouchObjects(characterId)) {
      Sprite* sprite = hit(object.tag);
      if (!sprite && hit(object.alternateTag)) {
        // A hit on the alternate box still makes the main object react, since its tag carries the
        // ready flag and the animation.
        sprite = static_cast<Sprite*>(characterBg->getChildByTag(object.tag));
      }
      if (!sprite) continue;

      // animatePlant checks the ready flag and plays the sound itself, so plants leave before the
      // common path below. The event is therefore logged even when the plant is still wobbling.
      if (object.reaction == BgReaction::PLANT) {
        logBgObjectEvent(object.name);
        animatePlant(object.tag, object.direction);
        return true;
      }
      // A busy object swallows the touch, so it does not fall through to the character behind it.
      if (!touchReady[object.tag]) return true;
      logBgObjectEvent(object.name);
      // Cleared before the reaction starts; the reaction's last step sets it again. Without that
      // step the object would stay dead for the rest of the call.
      touchReady[object.tag] = false;
      reactToBgObject(object, sprite);
      const std::string sound = characterName() + object.sound;
      if (object.soundDelay > 0) {
        auto playFlowerSound = [sound] { SoundManager::playEffect(sound, 1.0f, false); };
        sprite->runAction(Sequence::create(DelayTime::create(object.soundDelay),
                                           CallFunc::create(playFlowerSound)));
      } else {
        SoundManager::playEffect(sound, 1.0f, false);
      }
      return true;
    }
  }
  // Reached when no object was hit or while the controls are off.
  return touchCharacter(touch);
}

void CallingPageScene::reactToBgObject(const BgTouchObject& object, Sprite* sprite) {
  const int tag = object.tag;
  auto rearmBgObject = [this, tag] { touchReady[tag] = true; };
  Node* second = object.secondTag >= 0 ? characterBg->getChildByTag(object.secondTag) : nullptr;
  // Used by the reactions that exchange images: it brings the first image back, hides the second
  // and rearms the object. The reactions that move the sprite end in its resting pose and need
  // only rearmBgObject.
  auto restoreBgObject = [this, tag, sprite, second] {
    sprite->setVisible(true);
    if (second) second->setVisible(false);
    touchReady[tag] = true;
  };
  // Taken before the reaction begins. The ready flag keeps touches out while the object moves, so
  // this is its true resting place and not a point in mid-hop.
  const Vec2 rest = sprite->getPosition();
  const Size box = sprite->getBoundingBox().size;
  switch (object.reaction) {
    case BgReaction::SWAP:
      sprite->setVisible(false);
      if (second) second->setVisible(true);
      runAction(Sequence::create(DelayTime::create(object.swapSeconds),
                                 CallFunc::create(restoreBgObject)));
      break;
    case BgReaction::WOBBLE:
      sprite->runAction(wobbleAction(rearmBgObject));
      break;
    case BgReaction::HOP: {
      // Hops name their partner in the HopSpec; second is left to the other reactions.
      Node* partner =
          object.hop.partnerTag >= 0 ? characterBg->getChildByTag(object.hop.partnerTag) : nullptr;
      sprite->runAction(hopAction(object.hop, rest, box.height, partner, rearmBgObject));
      break;
    }
    case BgReaction::CHEST: {
      if (auto* burst = action_effects::groupedParticles(action_effects::kChestParticles, false)) {
        // A finished burst goes, so the chest does not pile up spent systems.
        burst->setAutoRemoveOnFinish(true);
        characterBg->addChild(burst, 100);
        burst->setPosition(rest);
      }
      auto openChest = [sprite, second] {
        sprite->setVisible(false);
        if (second) second->setVisible(true);
      };
      // The chest opens at once and closes after 1.5 s, while the burst runs its own course.
      runAction(Sequence::create(CallFunc::create(openChest), DelayTime::create(1.5f),
                                 CallFunc::create(restoreBgObject)));
      break;
    }
    case BgReaction::ROLL:
      // Without a partner the last position is a mere placeholder that rollAction does not read.
      sprite->runAction(rollAction(rest, box.width, second, second ? second->getPosition() : Vec2(),
                                   rearmBgObject));
      break;
    case BgReaction::SWAY:
      sprite->runAction(swayAction(second, rearmBgObject));
      break;
    // Already handled by animatePlant in onTouchBegan, so there is nothing to do here.
    case BgReaction::PLANT:
      break;
  }
}

// Claims the touch in every case, even when it hits nothing or comes too early.
bool CallingPageScene::touchCharacter(engine::Touch* touch) {
  if (!characterTouchReady) return true;
  characterTouchReady = false;
  auto rearmCharacterTouch = [this] { characterTouchReady = true; };
  // The 2 s pause starts before the hit test, so a touch beside the character uses it up as well.
  runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create(rearmCharacterTouch)));
  if (!character || !character->spine) return true;
  // The skeleton's bounding box is compared in the character's node space, not the background's.
  const Vec2 point = character->convertTouchToNodeSpace(touch);
  if (!character->spine->getBoundingBox().containsPoint(point)) return true;
  clearActionsLayer();
  character->playAnimation(ANIM_LAUGH, false);
  // The laugh brings no effects, so its end has nothing to clear.
  BaseCharacter::callback = nullptr;
  Analytics::firebase_logEvent("CHARACTER_TOUCHED", {{"character", characterName()}});
  return true;
}

void CallingPageScene::onTouchMoved(engine::Touch*, engine::Event*) {}

void CallingPageScene::onTouchEnded(engine::Touch*, engine::Event*) {}

void CallingPageScene::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
  onTouchEnded(touch, event);
}

void CallingPageScene::logBgObjectEvent(std::string object) {
  Analytics::firebase_logEvent("CHARACTER_BG_OBJECT_TOUCHED",
                               {{"character", characterName()}, {"bg_object", object}});
}
