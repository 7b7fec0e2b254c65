/*
 * Builds and runs the phone home screen: a dial pad with call, theme and music buttons, a status
 * bar, and gated pages for grown-ups. createScene() reads a layout; during the read,
 * onAssignMemberVariable() stores bg and onNodeLoaded() then runs construct(), which hangs buttons
 * made in code on the layout's tagged nodes. Key taps collect in digits, updateNumbersTxt() turns
 * them into the label text and contactIndex, and the call button reads contactIndex to choose
 * between a call and the contacts page. Opening a popup or page switches the buttons in controls
 * off; the popup's callback or the next onEnter() switches them on again.
 */
#include "phone/PhoneGameScene.h"

#include "app/Analytics.h"
#include "app/LocalizationManager.h"
#include "app/RateManager.h"
#include "app/ScreenFade.h"
#include "app/SoundManager.h"
#include "app/StringUtils.h"
#include "app/ThemeManager.h"
#include "call/CallingPageScene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/Application.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "grownups/CalcPopup.h"
#include "grownups/MoreApps.h"
#include "grownups/ParentsPage.h"
#include "grownups/RatePopup.h"
#include "grownups/ShelfManager.h"
#include "phone/CurDevice.h"
#include "phone/DialedNumber.h"
#include "phone/ImageSize.h"
#include "phone/MainScene.h"
#include "phone/PhoneGameSceneLoader.h"
#include "phone/PhoneScaleFix.h"
#include "phone/ScreenTouchListener.h"
#include "phone/StatusBar.h"
#include "phone/ThemePanel.h"

namespace {

using TouchType = engine::ui::Widget::TouchEventType;

// Digits double as tags: the key nodes under bg carry tags 0 to 9, and the same number indexes
// keys.
constexpr int kDigitCount = 10;
// Looked up among the children of numbersPanel, so it does not clash with digit key 1, whose node
// is a child of bg.
constexpr int kNumbersFieldTag = 1;
constexpr int kCallSpriteTag = 10;
// The one theme index under which setTheme() shows the flag and the language button.
constexpr int kLanguageThemeIndex = 3;
constexpr int kBadgeTag = 999;
// Popups over the phone: the language chooser and its gate sit at the fade layer's height, the
// other gates and the rating popup above it.
constexpr int kLanguagePopupZ = 10000;
constexpr int kPopupZ = 99999;
const char* const kSoundOnKey = "sound-on";
const char* const kMainMenuScreen = "MAIN_MENU";
// Only the width of this image is read, to place the language button beside the flag.
const char* const kMeasuredFlagImage = "localization/English/Flag.png";
const char* const kRateImage = "Raiting_star.png";
const char* const kRatePopupTimer = "showRatePopup";

// The screen whose badge listener the shelf loader holds.
PhoneGameScene* shelfListener = nullptr;

// A button without images, acting through `handler`.
engine::ui::Button* emptyButton(const engine::ui::Widget::ccWidgetTouchCallback& handler) {
  // The images come later: setTheme() calls loadTextures() on every button made here, so a theme
  // switch can dress the same button again.
  auto* button = engine::ui::Button::create();
  button->addTouchEventListener(handler);
  return button;
}

// A button with these images; an empty one when the normal image cannot be loaded, so the screen
// keeps its controls.
engine::ui::Button* imageButton(const std::string& normal, const std::string& pressed,
                                const std::string& disabled,
                                const engine::ui::Widget::ccWidgetTouchCallback& handler) {
  auto* button = engine::ui::Button::create(normal, pressed, disabled);
  if (!button) {
    button = engine::ui::Button::create();
  }
  button->addTouchEventListener(handler);
  return button;
}

// Defaults to true, so music plays and the "off" toggle shows until the player has made a choice.
bool soundOn() {
  return engine::UserDefault::getInstance()->getBoolForKey(kSoundOnKey, true);
}

}  // namespace

// Any class other than the two named ones gets the iPhone 4 layout, so the result is never null.
const char* PhoneGameScene::layoutFileFor(int layoutClass) {
  switch (layoutClass) {
    case LAYOUT_IPHONE:
      return "phone-game-iphone.ccbi";
    case LAYOUT_IPAD:
      return "phone-game-ipad.ccbi";
    default:
      return "phone-game-iphone-4.ccbi";
  }
}

