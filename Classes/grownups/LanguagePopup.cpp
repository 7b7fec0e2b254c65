/*
 * Builds the language chooser, stores the choice and animates the card in and out. The marker
 * image's size sets the size of an item, and from that come the card and the grid, so init() loads
 * the marker first. The marker's name doubles as the record of the current choice, against which a
 * touched item is compared. A new choice is stored, marked and reported, and then takes the same
 * closing path as the close button and a tap outside. The listener may remove the popup during a
 * report, so the methods that call it hold a reference to the popup meanwhile.
 */
#include "grownups/LanguagePopup.h"

#include "app/Analytics.h"
#include "app/LocalizationManager.h"
#include "app/SoundManager.h"
#include "app/ThemeManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::Widget;

namespace {

constexpr const char* kMarkerImage = "language-popup/selected.png";

// Shared by cardSizeFor() and addItems(), which must use the same margin for the grid to fit the
// card.
float itemPadding(const Size& itemSize) {
  return 0.4f * itemSize.height;
}

// A layer of that content size whose position names its centre.
Layer* centredLayer(const Size& size) {
  Layer* layer = Layer::create();
  // A layer normally puts its lower-left corner at its position and ignores the anchor; with that
  // switched off the anchor of one half takes effect.
  layer->setIgnoreAnchorPointForPosition(false);
  layer->setAnchorPoint(Vec2(0.5f, 0.5f));
  layer->setContentSize(size);
  return layer;
}

Sprite* placedSprite(const std::string& image, const Vec2& anchor, const Vec2& position) {
  Sprite* sprite = Sprite::createOrEmpty(image);
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(position);
  return sprite;
}

// 1 when the image has no extent, so a missing part never divides by zero.
float stretch(float wanted, float have) {
  return have > 0 ? wanted / have : 1.0f;
}

}  // namespace

LanguagePopup* LanguagePopup::createPopup() {
  return create();
}

LanguagePopup* LanguagePopup::create() {
  return createAutoreleased<LanguagePopup>();
}

// The order here is the order on screen: even indices go to the left column, odd ones to the
// right, so English and Danish share the top row.
std::vector<std::string> LanguagePopup::offeredLanguages() {
  static const MyLanguageType kGrid[] = {LANG_ENGLISH,
                                         LANG_DANISH,
                                         LANG_DUTCH,
                                         LANG_FRENCH,
                                         LANG_GERMAN,
                                         LANG_GREEK,
                                         LANG_ITALIAN,
                                         LANG_NORWEGIAN,
                                         LANG_PORTUGUESE,
                                         LANG_FINNISH,
                                         LANG_PORTUGUESE_BRAZIL,
                                         LANG_SPANISH,
                                         LANG_RUSSIAN,
                                         LANG_SWEDISH,
                                         LANG_INDONESIAN,
                                         LANG_CHINESE_SIMPLIFIED,
                                         LANG_KOREAN,
                                         LANG_MALAY,
                                         LANG_JAPANESE,
                                         LANG_TURKISH};
  std::vector<std::string> names;
  for (MyLanguageType type : kGrid)
    names.push_back(LocalizationManager::getLocalizableFolderName(type));
  return names;
}

// The list is filled before init() runs, because cardSizeFor() counts it to find the number of
// rows.
LanguagePopup::LanguagePopup() : languages(offeredLanguages()) {}

bool LanguagePopup::init() {
  if (!Layer::init()) return false;
  Analytics::firebase_setScreenName("CHANGE_LANGUAGE");
  dimLayer = addDimLayer(-100);
  dimLayer->runAction(FadeTo::create(0.5f, 150));
  addOutsideButton([this] { onLanguageOutsideTouched(); });

  marker = Sprite::createOrEmpty(kMarkerImage);
  const Size itemSize = marker->getContentSize();
  const Size cardSize = cardSizeFor(itemSize);
  addCard(cardSize);
  addCloseButton(cardSize);
  addItems(itemSize, cardSize);
  // Comes after addItems(), since the marker takes its position from an item that must already be
  // placed.
  markLanguage(ThemeManager::getCurrentLanguage());

  // The controls stay off for one second, the time the card takes to rise in addCard(), so a
  // choice cannot start the closing move while the opening one still runs.
  setAllControlsEnabled(false);
  runAction(Sequence::create(DelayTime::create(1.0f),
                             CallFunc::create([this] { setAllControlsEnabled(true); })));
  return true;
}

// Two columns of items of the marker's size, with a margin of 0.4 item heights around them.
Size LanguagePopup::cardSizeFor(const Size& itemSize) const {
  float iw = itemSize.width, ih = itemSize.height;
  float pad = itemPadding(itemSize);
  // Rounds up so that an odd last language still gets a row: 20 languages make 10 rows, 21 would
  // make 11.
  int rows = static_cast<int>((languages.size() + 1) / 2);
  // For items of 300 by 100 the padding is 40, so ten rows give a card of 680 by 1130. The extra
  // half item height ends up above the first row.
  return Size(2 * iw + 2 * pad, 2 * pad + static_cast<float>(rows) * ih + ih / 2);
}

