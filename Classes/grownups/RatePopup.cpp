/*
 * Asks for a star rating and turns it into a store review or a feedback mail, with a parental gate
 * before either. Touches on the star row go through starUnder to selectUpTo, which lights the
 * stars and sets currentStarId; the first touch that ends on a star brings up OK. OK fixes the
 * choice and shows one of two offers, whose button opens the gate. The gate's result returns to
 * onSwipe1, which stores the outcome, reports it to the listener and then opens the address. The
 * static getters and setters keep the lasting state in UserDefault.
 */
#include "grownups/RatePopup.h"

#include "app/Analytics.h"
#include "app/LocalizationManager.h"
#include "app/ServerSettings.h"
#include "app/SoundManager.h"
#include "app/StringUtils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Application.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "grownups/CalcPopup.h"
#include "grownups/PopupLayer.h"

using namespace engine;
using engine::ui::Button;

namespace {

constexpr const char* kActiveStar = "active-star";
constexpr const char* kInactiveStar = "inactive-star";

// The feedback subjects by device language, already percent-encoded for a URL.
const char* const kSubjects[kLanguageCount] = {
    "Reaktioner",
    "Feedback",
    "Feedback",
    "Palaute",
    "Commentaires",
    "Feedback",
    "%CE%A3%CF%87%CF%8C%CE%BB%CE%B9%CE%B1",
    "Feedback",
    "Tilbakemelding",
    "Opini%C3%A3o",
    "Coment%C3%A1rios",
    "%D0%9A%D0%BE%D0%BC%D0%BC%D0%B5%D0%BD%D1%82%D0%B0%D1%80%D0%B8%D0%B8%0A",
    "Comentarios",
    "Synpunkter",
    "Ph%E1%BA%A3n%20h%E1%BB%93i",
    "Umpan%20balik",
    "%E8%A9%95%E5%83%B9",
    "%E5%8F%8D%E9%A6%88",
    "%ED%94%BC%EB%93%9C%EB%B0%B1",
    "Maklum%20Balas",
    "%E0%B8%9F%E0%B8%B5%E0%B8%94%E0%B9%81%E0%B8%9A%E0%B8%84",
    "%E3%83%AC%E3%83%93%E3%83%A5%E3%83%BC",
    "Geri%20bildirim",
};

UserDefault* store() {
  return UserDefault::getInstance();
}

// Without an application the request is logged and dropped; the caller isn't told.
void openURL(const std::string& url) {
  Application* app = Application::getInstance();
  if (app == nullptr) {
    logError("RatePopup: no application to open %s", url.c_str());
    return;
  }
  app->openURL(url);
}

// The point at fractions of the card's size, in the card's space.
Vec2 cardPoint(Node* card, const Vec2& fraction) {
  const Size cardSize = card->getBoundingBox().size;
  return Vec2(fraction.x * cardSize.width, fraction.y * cardSize.height);
}

// The button comes back without a parent; the caller places it on the card, in whose space the
// position is given.
Button* offerButton(const std::string& image, const Vec2& position, std::function<void()> action) {
  Button* button = Button::create(image);
  button->setPosition(position);
  PopupLayer::onButtonTouchEnded(button, std::move(action));
  return button;
}

}  // namespace

RatePopup* RatePopup::createPopup(bool) {
  return create();
}

RatePopup* RatePopup::create() {
  return createAutoreleased<RatePopup>();
}

RatePopup::RatePopup() = default;

RatePopup::~RatePopup() {
  log("RatePopup::~RatePopup()");
}

bool RatePopup::init() {
  if (!Layer::init()) return false;
  Analytics::firebase_setScreenName("RATING");
  // Recorded while the popup is being built, whatever the user does next, so shouldAutoPopup is
  // false from here on.
  setPopupWasShown();
  addDimLayer();
  Sprite* card = addCard();
  addStars(card);
  card->addChild(offerButton("rate/rate-button-close.png", cardPoint(card, Vec2(0.936f, 0.871f)),
                             [this] { onRateCloseTouched(); }));
  addStarsArea(card);
  addTexts(card);
  addOfferButtons(card);
  // Comes last because the touch handlers read the card, the star area and the OK button's tag,
  // which the steps above create.
  setTouchEnable(true);
  return true;
}