// Returns null when the layout cannot be read, has another root type, or lacks a node the phone
// needs, so callers must check the result.
engine::Scene* PhoneGameScene::createScene() {
  engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
  // Must precede the read: the reader looks up the layout's custom class names in this library to
  // create their nodes.
  library->registerNodeLoader("PhoneGameScene", PhoneGameSceneLoader::loader());
  auto* reader = new engine::LayoutReader(library);
  const char* file = layoutFileFor(curDevice());
  // The tree comes back autoreleased, so it outlives the reader.
  engine::Node* root = reader->readNodeGraphFromFile(file);
  reader->release();
  auto* screen = dynamic_cast<PhoneGameScene*>(root);
  // The cast also yields null for a null root, so one test covers a failed read, a wrong root and
  // a phone that was never built.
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

// If a newer screen has registered meanwhile, shelfListener points to that one and its listener is
// left alone.
PhoneGameScene::~PhoneGameScene() {
  // The shelf loader outlives the screen: it must not call back into a screen that is gone.
  if (shelfListener == this) {
    shelfListener = nullptr;
    if (ShelfManager::s_sharedMoManager) {
      ShelfManager::s_sharedMoManager->addEventListener(nullptr);
    }
  }
  // Balances the retain() made in onAssignMemberVariable().
  if (bg) {
    bg->release();
  }
}

// Sets up the base layer only. The layout's nodes are not bound yet at this point, so the phone
// itself is built in onNodeLoaded().
bool PhoneGameScene::init() {
  return Layer::init();
}

// No handlers are bound by name from the layout; the buttons made in code carry their own lambdas.
engine::MenuSelector PhoneGameScene::onResolveMenuItemSelector(engine::Ref*, const std::string&) {
  return nullptr;
}

engine::ControlSelector PhoneGameScene::onResolveControlSelector(engine::Ref*, const std::string&) {
  return nullptr;
}

// The result tells whether the name was recognised, not whether it was stored. A "bg" that is not
// a sprite still returns true, but bg stays unset, hasEveryTaggedNode() then fails and
// createScene() returns null.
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
  // The new sprite is retained before the old one is released, and binding the same sprite again
  // changes nothing, so this object holds exactly one reference to the current bg.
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

// Guards construct() and setTheme(), which use these nodes without null checks. A node that they
// come to rely on has to be added here as well.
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
  // A second pass would add another set of buttons and status bar on top of the first.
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

// The order matters. The buttons must exist before updateNumbersTxt() and setTheme() touch them,
// and the sprites from setTheme() must exist before the phone is measured for shrinking.
void PhoneGameScene::construct() {
  centrePhoneBody();
  addStartFlash();
  numbersPanel = bg->getChildByTag(numbersPanelTag);
  addDigitKeys();
  addThemeButton();
  addMusicButtons();
  addCallButton();
  buildNumbersPanel();
  addStatusBar();
  addFadeLayer();

  // Needs the number field, the delete button and the contact icon from buildNumbersPanel(), and
  // creates the label on this first call.
  updateNumbersTxt();
  setTheme();
  setControlsEnabled(true);

  addStatusBarButtons();
  addRateButton();
  listenForTheShelfBadge();
  // Comes last because it measures the tagged sprites that setTheme() has just created.
  if (targetPlatform() == engine::Application::Platform::OS_ANDROID) {
    shrinkPhoneUnderStatusBar();
  }
}

void PhoneGameScene::centrePhoneBody() {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  phoneBody = bg->getChildByTag(phoneBodyTag);
  // The screen centre is a world position while phoneBody sits inside bg, so it is converted
  // first. With an 800 by 600 view and bg scaled 0.5 from the world origin, (400, 300) becomes
  // (800, 600) in bg's space.
  phoneBody->setPosition(
      bg->convertToNodeSpace(engine::Vec2(visible.width / 2, visible.height / 2)));
}

void PhoneGameScene::addStartFlash() {
  auto* flash = centredScreenLayer(engine::Color4B(255, 255, 255, 255));
  // One step above kPopupZ (99999), so the white covers popups and the fade layer too until it has
  // faded for a second and removed itself.
  addChild(flash, 100000);
  flash->runAction(
      engine::Sequence::create(engine::FadeOut::create(1.0f), engine::RemoveSelf::create()));
}

void PhoneGameScene::addDigitKeys() {
  for (int digit = 0; digit < kDigitCount; ++digit) {
    // digit is captured by value, so each key keeps its own number after the loop has moved on.
    auto* key = emptyButton([this, digit](engine::Ref* sender, TouchType type) {
      onNumberKeyTouched(sender, type, digit);
    });
    key->setTag(digit);
    engine::Node* keyNode = bg->getChildByTag(digit);
    // Clears whatever the layout put there. setTheme() later adds the background sprite at z -100,
    // beneath the key at 100.
    keyNode->removeAllChildren();
    keyNode->addChild(key, 100, buttonName);
    // Pushed in the order 0 to 9, so keys[digit] is the key for that digit; setTheme() depends on
    // this.
    keys.push_back(key);
    controls.push_back(key);
  }
}

void PhoneGameScene::addThemeButton() {
  engine::Node* themeNode = bg->getChildByTag(themeNodeTag);
  themeNode->removeAllChildren();
  themeButton = emptyButton(
      [this](engine::Ref* sender, TouchType type) { onThemeButtonTouched(sender, type); });
  themeNode->addChild(themeButton, 100, buttonName);
  controls.push_back(themeButton);
}

// The music node holds the hidden contacts button and the two music toggles.
void PhoneGameScene::addMusicButtons() {
  engine::Node* musicNode = bg->getChildByTag(musicNodeTag);
  musicNode->removeAllChildren();
  contactsButton = emptyButton(
      [this](engine::Ref* sender, TouchType type) { onContactsButtonTouched(sender, type); });
  musicNode->addChild(contactsButton, 100, buttonName);
  controls.push_back(contactsButton);
  // setTheme() hides it again after each change of textures, so it stays out of sight under every
  // theme.
  contactsButton->setVisible(false);
  musicOnButton =
      emptyButton([this](engine::Ref* sender, TouchType type) { turnMusicOn(sender, type); });
  musicOffButton =
      emptyButton([this](engine::Ref* sender, TouchType type) { turnMusicOff(sender, type); });
  musicNode->addChild(musicOnButton, 0);
  musicNode->addChild(musicOffButton, 0);
  controls.push_back(musicOnButton);
  controls.push_back(musicOffButton);
  // Each toggle is named after what a tap does, so the "off" button shows while music is wanted.
  // Exactly one of the two is visible at a time, which matters because they share the same spot.
  const bool musicWanted = soundOn();
  musicOffButton->setVisible(musicWanted);
  musicOnButton->setVisible(!musicWanted);
}

void PhoneGameScene::addCallButton() {
  engine::Node* callNode = bg->getChildByTag(callNodeTag);
  callNode->removeAllChildren();
  callButton = emptyButton(
      [this](engine::Ref* sender, TouchType type) { onCallButtonTouched(sender, type); });
  callNode->addChild(callButton, 0);
  controls.push_back(callButton);
}

void PhoneGameScene::addRateButton() {
  rateButton = imageButton(
      kRateImage, kRateImage, kRateImage,
      [this](engine::Ref* sender, TouchType type) { onRateButtonTouched(sender, type); });
  addChild(rateButton, 100);
  // Parked off the screen until setRateButton() finds its slot in the status bar; without a status
  // bar it stays here.
  rateButton->setPosition(-1000, -1000);
  controls.push_back(rateButton);
  // Needed here because the call made inside setTheme() during construction came before this
  // button existed and did nothing.
  setRateButton();
}

void PhoneGameScene::listenForTheShelfBadge() {
  // The lambda below holds a bare `this`. Recording the owner lets the destructor tell whether the
  // registered listener is its own and must be cleared.
  shelfListener = this;
  ShelfManager::getInstance()->addEventListener(
      [this](engine::Ref* sender, std::string path, bool ready) {
        badgeCompleteCallback(sender, path, ready);
      });
}

// The bar may be missing and the screen still works; code that uses statusBar therefore checks it
// for null first.
void PhoneGameScene::addStatusBar() {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  statusBar = StatusBar::createStatusBar();
  if (statusBar) {
    addChild(statusBar, 10);
    statusBar->setPosition(visible.width / 2, visible.height);
    statusBar->addTimeStatus();
    statusBar->addBattery();
    statusBar->addFlag();
  }

  themePanel = ThemePanel::createThemePanel();
  if (themePanel) {
    addChild(themePanel, 200);
    themePanel->addEventListener([this](PanelStates state) { onPanelEvent(state); });
  }

  // The theme panel above does not depend on the bar, but the language button is a child of it, so
  // building stops here without one.
  if (!statusBar) {
    return;
  }
  languageButton = imageButton(
      "status-empty-button.png", "", "",
      [this](engine::Ref* sender, TouchType type) { onLanguageButtonTouched(sender, type); });
  languageButton->setScale(1.3f);
  // Anchored at the middle of its right edge, so the x computed below is where the button ends,
  // and the 1.3 scale makes it grow to the left.
  languageButton->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
  statusBar->addChild(languageButton, 0);
  // The transparent button covers the flag and reaches 0.18 bar heights beyond its right edge.
  engine::Vec2 position = statusBar->getItemPosition(STATUS_ITEM_FLAG);
  // Half the flag's width leads from its centre to its right edge. With a flag 60 wide and a bar
  // 50 high, x moves by 30 + 9 = 39.
  position.x += imageSize(kMeasuredFlagImage).width / 2 + 0.18f * boundingSize(statusBar).height;
  languageButton->setPosition(position);
  controls.push_back(languageButton);
}

void PhoneGameScene::addStatusBarButtons() {
  if (!statusBar) {
    return;
  }
  const float barHeight = boundingSize(statusBar).height;
  parentsButton = imageButton(
      LocalizationManager::getLocalizablePathForImage("For_parents.png"), "", "",
      [this](engine::Ref* sender, TouchType type) { onParentsButtonTouched(sender, type); });
  statusBar->addChild(parentsButton, 100);
  // Leaves a gap of a quarter of the bar's height on the left. With a bar 40 high and a button 100
  // wide, the centre lies at x = 10 + 50 = 60 and y = 21.2.
  parentsButton->setPosition(0.25f * barHeight + boundingSize(parentsButton).width / 2,
                             0.53f * barHeight);
  controls.push_back(parentsButton);
}

void PhoneGameScene::shrinkPhoneUnderStatusBar() {
  if (!statusBar) {
    return;
  }
  engine::Node* field = numbersPanel->getChildByTag(kNumbersFieldTag);
  engine::Node* callNode = bg->getChildByTag(callNodeTag);
  engine::Node* callSprite = callNode->getChildByTag(kCallSpriteTag);
  // The panel's position is expressed in its parent's space, so the parent does the conversion,
  // not the panel itself.
  const float panelY =
      numbersPanel->getParent()->convertToWorldSpace(numbersPanel->getPosition()).y;
  const float top = panelY + boundingSize(field).height / 2 + callNode->getPositionY() -
                    boundingSize(callSprite).height / 2;
  // With a bar 40 high placed at y = 1000, this gives 960.
  const float bottom = statusBar->getPositionY() - boundingSize(statusBar).height;
  const float H = engine::Director::getInstance()->getVisibleSize().height;
  bg->setScale(shrunkPhoneScale(bg->getScale(), top, bottom, H));
}

void PhoneGameScene::buildNumbersPanel() {
  numbersPanel->removeAllChildren();
  auto* field = engine::Sprite::create("For_numbers.png");
  if (field) {
    // Has its own name, so replaceThemedSprite(), which removes children by spriteName, leaves
    // this sprite in place through theme changes. The themed background goes above it at z 0.
    numbersPanel->addChild(field, -50, numbersBgName);
  }
  const float fieldWidth = boundingSize(field).width;

  deleteButton = imageButton(
      "delete-button.png", "", "",
      [this](engine::Ref* sender, TouchType type) { onClearButtonTouched(sender, type); });
  numbersPanel->addChild(deleteButton, 100);
  // Puts the button's right edge on the field's right edge, measured from the panel's origin at
  // the field's centre. For a field 400 wide and a button 60 wide, x = 200 - 30 = 170.
  deleteButton->setPositionX(fieldWidth / 2 - boundingSize(deleteButton).width / 2);
  controls.push_back(deleteButton);

  contactIconButton = imageButton(
      "contact-icons/Cont_mini_1.png", "contact-icons/Cont_mini_1.png", "",
      [this](engine::Ref* sender, TouchType type) { onContactIconTouched(sender, type); });
  numbersPanel->addChild(contactIconButton, 100);
  contactIconButton->setPositionX(-0.39f * fieldWidth);
  controls.push_back(contactIconButton);
}

// The layer stays in the tree for reuse: onEnter() replays the fade from black, and
// onCallButtonTouched() fades it in before the contacts page.
void PhoneGameScene::addFadeLayer() {
  fadeLayer = centredScreenLayer(engine::Color4B(0, 0, 0, 255));
  addChild(fadeLayer, 10000);
  fadeLayer->runAction(fadeOutAndHide(0.3f));
}

// The old sprite goes first, so when the new image cannot be loaded the node has no background
// instead of one from the previous theme. Passing INVALID_TAG leaves the new sprite untagged.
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

// Serves both the first look and every later switch. The buttons stay and only get new textures,
// so their handlers and enabled state survive, while the background sprites are replaced.
void PhoneGameScene::setTheme() {
  phoneBody->removeAllChildren();
  if (auto* body = engine::Sprite::create(ThemeManager::getResource("Bg.png"))) {
    phoneBody->addChild(body, 0);
  }

  replaceThemedSprite(numbersPanel, "For_numbers_bg.png", 0, kNumbersFieldTag);

  for (int digit = 0; digit < kDigitCount; ++digit) {
    replaceThemedSprite(bg->getChildByTag(digit), "Bg_numbers.png", -100,
                        engine::Node::INVALID_TAG);
    // Digit 7 takes "7_norm.png" and "7_press.png" from the current theme.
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
  // Each toggle uses one image for all three states, so its look changes only when the two buttons
  // swap visibility.
  const std::string musicPress = ThemeManager::getResource("Music_press.png");
  const std::string musicNorm = ThemeManager::getResource("Music_norm.png");
  musicOnButton->loadTextures(musicPress, musicPress, musicPress);
  musicOffButton->loadTextures(musicNorm, musicNorm, musicNorm);

  replaceThemedSprite(bg->getChildByTag(callNodeTag), "Bg_call.png", -100, kCallSpriteTag);
  callButton->loadTextures(ThemeManager::getResource("Call_norm.png"),
                           ThemeManager::getResource("Call_press.png"), "");

  if (statusBar) {
    // The flag and the transparent button over it appear and vanish together, so there is no
    // tappable area without a flag.
    const bool languageTheme = ThemeManager::getCurrentThemeIndex() == kLanguageThemeIndex;
    statusBar->setItemVisible(STATUS_ITEM_FLAG, languageTheme);
    if (languageButton) {
      languageButton->setVisible(languageTheme);
    }
  }
  setRateButton();
}

void PhoneGameScene::onThemeButtonTouched(engine::Ref*, TouchType type) {
  // Acts only when the finger lifts on the button; the press, move and cancel events are ignored.
  // The other button handlers follow the same rule.
  if (type != TouchType::ENDED) {
    return;
  }
  SoundManager::playEffect("contact_button.mp3", 1.0f, false);
  // Must come before setTheme(), which reads its images through the current theme. The event
  // logged below therefore names the new theme.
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
  // Music that is already playing is not started over from the beginning.
  if (!SoundManager::isBackgroundMusicPlaying()) {
    SoundManager::playBackgroundMusic(backgroundMusicFile, 0.6f);
  }
  musicOnButton->setVisible(false);
  musicOffButton->setVisible(true);
  // Stored so that onEnter() and the next construction of the toggles follow this choice.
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
  // Without this, the next onEnter() would find sound wanted and start the music again.
  engine::UserDefault::getInstance()->setBoolForKey(kSoundOnKey, false);
}

// Runs on the first showing and again whenever a page pushed on top is popped. It brings the
// screen back to a fresh state: number cleared, controls on, battery and rate button refreshed.
void PhoneGameScene::onEnter() {
  Layer::onEnter();
  Analytics::firebase_setScreenName("MAIN_MENU");
  if (fadeLayer) {
    fadeLayer->setVisible(true);
    // The layer may be hidden after its last fade, or still black after leading to the contacts
    // page; both cases restart from opaque black.
    fadeLayer->setOpacity(255);
    fadeLayer->runAction(fadeOutAndHide(0.3f));
  }
  if (statusBar) {
    statusBar->setBattery();
  }
  // Skipped if the phone was never built, since the label, the number panel and the buttons would
  // be missing.
  if (constructed) {
    digits.clear();
    updateNumbersTxt();
    setControlsEnabled(true);
  }
  // Drops cached textures that no one else refers to any more, such as those of a page that has
  // just been closed.
  engine::TextureCache::getInstance()->removeUnusedTextures();
  // Follows the general switch-on above, so that the controls are off during the one-second wait.
  // showRatePopup() on failure, or onRate() on closing, turns them back on.
  if (constructed && RateManager::shouldShowRatePopup()) {
    setControlsEnabled(false);
    scheduleOnce([this](float dt) { showRatePopup(dt); }, 1.0f, kRatePopupTimer);
  }
  if (soundOn() && !SoundManager::isBackgroundMusicPlaying()) {
    SoundManager::playBackgroundMusic(backgroundMusicFile, 0.6f);
  }
  setRateButton();
}

// Switches the badge's touch listener, every button in controls and the status bar together. A new
// button has to be added to controls, or it stays tappable under popups.
void PhoneGameScene::setControlsEnabled(bool enabled) {
  setScreenTouchListenerEnabled(touchListener, this, enabled);
  for (engine::ui::Button* button : controls) {
    button->setEnabled(enabled);
    // Set even when disabling, so the buttons keep their normal look while a popup or a fade
    // blocks them.
    button->setBright(true);
  }
  if (statusBar) {
    statusBar->setStatusBarEnabled(enabled);
  }
}

// The badge is a plain sprite, so its taps are found here by a hit test and acted on at touch
// down. Returning false ends the handling of that touch; other touches are accepted, but the later
// touch handlers do nothing with them.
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
  // Refreshes contactIndex as well as the label, so the call button acts on the number just shown.
  updateNumbersTxt();
}

void PhoneGameScene::updateNumbersTxt() {
  const std::string text = dialed_number::toText(digits);
  if (!numbersLabel) {
    // Text size follows the field: a field 80 high gives a label of size 56. The label is created
    // once; later calls only change its string.
    const float fieldHeight = boundingSize(numbersPanel->getChildByName(numbersBgName)).height;
    numbersLabel = engine::Label::createWithTTF(text, "DR_Agu.ttf", 0.7f * fieldHeight);
    numbersLabel->setTextColor(engine::Color4B(240, 226, 2, 255));
    numbersPanel->addChild(numbersLabel, 100);
  } else {
    numbersLabel->setString(text);
  }
  // Provisional for the icon: it is hidden again below when the number belongs to no contact,
  // while the delete button stays for any text.
  contactIconButton->setVisible(!text.empty());
  deleteButton->setVisible(!text.empty());
  contactIndex = getContactByNumber(text);
  if (contactIndex == -1) {
    contactIconButton->setVisible(false);
  } else {
    // Contacts count from 0 and icon files from 1, so index 4 loads "Cont_mini_5.png".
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
  // Clears the whole number, not just its last digit. On an empty number the tap still clicks and
  // is logged, but nothing is redrawn.
  if (!digits.empty()) {
    digits.clear();
    updateNumbersTxt();
  }
}

// The icon only shows who the number belongs to; taps on it do nothing.
void PhoneGameScene::onContactIconTouched(engine::Ref*, TouchType) {}

void PhoneGameScene::onCallButtonTouched(engine::Ref*, TouchType type) {
  if (type != TouchType::ENDED) {
    return;
  }
  Analytics::firebase_logEvent("CALL_BUTTON_PRESSED", {});
  // A number that matches no contact, like an empty one without a match, leads to the contacts
  // page instead of a call.
  if (contactIndex == -1) {
    setControlsEnabled(false);
    // The last fade left the layer hidden, so it is shown again, and it starts at zero opacity so
    // that the half-second fade to black begins from a clear screen.
    fadeLayer->setVisible(true);
    fadeLayer->setOpacity(0);
    fadeLayer->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.5f), engine::CallFunc::create([this]() { openContactsPage(); })));
    SoundManager::playButtonClick();
    return;
  }
  SoundManager::playEffect("call.mp3", 1.0f, false);
  // Keeps a second tap in the 0.3 s before the call from queueing another one, and keeps
  // contactIndex from changing under it.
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
    // The screen is fully black at this point and no page will return to it through onEnter(), so
    // the fade and the controls are undone here.
    fadeLayer->runAction(fadeOutAndHide(0.3f));
    setControlsEnabled(true);
  }
}

