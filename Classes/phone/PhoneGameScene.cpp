#include "phone/PhoneGameScene.h"

#include "app/Analytics.h"
#include "app/SoundManager.h"
#include "app/StringUtils.h"
#include "app/ThemeManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "phone/CallingPageLink.h"
#include "phone/CurDevice.h"
#include "phone/DialedNumber.h"
#include "phone/ImageSize.h"
#include "phone/MainScene.h"
#include "phone/PhoneGameSceneLoader.h"
#include "phone/StatusBar.h"

namespace {

using TouchType = engine::ui::Widget::TouchEventType;

constexpr int kDigitCount = 10;
constexpr int kNumbersFieldTag = 1;
constexpr int kCallSpriteTag = 10;
constexpr int kLanguageThemeIndex = 3;
const char* const kSoundOnKey = "sound-on";

const char* layoutFileFor(int layoutClass) {
  switch (layoutClass) {
    case LAYOUT_IPHONE:
      return "phone-game-iphone.ccbi";
    case LAYOUT_IPAD:
      return "phone-game-ipad.ccbi";
    default:
      return "phone-game-iphone-4.ccbi";
  }
}

// A full-screen colour layer positioned by its centre.
engine::LayerColor* centredScreenLayer(const engine::Color4B& color, const engine::Size& visible) {
  auto* layer = engine::LayerColor::create(color, visible.width * 1.01f, visible.height);
  layer->setIgnoreAnchorPointForPosition(false);
  layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  layer->setPosition(visible.width / 2, visible.height / 2);
  return layer;
}

// A sequence that fades the node out and then hides it.
engine::Action* fadeOutAndHide(float seconds) {
  return engine::Sequence::create(engine::FadeOut::create(seconds), engine::Hide::create());
}

// A button without images, acting through `handler`.
engine::ui::Button* emptyButton(const engine::ui::Widget::ccWidgetTouchCallback& handler) {
  auto* button = engine::ui::Button::create();
  button->addTouchEventListener(handler);
  return button;
}

bool soundOn() {
  return engine::UserDefault::getInstance()->getBoolForKey(kSoundOnKey, true);
}

}  // namespace

engine::Scene* PhoneGameScene::createScene() {
  engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
  library->registerNodeLoader("PhoneGameScene", PhoneGameSceneLoader::loader());
  auto* reader = new engine::LayoutReader(library);
  const char* file = layoutFileFor(curDevice());
  // The tree comes back autoreleased, so it outlives the reader.
  engine::Node* root = reader->readNodeGraphFromFile(file);
  reader->release();
  auto* screen = dynamic_cast<PhoneGameScene*>(root);
  if (!screen || !screen->isConstructed()) {
    engine::logError("PhoneGameScene: %s does not hold the home screen", file);
    return nullptr;
  }
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(screen);
  return scene;
}

PhoneGameScene* PhoneGameScene::create() {
  return engine::createAutoreleased<PhoneGameScene>();
}

PhoneGameScene::~PhoneGameScene() {
  if (bg) {
    bg->release();
  }
}

bool PhoneGameScene::init() {
  return Layer::init();
}

engine::MenuSelector PhoneGameScene::onResolveMenuItemSelector(engine::Ref*, const std::string&) {
  return nullptr;
}

engine::ControlSelector PhoneGameScene::onResolveControlSelector(engine::Ref*, const std::string&) {
  return nullptr;
}

bool PhoneGameScene::onAssignMemberVariable(engine::Ref* target, const std::string& name,
                                            engine::Node* node) {
  if (target != this || name != "bg") {
    return false;
  }
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  if (!sprite) {
    engine::logError("%s function:%s line:%d", __FILE__, __func__, 104);
    return true;
  }
  if (sprite != bg) {
    sprite->retain();
    if (bg) {
      bg->release();
    }
    bg = sprite;
  }
  return true;
}

bool PhoneGameScene::onAssignCustomProperty(engine::Ref*, const std::string&,
                                            const engine::LayoutValue&) {
  return false;
}