void RatePopup::addDimLayer() {
  Size visible = Director::getInstance()->getVisibleSize();
  dimLayer = LayerColor::create(Color4B(0, 0, 0, 255), visible.width, visible.height);
  // 127 of 255 is about half black. The doubled scale below makes the layer reach past the
  // screen's edges.
  dimLayer->setOpacity(127);
  dimLayer->setScale(2.0f);
  addChild(dimLayer);
}

Sprite* RatePopup::addCard() {
  Size visible = Director::getInstance()->getVisibleSize();
  Sprite* card = Sprite::createOrEmpty("rate/rate-bg.png");
  card->setPosition(visible.width / 2, visible.height / 2);
  // The tag is how getCard finds the card again; no member points to it.
  addChild(card, 0, kCardTag);
  return card;
}

// Five stars in a row across the card, popping in one after another.
void RatePopup::addStars(Sprite* card) {
  // The stars stand 0.15 of the card's width apart, close to a fifth of the touch area's 0.749, so
  // each one sits in the middle of its own fifth in getCurrentStartSelected.
  static const float kStarX[5] = {0.2f, 0.35f, 0.5f, 0.65f, 0.8f};
  for (int i = 0; i < 5; ++i) {
    Node* star = Node::create();
    star->setPosition(cardPoint(card, Vec2(kStarX[i], 0.55f)));
    card->addChild(star);
    stars.push_back(star);
    // Both pictures lie in the same place under one node, and setStarActive shows one or the other
    // by name.
    star->addChild(Sprite::createOrEmpty("rate/rate-star.png"), 0, kActiveStar);
    star->addChild(Sprite::createOrEmpty("rate/rate-star-bg.png"), 0, kInactiveStar);
    setStarActive(star, false);
    star->setScale(0);
    // The delays run from 0.2 to 0.4 seconds, so the last star is at full size after 0.6.
    star->runAction(Sequence::create(DelayTime::create(0.2f + 0.05f * static_cast<float>(i)),
                                     EaseBackOut::create(ScaleTo::create(0.2f, 1.0f))));
  }
}

// The invisible layer over the stars that a touch must meet to choose one.
void RatePopup::addStarsArea(Sprite* card) {
  const Size cardSize = card->getBoundingBox().size;
  starsArea =
      LayerColor::create(Color4B(0, 0, 0, 0), 0.749f * cardSize.width, 0.28f * cardSize.height);
  starsArea->setIgnoreAnchorPointForPosition(false);
  starsArea->setAnchorPoint(Vec2(0.5f, 0.5f));
  starsArea->setPosition(cardPoint(card, Vec2(0.5f, 0.55f)));
  // As a child of the card, the area has its bounding box in the card's space, the same space
  // starUnder converts touches to.
  card->addChild(starsArea);
}

// The three texts in one place; only the request to rate fades in now.
void RatePopup::addTexts(Sprite* card) {
  const Vec2 textPosition = cardPoint(card, Vec2(0.5f, 0.5f));
  auto addText = [&](const char* image) {
    Sprite* text = Sprite::createOrEmpty(LocalizationManager::getLocalizablePathForImage(image));
    text->setPosition(textPosition);
    text->setOpacity(0);
    card->addChild(text);
    return text;
  };
  rateText = addText("rate-text-please-rate-us.png");
  reviewText = addText("rate-text-review-android.png");
  feedbackText = addText("rate-text-feedback.png");
  rateText->runAction(FadeIn::create(0.3f));
}