void PhoneGameScene::startCallFromDialer() {
  // The calling page takes the character number counted from 1, so contact index 2 calls character
  // 3. The number is cleared by onEnter() on the way back.
  engine::Scene* page = CallingPageScene::createScene(contactIndex + 1, CALL_FROM_DIALER);
  engine::Director::getInstance()->pushScene(engine::TransitionFade::create(0.8f, page));
}

// --- grown-ups' entries -----------------------------------------------------------------------

void PhoneGameScene::setRateButton() {
  // setTheme() gets here during construction, before addRateButton() has made the button.
  if (!rateButton) {
    return;
  }
  rateButton->setVisible(RateManager::shouldShowRateButton());
  if (statusBar) {
    // The slot is given in the bar's own space but the button is a child of this layer, so the
    // position goes through world space.
    rateButton->setPosition(
        statusBar->convertToWorldSpace(statusBar->getItemPosition(STATUS_ITEM_RATE_BUTTON)));
  }
}

// Reached from the timer set in onEnter() and from the rate button, which passes 0; the elapsed
// time is not used.
void PhoneGameScene::showRatePopup(float) {
  RateManager::increaseRatePopupShownCount(1);
  setControlsEnabled(false);
  ratePopup = RatePopup::createPopup(false);
  if (!ratePopup) {
    engine::logError("PhoneGameScene: the rating popup could not be built");
    // Without a popup no onRate() will ever arrive, so the controls have to come back here.
    setControlsEnabled(true);
    return;
  }
  ratePopup->addEventListener([this](int result, int second) { onRate(result, second); });
  addChild(ratePopup, kPopupZ);
}