// The card rises from below the screen to its middle under the status bar, growing to full size.
void LanguagePopup::addCard(const Size& cardSize) {
  Size visible = Director::getInstance()->getVisibleSize();
  float W = visible.width, H = visible.height;
  card = createBg(cardSize);
  float statusBarHeight = Sprite::createOrEmpty("Up.png")->getContentSize().height;
  cardRestPosition = Vec2(W / 2, (H - statusBarHeight) / 2);
  // The centre lies 0.55 card heights below the screen's lower edge, so even at full scale the top
  // of the card is 0.05 heights out of sight. closePopup() sends the card back to the same point.
  cardOutPosition = Vec2(W / 2, -0.55f * cardSize.height);
  card->setPosition(cardOutPosition);
  addChild(card, 0);
  // The marker is a child of the card, like the items, so an item's position can be copied to it
  // unchanged. Its z of 10 puts it above the background at 0 and below the items at 20.
  card->addChild(marker, 10);
  card->setScale(0.9f);
  card->runAction(Spawn::create(EaseBackOut::create(MoveTo::create(1.0f, cardRestPosition)),
                                EaseSineOut::create(ScaleTo::create(1.0f, 1.0f))));
}

void LanguagePopup::addCloseButton(const Size& cardSize) {
  Button* closeButton = Button::create("language-popup/close-button.png");
  closeButton->setAnchorPoint(Vec2(1, 1));
  closeButton->setPosition(cardSize.width, cardSize.height);
  onButtonTouchEnded(closeButton, [this] { onLanguageCloseTouched(); });
  card->addChild(closeButton, 50);
  controls.push_back(closeButton);
}

// One item per language, two to a row, filled from the top left.
void LanguagePopup::addItems(const Size& itemSize, const Size& cardSize) {
  float iw = itemSize.width, ih = itemSize.height;
  float pad = itemPadding(itemSize);
  for (size_t i = 0; i < languages.size(); ++i) {
    Node* item = createItem(itemSize, languages[i]);
    // Positions are item centres. With items of 300 by 100 on the 680 by 1130 card, item 0 sits at
    // (190, 990) and item 3 at (490, 890). The last row is centred at 90, which leaves the padding
    // of 40 below it.
    item->setPosition(pad + iw / 2 + iw * static_cast<float>(i % 2),
                      cardSize.height - pad - ih * static_cast<float>(i / 2 + 1));
    card->addChild(item, 20);
    items.push_back(item);
  }
}

// The corners keep their own size, the side pieces stretch along one axis and the middle along
// both, so the card can take any size that leaves room between the corners.
Node* LanguagePopup::createBg(const Size& size) {
  const float w = size.width, h = size.height;
  Layer* bg = centredLayer(size);
  Sprite* topLeft = placedSprite("language-popup/bg-top-left.png", Vec2(0, 1), Vec2(0, h));
  Sprite* topRight = placedSprite("language-popup/bg-top-right.png", Vec2(1, 1), Vec2(w, h));
  Sprite* bottomLeft = placedSprite("language-popup/bg-bottom-left.png", Vec2(0, 0), Vec2(0, 0));
  Sprite* bottomRight = placedSprite("language-popup/bg-bottom-right.png", Vec2(1, 0), Vec2(w, 0));
  // The gap to fill is measured from the two top corners' widths and the two left corners'
  // heights, so the bottom right corner has to match its neighbours for the seams to meet.
  Size inner(w - topLeft->getContentSize().width - topRight->getContentSize().width,
             h - topLeft->getContentSize().height - bottomLeft->getContentSize().height);

  Sprite* left = placedSprite("language-popup/bg-left.png", Vec2(0, 0.5f), Vec2(0, h / 2));
  Sprite* right = placedSprite("language-popup/bg-right.png", Vec2(1, 0.5f), Vec2(w, h / 2));
  Sprite* top = placedSprite("language-popup/bg-top.png", Vec2(0.5f, 1), Vec2(w / 2, h));
  Sprite* bottom = placedSprite("language-popup/bg-bottom.png", Vec2(0.5f, 0), Vec2(w / 2, 0));
  Sprite* middle =
      placedSprite("language-popup/bg-middle.png", Vec2(0.5f, 0.5f), Vec2(w / 2, h / 2));
  for (Sprite* edge : {left, right}) {
    edge->setScaleY(stretch(inner.height, edge->getContentSize().height));
  }
  for (Sprite* edge : {top, bottom}) {
    edge->setScaleX(stretch(inner.width, edge->getContentSize().width));
  }
  middle->setScale(stretch(inner.width, middle->getContentSize().width),
                   stretch(inner.height, middle->getContentSize().height));

  for (Sprite* part :
       {topLeft, topRight, bottomLeft, bottomRight, left, right, top, bottom, middle}) {
    bg->addChild(part, 0);
  }
  // Covers the whole card but gets no handler here and is not put in controls, unlike the item
  // buttons.
  Button* shield = createTransparentButton(size);
  shield->setPosition(w / 2, h / 2);
  bg->addChild(shield, 0);
  return bg;
}