// OK, review and feedback share one place; all three are hidden until a star is chosen.
void RatePopup::addOfferButtons(Sprite* card) {
  const Vec2 buttonPosition = cardPoint(card, Vec2(0.5f, 0.22f));
  okButton = offerButton("rate/rate-button-ok.png", buttonPosition, [this] { onRateOkTouched(); });
  okButton->setVisible(false);
  okButton->setScale(0);
  okButton->setEnabled(false);
  // The tag is the touch handlers' state: 0 until a star has been settled on, 1 once showOkButton
  // has run.
  okButton->setTag(0);
  card->addChild(okButton);

  reviewButton =
      offerButton(LocalizationManager::getLocalizablePathForImage("rate-button-review-android.png"),
                  buttonPosition, [this] { onRateReviewTouched(); });
  reviewButton->setVisible(false);
  card->addChild(reviewButton);

  feedbackButton =
      offerButton(LocalizationManager::getLocalizablePathForImage("rate-button-feedback.png"),
                  buttonPosition, [this] { onRateFeedbackTouched(); });
  feedbackButton->setVisible(false);
  card->addChild(feedbackButton);
}

Sprite* RatePopup::getCard() const {
  return getChildByTag<Sprite*>(kCardTag);
}

void RatePopup::addEventListener(const Listener& listener_) {
  // There is one slot, so a later listener replaces the earlier one.
  listener = listener_;
}

void RatePopup::report(int result) {
  if (!listener) return;
  // The call goes through a local copy because the listener may destroy this popup, and the member
  // with it, while it runs.
  Listener call = listener;
  call(result, 1);
}

// --- stars --------------------------------------------------------------------------------

int RatePopup::getCurrentStartSelected(const Vec2& p) const {
  // Finds the fifth of the area that holds the point, searching from the right. With the area
  // starting at 100 and 500 wide, x = 350 fails against 500 and 400, passes 300 and gives star 2.
  // The comparison is strict, so a point exactly on the left edge gives -1, like one outside.
  Rect area = starsArea->getBoundingBox();
  if (!area.containsPoint(p)) return -1;
  float w = 0.2f * area.size.width;
  float x0 = area.getMinX();
  for (int k = 4; k >= 0; --k) {
    if (p.x > x0 + static_cast<float>(k) * w) return k;
  }
  return -1;
}

void RatePopup::setStarActive(Node* star, bool active) {
  if (Node* lit = star->getChildByName(kActiveStar)) lit->setVisible(active);
  if (Node* dark = star->getChildByName(kInactiveStar)) dark->setVisible(!active);
  // The tag repeats the state as a number, which starClicked reads back from the first star.
  star->setTag(active ? 1 : 0);
}

// Takes an index, not a count; -1 darkens the whole row and stands for no choice.
void RatePopup::selectUpTo(int k) {
  setStars(k);
  currentStarId = k;
}

int RatePopup::starUnder(Touch* touch) const {
  return getCurrentStartSelected(getCard()->convertToNodeSpace(touch->getLocation()));
}

void RatePopup::setTouchEnable(bool enable) {
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  // The old listener is removed first, so calling this twice with true still leaves one
  // registered.
  if (touchListener) {
    dispatcher->removeEventListener(touchListener.get());
    touchListener.reset();
  }
  if (!enable) return;
  touchListener = EventListenerTouchOneByOne::createSwallowingFor(this);
  dispatcher->addEventListenerWithSceneGraphPriority(touchListener.get(), this);
}

// A touch that begins off the row is declined and leaves the current choice alone.
bool RatePopup::onTouchBegan(Touch* touch, Event*) {
  int k = starUnder(touch);
  if (k == -1) return false;
  selectUpTo(k);
  return true;
}

void RatePopup::onTouchMoved(Touch* touch, Event*) {
  int k = starUnder(touch);
  // Once OK is shown, sliding off the row keeps the last choice.
  if (okButton->getTag() == 1 && k == -1) return;
  // Before OK is shown k may be -1 here, so sliding off the row clears the choice.
  selectUpTo(k);
}

void RatePopup::onTouchEnded(Touch* touch, Event* event) {
  // With OK already up, the end of a touch is just one more move. Otherwise the touch must end on
  // a star to bring OK up; ending elsewhere leaves it hidden.
  if (okButton->getTag() == 1) {
    onTouchMoved(touch, event);
    return;
  }
  if (starUnder(touch) == -1) return;
  showOkButton();
}

// A touch the system takes away counts as a finished one, so a star chosen by then isn't lost.
void RatePopup::onTouchCancelled(Touch* touch, Event* event) {
  onTouchEnded(touch, event);
}