void PhoneGameScene::onRate(int result, int) {
  setControlsEnabled(true);
  // Every result other than closing the popup counts as rated. It is stored before setRateButton()
  // below asks whether the button should still be shown.
  if (result != RATE_RESULT_CLOSED) {
    RateManager::setRated(true);
  }
  if (ratePopup) {
    ratePopup->removeFromParent();
    ratePopup = nullptr;
  }
  setRateButton();
}

void PhoneGameScene::onRateButtonTouched(engine::Ref*, TouchType type) {
  if (type != TouchType::ENDED) {
    return;
  }
  Analytics::firebase_logEvent("RATE_BUTTON_PRESSED", {});
  SoundManager::playButtonClick();
  showRatePopup(0);
}

void PhoneGameScene::onLanguageButtonTouched(engine::Ref*, TouchType type) {
  if (type != TouchType::ENDED) {
    return;
  }
  Analytics::firebase_logEvent("STATUS_BAR_LANGUAGE_BUTTON_PRESSED", {});
  SoundManager::playButtonClick();
  showCalcPopup();
}

void PhoneGameScene::onParentsButtonTouched(engine::Ref*, TouchType type) {
  if (type != TouchType::ENDED) {
    return;
  }
  Analytics::firebase_logEvent("PARENTS_PAGE_BUTTON_PRESSED", {});
  SoundManager::playButtonClick();
  parrentButtonPressed();
}