bool PhoneGameScene::hasEveryTaggedNode() const {
  if (!bg) {
    return false;
  }
  for (int tag = 0; tag < kDigitCount; ++tag) {
    if (!bg->getChildByTag(tag)) {
      return false;
    }
  }
  for (int tag : {phoneBodyTag, themeNodeTag, musicNodeTag, callNodeTag, numbersPanelTag}) {
    if (!bg->getChildByTag(tag)) {
      return false;
    }
  }
  return true;
}

void PhoneGameScene::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
  if (constructed) {
    return;
  }
  // The phone is built only on a complete layout, so no half-built tree is ever shown.
  if (!hasEveryTaggedNode()) {
    engine::logError("PhoneGameScene: the layout lacks \"bg\" or one of the phone's tagged nodes");
    return;
  }
  construct();
  constructed = true;
}

void PhoneGameScene::construct() {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  const float W = visible.width;
  const float H = visible.height;

  phoneBody = bg->getChildByTag(phoneBodyTag);
  phoneBody->setPosition(bg->convertToNodeSpace(engine::Vec2(W / 2, H / 2)));

  auto* flash = centredScreenLayer(engine::Color4B(255, 255, 255, 255), visible);
  addChild(flash, 100000);
  flash->runAction(
      engine::Sequence::create(engine::FadeOut::create(1.0f), engine::RemoveSelf::create()));

  numbersPanel = bg->getChildByTag(numbersPanelTag);

  for (int digit = 0; digit < kDigitCount; ++digit) {
    auto* key = emptyButton([this, digit](engine::Ref* sender, TouchType type) {
      onNumberKeyTouched(sender, type, digit);
    });
    key->setTag(digit);
    engine::Node* keyNode = bg->getChildByTag(digit);
    keyNode->removeAllChildren();
    keyNode->addChild(key, 100, buttonName);
    keys.push_back(key);
    controls.push_back(key);
  }

  engine::Node* themeNode = bg->getChildByTag(themeNodeTag);
  themeNode->removeAllChildren();
  themeButton = emptyButton(
      [this](engine::Ref* sender, TouchType type) { onThemeButtonTouched(sender, type); });
  themeNode->addChild(themeButton, 100, buttonName);
  controls.push_back(themeButton);

  engine::Node* musicNode = bg->getChildByTag(musicNodeTag);
  musicNode->removeAllChildren();
  contactsButton = emptyButton(
      [this](engine::Ref* sender, TouchType type) { onContactsButtonTouched(sender, type); });
  musicNode->addChild(contactsButton, 100, buttonName);
  controls.push_back(contactsButton);
  contactsButton->setVisible(false);
  musicOnButton =
      emptyButton([this](engine::Ref* sender, TouchType type) { turnMusicOn(sender, type); });
  musicOffButton =
      emptyButton([this](engine::Ref* sender, TouchType type) { turnMusicOff(sender, type); });
  musicNode->addChild(musicOnButton, 0);
  musicNode->addChild(musicOffButton, 0);
  controls.push_back(musicOnButton);
  controls.push_back(musicOffButton);
  const bool musicWanted = soundOn();
  musicOffButton->setVisible(musicWanted);
  musicOnButton->setVisible(!musicWanted);

  engine::Node* callNode = bg->getChildByTag(callNodeTag);
  callNode->removeAllChildren();
  callButton = emptyButton(
      [this](engine::Ref* sender, TouchType type) { onCallButtonTouched(sender, type); });
  callNode->addChild(callButton, 0);
  controls.push_back(callButton);

  buildNumbersPanel();

  statusBar = StatusBar::createStatusBar();
  if (statusBar) {
    addChild(statusBar, 10);
    statusBar->setPosition(W / 2, H);
    statusBar->addTimeStatus();
    statusBar->addBattery();
    statusBar->addFlag();
  }

  addFadeLayer();

  updateNumbersTxt();
  setTheme();
  setControlsEnabled(true);
}