void RatePopup::showOkButton() {
  // From this point onTouchMoved no longer lets the choice fall back to -1.
  okButton->setTag(1);
  okButton->setEnabled(true);
  okButton->setVisible(true);
  okButton->setScale(0);
  okButton->runAction(EaseBackOut::create(ScaleTo::create(0.3f, 1.0f)));
  SoundManager::playButtonClick();
}

// --- OK and the offers --------------------------------------------------------------------

void RatePopup::onRateOkTouched() {
  // Star ids start at 0, so the event carries id + 1: the fourth star is logged as 4.
  Analytics::firebase_logEvent("RATE_OK_BUTTON_PRESSED", {{"rate", inttostr(currentStarId + 1)}});
  SoundManager::playButtonClick();
  okButtonClicked();
}

void RatePopup::okButtonClicked() {
  log("Current star Id = %d", currentStarId);
  // Touches go off first, so currentStarId can't change between here and the choice of offer
  // below.
  setTouchEnable(false);
  okButton->setEnabled(false);
  okButton->runAction(EaseSineIn::create(ScaleTo::create(0.2f, 0)));
  for (size_t i = 0; i < stars.size(); ++i) {
    // The stars leave in the order they came, 0.05 seconds apart; the last is gone after 0.4.
    stars[i]->runAction(Sequence::create(DelayTime::create(0.05f * static_cast<float>(i)),
                                         EaseBackIn::create(ScaleTo::create(0.2f, 0))));
  }
  rateText->runAction(FadeOut::create(0.3f));

  // Ids 0 to 2, one to three stars, lead to feedback; ids 3 and 4 lead to the review.
  bool feedback = currentStarId < 3;
  Sprite* text = feedback ? feedbackText : reviewText;
  Button* button = feedback ? feedbackButton : reviewButton;
  text->setVisible(true);
  text->setOpacity(0);
  // The 0.3 second wait lets OK and the first text disappear before the offer takes their places.
  text->runAction(Sequence::create(DelayTime::create(0.3f), FadeIn::create(0.3f)));
  button->setVisible(true);
  button->setScale(0);
  button->runAction(
      Sequence::create(DelayTime::create(0.3f), EaseBackOut::create(ScaleTo::create(0.2f, 1.1f))));
}

void RatePopup::onRateReviewTouched() {
  SoundManager::playButtonClick();
  Analytics::firebase_logEvent("RATE_REVIEW_BUTTON_PRESSED", {});
  reviewButtonClicked();
}

void RatePopup::onRateFeedbackTouched() {
  SoundManager::playButtonClick();
  feedbackButtonPressed();
}

void RatePopup::reviewButtonClicked() {
  openGate(LOCK_RATE_REVIEW);
}

void RatePopup::feedbackButtonPressed() {
  openGate(LOCK_RATE_FEEDBACK);
}

// The popup's own layer and card are hidden while the gate is up, and onSwipe1 leaves them hidden
// whichever way it ends. The lock type passed in is the one onSwipe1 expects back when the gate
// was passed.
void RatePopup::openGate(LockType lockType) {
  dimLayer->setVisible(false);
  getCard()->setVisible(false);
  calcPopup = CalcPopup::createPopup(lockType, "");
  if (calcPopup == nullptr) {
    // No gate, no way through it: the offer ends as a gate that was not passed.
    onSwipe1(LOCK_NONE, "");
    return;
  }
  addChild(calcPopup);
  calcPopup->addEventListener(
      [this](LockType result, std::string payload) { onSwipe1(result, std::move(payload)); });
}

void RatePopup::onSwipe1(LockType lockType, std::string) {
  // The listener may remove and so destroy the popup: keep it until this step is over.
  RefPtr<RatePopup> keepAlive(this);
  // The gate goes before the listener is told. The pointer is null when openGate failed to create
  // one.
  if (calcPopup != nullptr) {
    calcPopup->removeFromParent();
    calcPopup = nullptr;
  }
  switch (lockType) {
    case LOCK_RATE_REVIEW:
      // The stored flags are written before the report, so a listener that asks isRated or
      // shouldShowRateButton sees the new state. The address is opened after it, which is why the
      // popup has to be kept alive through the report.
      setShouldShowRateButton(false);
      setIsRated(true);
      report(RATE_RESULT_REVIEW);
      rateGame();
      break;
    case LOCK_RATE_FEEDBACK:
      setShouldShowRateButton(false);
      setIsRated(true);
      report(RATE_RESULT_FEEDBACK);
      sendEMail();
      break;
    default:
      // LOCK_NONE, and any lock type this popup never opened the gate with: not passed.
      setShouldShowRateButton(true);
      report(RATE_RESULT_CLOSED);
      break;
  }
}