// The single way to the language chooser, the shelf and the parents' page. calcEvents() receives a
// lock type back from the gate and opens the page that matches it.
void PhoneGameScene::openGate(LockType lockType, int z) {
  setControlsEnabled(false);
  calcPopup = CalcPopup::createPopup(lockType, "");
  if (!calcPopup) {
    engine::logError("PhoneGameScene: the parental gate could not be built");
    setControlsEnabled(true);
    return;
  }
  addChild(calcPopup, z);
  calcPopup->addEventListener(
      [this](LockType type, std::string payload) { calcEvents(type, payload); });
}

void PhoneGameScene::showCalcPopup() {
  openGate(LOCK_CHANGE_LANGUAGE, kLanguagePopupZ);
}

void PhoneGameScene::parrentButtonPressed() {
  openGate(LOCK_PARENTS_PAGE, kPopupZ);
}

void PhoneGameScene::onBadgePressed() {
  Analytics::firebase_logEvent("SHELF_BUTTON_PRESSED", {});
  openGate(LOCK_SHELF, kPopupZ);
}

// The gate is removed and its pointer cleared before anything else opens, so two popups are not
// stacked. The controls remain off while the chosen page or chooser takes over.
void PhoneGameScene::calcEvents(LockType type, std::string) {
  if (calcPopup) {
    calcPopup->removeFromParent();
    calcPopup = nullptr;
  }
  switch (type) {
    case LOCK_CHANGE_LANGUAGE:
      showLangPopup();
      break;
    case LOCK_SHELF:
      pushGrownUpsScene(MoreApps::createScene());
      break;
    case LOCK_PARENTS_PAGE:
      pushGrownUpsScene(ParentsPage::createScene());
      break;
    default:
      // Nothing opens for other types, so the player is back on the home screen and the controls
      // are returned at once.
      setControlsEnabled(true);
      Analytics::firebase_setScreenName(kMainMenuScreen);
      break;
  }
}