void PhoneGameScene::buildNumbersPanel() {
  numbersPanel->removeAllChildren();
  auto* field = engine::Sprite::create("For_numbers.png");
  if (field) {
    numbersPanel->addChild(field, -50, numbersBgName);
  }
  const float fieldWidth = boundingSize(field).width;

  deleteButton = engine::ui::Button::create("delete-button.png", "", "");
  if (!deleteButton) {
    deleteButton = engine::ui::Button::create();
  }
  numbersPanel->addChild(deleteButton, 100);
  deleteButton->setPositionX(fieldWidth / 2 - boundingSize(deleteButton).width / 2);
  deleteButton->addTouchEventListener(
      [this](engine::Ref* sender, TouchType type) { onClearButtonTouched(sender, type); });
  controls.push_back(deleteButton);

  contactIconButton = engine::ui::Button::create("contact-icons/Cont_mini_1.png",
                                                 "contact-icons/Cont_mini_1.png", "");
  if (!contactIconButton) {
    contactIconButton = engine::ui::Button::create();
  }
  numbersPanel->addChild(contactIconButton, 100);
  contactIconButton->setPositionX(-0.39f * fieldWidth);
  contactIconButton->addTouchEventListener(
      [this](engine::Ref* sender, TouchType type) { onContactIconTouched(sender, type); });
  controls.push_back(contactIconButton);
}

void PhoneGameScene::addFadeLayer() {
  fadeLayer = centredScreenLayer(engine::Color4B(0, 0, 0, 255),
                                 engine::Director::getInstance()->getVisibleSize());
  addChild(fadeLayer, 10000);
  fadeLayer->runAction(fadeOutAndHide(0.3f));
}

void PhoneGameScene::replaceThemedSprite(engine::Node* node, const std::string& image, int z,
                                         int tag) {
  node->removeChildByName(spriteName);
  auto* sprite = engine::Sprite::create(ThemeManager::getResource(image));
  if (!sprite) {
    return;
  }
  if (tag != engine::Node::INVALID_TAG) {
    sprite->setTag(tag);
  }
  node->addChild(sprite, z, spriteName);
}

void PhoneGameScene::setTheme() {
  phoneBody->removeAllChildren();
  if (auto* body = engine::Sprite::create(ThemeManager::getResource("Bg.png"))) {
    phoneBody->addChild(body, 0);
  }

  replaceThemedSprite(numbersPanel, "For_numbers_bg.png", 0, kNumbersFieldTag);

  for (int digit = 0; digit < kDigitCount; ++digit) {
    replaceThemedSprite(bg->getChildByTag(digit), "Bg_numbers.png", -100,
                        engine::Node::INVALID_TAG);
    const std::string name = inttostr(digit);
    keys[digit]->loadTextures(ThemeManager::getResource(name + "_norm.png"),
                              ThemeManager::getResource(name + "_press.png"), "");
  }

  replaceThemedSprite(bg->getChildByTag(themeNodeTag), "Bg_contacts_theme.png", -100,
                      engine::Node::INVALID_TAG);
  themeButton->loadTextures(ThemeManager::getResource("Theme_norm.png"),
                            ThemeManager::getResource("Theme_press.png"), "");

  replaceThemedSprite(bg->getChildByTag(musicNodeTag), "Bg_contacts_theme.png", -100,
                      engine::Node::INVALID_TAG);
  contactsButton->loadTextures(ThemeManager::getResource("Contacts_norm.png"),
                               ThemeManager::getResource("Contacts_press.png"), "");
  contactsButton->setVisible(false);
  const std::string musicPress = ThemeManager::getResource("Music_press.png");
  const std::string musicNorm = ThemeManager::getResource("Music_norm.png");
  musicOnButton->loadTextures(musicPress, musicPress, musicPress);
  musicOffButton->loadTextures(musicNorm, musicNorm, musicNorm);

  replaceThemedSprite(bg->getChildByTag(callNodeTag), "Bg_call.png", -100, kCallSpriteTag);
  callButton->loadTextures(ThemeManager::getResource("Call_norm.png"),
                           ThemeManager::getResource("Call_press.png"), "");

  if (statusBar) {
    statusBar->setItemVisible(STATUS_ITEM_FLAG,
                              ThemeManager::getCurrentThemeIndex() == kLanguageThemeIndex);
  }
  setRateButton();
}