// Closing stores nothing: isRated keeps its value, so the rate button can still be offered later.
void RatePopup::onRateCloseTouched() {
  RefPtr<RatePopup> keepAlive(this);
  Analytics::firebase_logEvent("RATE_CLOSE_BUTTON_PRESSED", {});
  SoundManager::playButtonClick();
  report(RATE_RESULT_CLOSED);
}

void RatePopup::rateGame() {
  openURL(kStoreUrl);
}

std::string RatePopup::feedbackMailUrl() {
  // Spaces are the one thing encoded here. The subjects are percent-encoded already, and encoding
  // their percent signs again would garble them: "Feedback - " becomes "Feedback%20-%20", while
  // "%20" stays as it is.
  return convertToUrlString("mailto:" + getMail() + "?subject=" + getSubject() + " - " +
                            kBrandLine);
}

void RatePopup::sendEMail() {
  std::string url = feedbackMailUrl();
  log("url = %s", url.c_str());
  openURL(url);
}

std::string RatePopup::convertToUrlString(std::string text) {
  return ReplaceString(std::move(text), " ", "%20", true);
}

// --- the popup's own rules ----------------------------------------------------------------

void RatePopup::setStars(int n) {
  // n is the index of the last star to light: 2 lights three stars, -1 none.
  for (size_t i = 0; i < stars.size(); ++i) {
    setStarActive(stars[i], static_cast<int>(i) <= n);
  }
}

void RatePopup::starClicked(int i) {
  currentStarId = i;
  // Goes by the first star's tag as setStarActive left it; this method lights no star itself.
  bool firstLit = !stars.empty() && stars[0]->getTag() != 0;
  okButton->setVisible(firstLit);
}

int RatePopup::getLevelsScore() {
  // A key never written reads as 0, so counting starts without any set-up.
  return store()->getIntegerForKey("levelsScore", 0);
}

void RatePopup::incrementLevelsScore() {
  store()->setIntegerForKey("levelsScore", getLevelsScore() + 1);
}

bool RatePopup::shouldAutoPopup() {
  // A score of 3 is the first that qualifies. Once init has set the shown flag, this stays false
  // while the flag is stored.
  return !isRated() && getLevelsScore() > 2 && !popupWasShown();
}

bool RatePopup::shouldShowRateButton() {
  // Leaves out the shown flag, so the button remains available after a popup that was closed
  // without a rating.
  return !isRated() && getLevelsScore() > 2;
}

bool RatePopup::popupWasShown() {
  // Despite the key's wording the value is a yes or no; reader and writer must use the same key.
  return store()->getBoolForKey("ratePopupShowedCount", false);
}

void RatePopup::setPopupWasShown() {
  store()->setBoolForKey("ratePopupShowedCount", true);
}

bool RatePopup::isRated() {
  return store()->getBoolForKey("isRatedPopup", false);
}

void RatePopup::setIsRated(bool rated) {
  store()->setBoolForKey("isRatedPopup", rated);
}

void RatePopup::setShouldShowRateButton(bool show) {
  store()->setBoolForKey("shouldShowRateButton", show);
}

std::string RatePopup::getMail() {
  return ServerSettings::supportEmail();
}

std::string RatePopup::getSubject() {
  return subjectFor(LocalizationManager::getLanguageType());
}

std::string RatePopup::subjectFor(int languageType) {
  // The type arrives as a plain int, so both ends are checked before it indexes the table: -1 and
  // kLanguageCount give "Feedback".
  if (languageType < 0 || languageType >= kLanguageCount) return "Feedback";
  return kSubjects[languageType];
}