void PhoneGameScene::pushGrownUpsScene(engine::Scene* scene) {
  // The controls stay off until the screen enters the stage again.
  if (scene) {
    engine::Director::getInstance()->pushScene(scene);
    return;
  }
  engine::logError("PhoneGameScene: the grown-ups' page could not be built");
  // No page was pushed, so no onEnter() will follow to turn the controls on.
  setControlsEnabled(true);
}

void PhoneGameScene::showLangPopup() {
  setControlsEnabled(false);
  languagePopup = LanguagePopup::createPopup();
  if (!languagePopup) {
    engine::logError("PhoneGameScene: the language chooser could not be built");
    setControlsEnabled(true);
    return;
  }
  addChild(languagePopup, kLanguagePopupZ);
  languagePopup->addEventListener([this](LanguagePopupEvents event) { langEvent(event); });
}

void PhoneGameScene::langEvent(LanguagePopupEvents event) {
  Analytics::firebase_setScreenName(kMainMenuScreen);
  // A changed language only refreshes the flag and leaves the chooser open with the controls off.
  // Any other event closes it and gives the controls back.
  if (event == LANGUAGE_CHANGED) {
    if (statusBar) {
      statusBar->setFlag();
    }
    return;
  }
  setControlsEnabled(true);
  if (languagePopup) {
    languagePopup->removeFromParent();
    languagePopup = nullptr;
  }
}