Node* LanguagePopup::createItem(const Size& size, const std::string& language) {
  const float w = size.width, h = size.height;
  Layer* item = centredLayer(size);
  std::string folder = "localization/" + LocalizationManager::getLocalizableFolderName(language);
  // The flag is centred at 14% of the width, while the name is anchored at its left edge at 27%,
  // so names of different lengths line up: at 42 and 81 in an item 300 wide.
  item->addChild(placedSprite(folder + "/Flag.png", Vec2(0.5f, 0.5f), Vec2(0.14f * w, h / 2)));
  item->addChild(placedSprite(folder + "/Country.png", Vec2(0, 0.5f), Vec2(0.27f * w, h / 2)));
  Button* button = createTransparentButton(size);
  button->setPosition(w / 2, h / 2);
  // The item acts as the finger goes down, not when it lifts.
  button->addTouchEventListener([this, language](Ref*, Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::BEGAN) onLanguageItemTouched(language);
  });
  item->addChild(button);
  controls.push_back(button);
  // markLanguage() finds the item by this name, so it must be the same string that is later stored
  // as the choice.
  item->setName(language);
  return item;
}

void LanguagePopup::markLanguage(const std::string& language) {
  // The name is set even when no item matches; the marker then stays where it was but still
  // records the language for the comparisons in the touch handlers.
  marker->setName(language);
  for (Node* item : items) {
    if (item->getName() == language) marker->setPosition(item->getPosition());
  }
}

void LanguagePopup::addEventListener(const Listener& listener_) {
  listener = listener_;
}

void LanguagePopup::onLanguageItemTouched(const std::string& language) {
  if (marker->getName() == language) return;
  // The listener called through buttonPressed() may remove the popup. The reference keeps it alive
  // until the end, and with it the item's handler, which owns the string that `language` refers
  // to.
  RefPtr<LanguagePopup> keepAlive(this);
  Analytics::firebase_logEvent("CHANGE_LANGUAGE_ITEM_BUTTON_PRESSED", {{"language", language}});
  buttonPressed(language);
  SoundManager::playButtonClick();
}

void LanguagePopup::buttonPressed(std::string language) {
  // Checked again here because this method is public and can be called without a touch.
  if (marker->getName() == language) return;
  RefPtr<LanguagePopup> keepAlive(this);
  // Stored and marked before the report, so a listener that reads the current language already
  // gets the new one.
  ThemeManager::setCurrentLanguage(language);
  markLanguage(language);
  report(LANGUAGE_CHANGED);
  // An owner that removed the popup on the change gets no closing animation from it.
  if (!isRunning()) return;
  // Switched off before the card leaves, so another item cannot be chosen during the closing
  // animation.
  setAllControlsEnabled(false);
  closePopup();
}

void LanguagePopup::onLanguageCloseTouched() {
  SoundManager::playButtonClick();
  closePopup();
}

void LanguagePopup::onLanguageOutsideTouched() {
  closePopup();
}

void LanguagePopup::closePopup() {
  // Every way of closing passes here, so the event is also logged after a choice or a tap outside,
  // not just for the close button.
  Analytics::firebase_logEvent("CHANGE_LANGUAGE_CLOSE_BUTTON_PRESSED", {});
  dimLayer->runAction(FadeOut::create(0.5f));
  card->runAction(Spawn::create(EaseBackIn::create(MoveTo::create(0.6f, cardOutPosition)),
                                EaseSineIn::create(ScaleTo::create(0.6f, 0.7f))));
  // Waits 0.6 seconds, as long as the card's move, so the owner hears of the closing once the card
  // is out of sight. The dimming is gone slightly earlier, after 0.5.
  runAction(Sequence::create(DelayTime::create(0.6f),
                             CallFunc::create([this] { reportLanguagePopupClosed(); })));
}

void LanguagePopup::reportLanguagePopupClosed() {
  report(LANGUAGE_POPUP_CLOSED);
}

void LanguagePopup::report(LanguagePopupEvents event) {
  if (!listener) return;
  RefPtr<LanguagePopup> keepAlive(this);
  // A copy is called because the listener may replace itself through addEventListener(), which
  // would destroy the function object while it is still running.
  Listener call = listener;
  call(event);
}