void PhoneGameScene::onThemeButtonTouched(engine::Ref*, TouchType type) {
  if (type != TouchType::ENDED) {
    return;
  }
  SoundManager::playEffect("contact_button.mp3", 1.0f, false);
  ThemeManager::switchToNextTheme();
  setTheme();
  Analytics::firebase_logEvent("SWITCH_THEME_BUTTON_PRESSED",
                               {{"theme", ThemeManager::getCurrentTheme()}});
}

void PhoneGameScene::turnMusicOn(engine::Ref*, TouchType type) {
  if (type != TouchType::ENDED) {
    return;
  }
  Analytics::firebase_logEvent("MUTE_BUTTON_PRESSED", {{"mute", "off"}});
  SoundManager::playButtonClick();
  if (!SoundManager::isBackgroundMusicPlaying()) {
    SoundManager::playBackgroundMusic(backgroundMusicFile, 0.6f);
  }
  musicOnButton->setVisible(false);
  musicOffButton->setVisible(true);
  engine::UserDefault::getInstance()->setBoolForKey(kSoundOnKey, true);
}

void PhoneGameScene::turnMusicOff(engine::Ref*, TouchType type) {
  if (type != TouchType::ENDED) {
    return;
  }
  Analytics::firebase_logEvent("MUTE_BUTTON_PRESSED", {{"mute", "on"}});
  SoundManager::playButtonClick();
  SoundManager::stopBackgroundMusic();
  musicOnButton->setVisible(true);
  musicOffButton->setVisible(false);
  engine::UserDefault::getInstance()->setBoolForKey(kSoundOnKey, false);
}

void PhoneGameScene::onEnter() {
  Layer::onEnter();
  Analytics::firebase_setScreenName("MAIN_MENU");
  if (fadeLayer) {
    fadeLayer->setVisible(true);
    fadeLayer->setOpacity(255);
    fadeLayer->runAction(fadeOutAndHide(0.3f));
  }
  if (statusBar) {
    statusBar->setBattery();
  }
  if (constructed) {
    digits.clear();
    updateNumbersTxt();
    setControlsEnabled(true);
  }
  engine::TextureCache::getInstance()->removeUnusedTextures();
  if (soundOn() && !SoundManager::isBackgroundMusicPlaying()) {
    SoundManager::playBackgroundMusic(backgroundMusicFile, 0.6f);
  }
  setRateButton();
}

void PhoneGameScene::setControlsEnabled(bool enabled) {
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  if (touchListener) {
    dispatcher->removeEventListener(touchListener);
    touchListener = nullptr;
  }
  if (enabled) {
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
      return onTouchBegan(t, e);
    };
    touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) {
      onTouchMoved(t, e);
    };
    touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
      onTouchEnded(t, e);
    };
    touchListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
      onTouchCancelled(t, e);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener, this);
  }
  for (engine::ui::Button* button : controls) {
    button->setEnabled(enabled);
    button->setBright(true);
  }
  if (statusBar) {
    statusBar->setStatusBarEnabled(enabled);
  }
}

bool PhoneGameScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (badge && badge->getBoundingBox().containsPoint(touch->getLocation())) {
    SoundManager::playButtonClick();
    onBadgePressed();
    return false;
  }
  return true;
}

void PhoneGameScene::onTouchMoved(engine::Touch*, engine::Event*) {}

void PhoneGameScene::onTouchEnded(engine::Touch*, engine::Event*) {}

void PhoneGameScene::onTouchCancelled(engine::Touch*, engine::Event*) {}

// --- dial pad ---------------------------------------------------------------------------------

void PhoneGameScene::onNumberKeyTouched(engine::Ref*, TouchType type, int digit) {
  if (type != TouchType::ENDED) {
    return;
  }
  const std::string name = inttostr(digit);
  Analytics::firebase_logEvent("NUMBER_PAD_BUTTON_PRESSED",
                               {{"key", name}, {"theme", ThemeManager::getCurrentTheme()}});
  SoundManager::playEffect(ThemeManager::getSoundResource(name + ".mp3"), 1.0f, false);
  dialed_number::appendDigit(digits, digit);
  updateNumbersTxt();
}