void PhoneGameScene::badgeCompleteCallback(engine::Ref*, std::string path, bool) {
  engine::log("badgeCompleteCallback: data recieved");
  // A later report brings a new badge in place of the old one.
  if (badge) {
    badge->removeFromParent();
    badge = nullptr;
  }
  // A path that cannot be loaded leaves the screen without a badge; onTouchBegan() checks for
  // that.
  badge = engine::Sprite::create(path);
  RateManager::setBudgeName(path);
  if (!badge) {
    return;
  }
  const float W = engine::Director::getInstance()->getVisibleSize().width;
  addChild(badge, 100, kBadgeTag);
  // With the anchor at the lower right corner, a badge 120 high starts at y = -120, just below the
  // screen, and slides up to rest in the corner at y = 0.
  badge->setAnchorPoint(engine::Vec2(1, 0));
  badge->setPosition(W, -boundingSize(badge).height);
  // The sound step takes no time, so it starts together with the 0.3 s slide after the 1.7 s wait.
  badge->runAction(
      engine::Sequence::create(engine::DelayTime::create(1.7f),
                               engine::CallFunc::create([this]() { playBadgeSlideSound(); }),
                               engine::MoveTo::create(0.3f, engine::Vec2(W, 0))));
}

void PhoneGameScene::playBadgeSlideSound() {
  SoundManager::playEffect("swipe-two-fingers.mp3", 0.4f, false);
}

// Choosing a theme restyles the phone at once and leaves the controls as they are; they are turned
// on only when the panel closes.
void PhoneGameScene::onPanelEvent(PanelStates state) {
  switch (state) {
    case PANEL_THEME_SELECTED:
      setTheme();
      break;
    case PANEL_CLOSED:
      setControlsEnabled(true);
      break;
    default:
      engine::log("free event");
      break;
  }
}

void PhoneGameScene::toContactsScene() {
  setControlsEnabled(false);
  if (auto* page = MainScene::createScene()) {
    engine::Director::getInstance()->pushScene(page);
  }
}

void PhoneGameScene::onContactsButtonTouched(engine::Ref*, TouchType type) {
  if (type != TouchType::ENDED) {
    return;
  }
  SoundManager::playEffect("contact_button.mp3", 1.0f, false);
  setControlsEnabled(false);
  // Returns to the scene beneath this one on the director's stack, unlike the call button, which
  // builds a new contacts page and pushes it.
  engine::Director::getInstance()->popScene();
}

// Whether a's bounding box, carried into b's parent's space, meets b's bounding box.
bool nodeIntersectsNode(engine::Node* a, engine::Node* b) {
  // A bounding box is given in the space of the node's parent, so the corner travels through world
  // space. With unscaled parents at (100, 0) for a and (50, 0) for b, a corner at (10, 20) becomes
  // (110, 20) and then (60, 20). A node without a parent is taken to be in world space already.
  const engine::Rect box = a->getBoundingBox();
  const engine::Vec2 world =
      a->getParent() ? a->getParent()->convertToWorldSpace(box.origin) : box.origin;
  const engine::Vec2 origin = b->getParent() ? b->getParent()->convertToNodeSpace(world) : world;
  return engine::Rect(origin.x, origin.y, box.size.width, box.size.height)
      .intersectsRect(b->getBoundingBox());
}