void PhoneGameScene::updateNumbersTxt() {
  const std::string text = dialed_number::toText(digits);
  if (!numbersLabel) {
    const float fieldHeight = boundingSize(numbersPanel->getChildByName(numbersBgName)).height;
    numbersLabel = engine::Label::createWithTTF(text, "DR_Agu.ttf", 0.7f * fieldHeight);
    numbersLabel->setTextColor(engine::Color4B(240, 226, 2, 255));
    numbersPanel->addChild(numbersLabel, 100);
  } else {
    numbersLabel->setString(text);
  }
  contactIconButton->setVisible(!text.empty());
  deleteButton->setVisible(!text.empty());
  contactIndex = getContactByNumber(text);
  if (contactIndex == -1) {
    contactIconButton->setVisible(false);
  } else {
    const std::string icon = "contact-icons/Cont_mini_" + inttostr(contactIndex + 1) + ".png";
    contactIconButton->loadTextures(icon, icon, "");
  }
}

int PhoneGameScene::getContactByNumber(std::string number) {
  return dialed_number::contactIndexForNumber(number);
}

void PhoneGameScene::onClearButtonTouched(engine::Ref*, TouchType type) {
  if (type != TouchType::ENDED) {
    return;
  }
  Analytics::firebase_logEvent("CLEAR_BUTTON_PRESSED", {});
  SoundManager::playEffect("delete.mp3", 1.0f, false);
  if (!digits.empty()) {
    digits.clear();
    updateNumbersTxt();
  }
}

void PhoneGameScene::onContactIconTouched(engine::Ref*, TouchType) {}

void PhoneGameScene::onCallButtonTouched(engine::Ref*, TouchType type) {
  if (type != TouchType::ENDED) {
    return;
  }
  Analytics::firebase_logEvent("CALL_BUTTON_PRESSED", {});
  if (contactIndex == -1) {
    setControlsEnabled(false);
    fadeLayer->setVisible(true);
    fadeLayer->setOpacity(0);
    fadeLayer->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.5f), engine::CallFunc::create([this]() { openContactsPage(); })));
    SoundManager::playButtonClick();
    return;
  }
  SoundManager::playEffect("call.mp3", 1.0f, false);
  setControlsEnabled(false);
  runAction(
      engine::Sequence::create(engine::DelayTime::create(0.3f),
                               engine::CallFunc::create([this]() { startCallFromDialer(); })));
}

void PhoneGameScene::openContactsPage() {
  setControlsEnabled(false);
  if (auto* page = MainScene::createScene()) {
    engine::Director::getInstance()->pushScene(page);
  } else {
    engine::logError("PhoneGameScene: the contacts page could not be built");
    fadeLayer->runAction(fadeOutAndHide(0.3f));
    setControlsEnabled(true);
  }
}

void PhoneGameScene::startCallFromDialer() {
  engine::Scene* page = createCallingPageScene(contactIndex + 1, CALL_FROM_DIALER);
  if (!page) {
    setControlsEnabled(true);
    return;
  }
  engine::Director::getInstance()->pushScene(engine::TransitionFade::create(0.8f, page));
}

// --- grown-ups' entries -----------------------------------------------------------------------

void PhoneGameScene::setRateButton() {}

void PhoneGameScene::showRatePopup(float) {}

void PhoneGameScene::onRate(int, int) {}

void PhoneGameScene::showCalcPopup() {}

void PhoneGameScene::parrentButtonPressed() {}

void PhoneGameScene::onBadgePressed() {}

void PhoneGameScene::showLangPopup() {}

void PhoneGameScene::toContactsScene() {}

void PhoneGameScene::onLanguageButtonTouched(engine::Ref*, TouchType) {}

void PhoneGameScene::onParentsButtonTouched(engine::Ref*, TouchType) {}

void PhoneGameScene::onRateButtonTouched(engine::Ref*, TouchType) {}

void PhoneGameScene::onContactsButtonTouched(engine::Ref*, TouchType) {}

void PhoneGameScene::playBadgeSlideSound() {}
