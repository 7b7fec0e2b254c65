/*
 * Shows a question on a card that swings in over a dimmed page and reports whether the chosen
 * answer was right. init() builds the card and its children and keeps input off until the swing
 * ends. A chosen answer, the close button and a tap outside the card all lead through closePopup()
 * to reportGateResult(), which hands the listener the original lock type after a right answer and
 * LOCK_NONE otherwise. Since lockType carries the outcome and also selects the analytics names,
 * events have to be sent before it is overwritten.
 */
#include "grownups/CalcPopup.h"

#include <map>

#include "app/Analytics.h"
#include "app/LocalizationManager.h"
#include "app/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::Widget;

namespace {

const Color4B kShadowColor(0, 0, 0, 60);
const Size kShadowOffset(2, -2);

struct GateNames {
  const char* screen;
  const char* answer;
  const char* close;
};

// The analytics names of the lock types that have them; the gate of the rating popup has none.
const GateNames* namesFor(LockType lockType) {
  // Built once and never changed, so the pointers returned into it stay valid for the whole run.
  static const std::map<LockType, GateNames> kNames = {
      {LOCK_RATING,
       {"GATE_RATING", "GATE_RATING_CHOOSE_BUTTON_PRESSED", "GATE_RATING_CLOSE_BUTTON_PRESSED"}},
      {LOCK_PARENTS_PAGE,
       {"GATE_PARENTS_PANGE", "GATE_PARENTS_PAGE_CHOOSE_BUTTON_PRESSED",
        "GATE_PARENTS_PAGE_CLOSE_BUTTON_PRESSED"}},
      {LOCK_SHELF,
       {"GATE_SHELF", "GATE_SHELF_CHOOSE_BUTTON_PRESSED", "GATE_SHELF_CLOSE_BUTTON_PRESSED"}},
      {LOCK_CHANGE_LANGUAGE,
       {"GATE_CHANGE_LANGUAGE", "GATE_LANGUAGE_CHOOSE_BUTTON_PRESSED",
        "GATE_LANGUAGE_CLOSE_BUTTON_PRESSED"}},
  };
  auto found = kNames.find(lockType);
  return found == kNames.end() ? nullptr : &found->second;
}

// Counts i from 0 while the files count from 1: i = 0 pressed gives
// "parental-gate/button1-pressed.png".
std::string answerButtonImage(int i, bool pressed) {
  return "parental-gate/button" + std::to_string(i + 1) + (pressed ? "-pressed.png" : ".png");
}

}  // namespace

CalcPopup* CalcPopup::createPopup(LockType lockType_, std::string payload_) {
  CalcPopup* popup = create();
  if (popup == nullptr) return nullptr;
  // Set only after create(), so the code that builds the popup cannot rely on lockType or payload;
  // the screen name is sent from here for the same reason.
  popup->lockType = lockType_;
  popup->payload = std::move(payload_);
  sendScreenStat(lockType_);
  return popup;
}

CalcPopup* CalcPopup::create() {
  return createAutoreleased<CalcPopup>();
}

CalcPopup::CalcPopup()
    : rightSound("parental-right.mp3"),
      wrongSound("parental-wrong.mp3"),
      buttonLabelName("button-label"),
      questions(Question::gateQuestions()) {}

bool CalcPopup::init() {
  if (!Layer::init()) return false;
  busy = true;
  fadeInDimLayer();
  const Size cardSize = addCard();
  addCloseButton(cardSize);
  addTitle(cardSize);
  addTouchAreas(cardSize);
  pickQuestion();
  addAnswerButtons(cardSize);
  addQuestionRow(cardSize);

  // Comes after the buttons are built and registered in controls. The 0.7 s wait equals the card's
  // swing, and until it ends busy makes closePopup() refuse.
  setAllControlsEnabled(false);
  runAction(Sequence::create(DelayTime::create(0.7f),
                             CallFunc::create([this] { enableGateControls(); })));
  return true;
}

void CalcPopup::fadeInDimLayer() {
  dimLayer = addDimLayer(0);
  dimLayer->setScale(2);
  dimLayer->runAction(FadeTo::create(0.5f, 200));
}

// The card swings in from the lower right; its size is measured before it turns.
Size CalcPopup::addCard() {
  Size visible = Director::getInstance()->getVisibleSize();
  float W = visible.width, H = visible.height;
  card = Sprite::createOrEmpty("parental-gate/bg.png");
  card->setAnchorPoint(Vec2(1, 1));
  Size cardSize = card->getBoundingBox().size;
  float cw = cardSize.width, ch = cardSize.height;
  // The anchor is the card's top right corner, so half the card's size is added to the screen's
  // centre: on a 960 by 640 screen a 600 by 400 card rests with that corner at (780, 520). The out
  // position is then (1260, -280), beyond the right and bottom edges. closePopup() sends the card
  // back there.
  cardRestPosition = Vec2(W / 2 + cw / 2, H / 2 + ch / 2);
  cardOutPosition = Vec2(W + cw / 2, H / 2 - 1.5f * ch);
  card->setPosition(cardOutPosition);
  card->setRotation(-90);
  card->runAction(Spawn::create(EaseBackOut::create(MoveTo::create(0.7f, cardRestPosition)),
                                EaseSineOut::create(RotateTo::create(0.7f, 0))));
  addChild(card, 0);
  return cardSize;
}

void CalcPopup::addCloseButton(const Size& cardSize) {
  closeButton = Button::create("parental-gate/close-button.png");
  closeButton->setPosition(cardSize.width, cardSize.height);
  onButtonTouchEnded(closeButton, [this] { onGateCloseTouched(); });
  card->addChild(closeButton, 10);
  controls.push_back(closeButton);
}

void CalcPopup::addTitle(const Size& cardSize) {
  title =
      Sprite::createOrEmpty(LocalizationManager::getLocalizablePathForImage("Parental_Title.png"));
  title->setPosition(cardSize.width / 2, 0.78f * cardSize.height);
  card->addChild(title, 10);
}

// The tap outside the card, and the shield that keeps touches on the card from counting as one.
void CalcPopup::addTouchAreas(const Size& cardSize) {
  outsideButton = addOutsideButton([this] { onGateOutsideTouched(); });
  Button* cardShield = createTransparentButton(cardSize);
  cardShield->setPosition(cardSize.width / 2, cardSize.height / 2);
  // The order -100 puts the shield beneath the card's other children, which sit at 0 and 10, so it
  // does not cover the buttons.
  card->addChild(cardShield, -100);
}

void CalcPopup::pickQuestion() {
  // The question list must not be empty, as its size is the divisor. The index is kept so that
  // changeQuestion() can avoid drawing the same question again.
  questionIndex = static_cast<int>(engine::arc4random() % questions.size());
  question = questions[questionIndex];
}

void CalcPopup::addAnswerButtons(const Size& cardSize) {
  answerFontSize = 0.13f * cardSize.height;
  answerButtonSize = Sprite::createOrEmpty(answerButtonImage(0, false))->getContentSize();
  float gap = 0.036f * cardSize.width;
  std::vector<std::string> variants = question.getVariants();
  // Each question must offer at least three variants.
  for (int i = 0; i < 3; ++i) {
    answerButtons.push_back(addAnswerButton(i, variants[i], gap));
  }
}

// The question and the slot its answer flies into, side by side in the card's middle.
void CalcPopup::addQuestionRow(const Size& cardSize) {
  questionFontSize = 0.175f * cardSize.height;
  questionLabel = Label::createWithTTF(question.text, kFont, questionFontSize);
  questionLabel->enableShadow(kShadowColor, kShadowOffset, 0);
  answerSlot = Label::createWithTTF(question.answer, kFont, questionFontSize);
  // The slot holds the right answer but stays invisible: its text only reserves the width that the
  // chosen answer will fill.
  answerSlot->setOpacity(0);
  questionRow = Layer::create();
  questionRow->setIgnoreAnchorPointForPosition(false);
  questionRow->setAnchorPoint(Vec2(0.5f, 0.5f));
  questionRow->setPosition(cardSize.width / 2, cardSize.height / 2);
  questionRow->addChild(questionLabel);
  questionRow->addChild(answerSlot);
  layoutQuestionRow();
  card->addChild(questionRow, 0);
}

Button* CalcPopup::addAnswerButton(int i, const std::string& text, float gap) {
  const float bw = answerButtonSize.width, bh = answerButtonSize.height;
  Size cardSize = card->getContentSize();
  Button* button = Button::create(answerButtonImage(i, false), answerButtonImage(i, true));
  // The middle button (i = 1) is centred and the others sit one button and one gap to either side:
  // with a card 600 wide, buttons 150 wide and a gap of 21.6 the centres are 128.4, 300 and 471.6.
  button->setPosition(cardSize.width / 2 + (i - 1) * (bw + gap), 0.18f * cardSize.height);
  // The button's name is its answer text, and onGateAnswerTouched() passes that name on as the
  // choice, so name and label must change together.
  card->addChild(button, 10, text);
  onButtonTouchEnded(button, [this, button] { onGateAnswerTouched(button); });
  Label* label = createAnswerLabel(text, answerFontSize);
  label->setPosition(bw / 2, bh / 2);
  button->addChild(label, 100, buttonLabelName);
  controls.push_back(button);
  return button;
}

Label* CalcPopup::createAnswerLabel(const std::string& text, float fontSize) const {
  Label* label = Label::createWithTTF(text, kFont, fontSize);
  label->setTextColor(Color4B::WHITE);
  label->enableShadow(kShadowColor, kShadowOffset, 0);
  return label;
}

// Has to run again whenever either text changes, because the row is as wide as both together. A
// question 200 wide and a slot 50 wide give a row of 250, with centres at 100 and 225.
void CalcPopup::layoutQuestionRow() {
  Size labelSize = questionLabel->getContentSize();
  Size slotSize = answerSlot->getContentSize();
  Size rowSize(slotSize.width + labelSize.width, slotSize.height);
  questionRow->setContentSize(rowSize);
  questionLabel->setPosition(labelSize.width / 2, rowSize.height / 2);
  answerSlot->setPosition(rowSize.width - slotSize.width / 2, rowSize.height / 2);
}

// Holds one listener; a second call replaces the first.
void CalcPopup::addEventListener(const Listener& listener_) {
  listener = listener_;
}

void CalcPopup::enableGateControls() {
  setAllControlsEnabled(true);
  busy = false;
}

void CalcPopup::onGateAnswerTouched(Button* button) {
  // A button still running its 0.3 s guard ignores a repeated tap.
  if (button->getNumberOfRunningActions() > 0) return;
  SoundManager::playButtonClick();
  button->runAction(DelayTime::create(0.3f));
  buttonPressed(button->getName());
}

void CalcPopup::buttonPressed(std::string chosen) {
  Size slotSize = answerSlot->getContentSize();
  chosenLabel = createAnswerLabel(chosen, questionFontSize);
  // The height terms cancel to 0, so the label starts on the slot's lower edge; the move by half
  // the slot's height then brings it to the centre.
  chosenLabel->setPosition(slotSize.width / 2, slotSize.height / 2 - slotSize.height / 2);
  chosenLabel->setOpacity(0);
  answerSlot->addChild(chosenLabel, 10);
  chosenLabel->runAction(
      Spawn::create(FadeIn::create(0.3f),
                    EaseSineOut::create(MoveBy::create(0.4f, Vec2(0, slotSize.height / 2)))));

  bool correct = chosen == question.answer;
  // Sent while lockType still names the gate; failGate() clears it later.
  sendAnswerStat(correct);
  setAllControlsEnabled(false);

  if (correct) {
    outsideButton->setEnabled(false);
    // The 0.7 s wait outlasts the label's 0.4 s rise. With the two 0.2 s halves of the pulse, the
    // popup starts closing 1.1 s after the tap, with lockType untouched.
    answerSlot->runAction(Sequence::create(DelayTime::create(0.7f),
                                           CallFunc::create([this] { playRightAnswerSound(); }),
                                           EaseSineIn::create(ScaleTo::create(0.2f, 1.1f)),
                                           EaseSineOut::create(ScaleTo::create(0.2f, 1.0f)),
                                           CallFunc::create([this] { closePopup(); })));
  } else {
    // The three moves add up to zero, so the label ends where it began: for a slot 70 high it goes
    // 3.5 right, 7 left and 3.5 right. The 0.4 s wait lets the rise finish first, since both
    // actions move the same label.
    float shake = slotSize.height;
    chosenLabel->runAction(Sequence::create(
        DelayTime::create(0.4f), CallFunc::create([this] { playWrongAnswerSound(); }),
        MoveBy::create(0.1f, Vec2(0.05f * shake, 0)), MoveBy::create(0.2f, Vec2(-0.1f * shake, 0)),
        MoveBy::create(0.2f, Vec2(0.05f * shake, 0)), CallFunc::create([this] { failGate(); })));
  }
}

void CalcPopup::playRightAnswerSound() {
  SoundManager::playEffect(rightSound, 1.0f, false);
}

void CalcPopup::playWrongAnswerSound() {
  SoundManager::playEffect(wrongSound, 1.0f, false);
}

void CalcPopup::failGate() {
  lockType = LOCK_NONE;
  closePopup();
}

void CalcPopup::onGateCloseTouched() {
  // Must precede the change of lockType, as LOCK_NONE has no analytics names and the event would
  // be dropped.
  sendCloseStat();
  outsideButton->setEnabled(false);
  SoundManager::playButtonClick();
  lockType = LOCK_NONE;
  closePopup();
}

void CalcPopup::onGateOutsideTouched() {
  // Tested before anything changes: closePopup() would refuse anyway, but lockType would already
  // be LOCK_NONE and a later right answer would be reported as a failure.
  if (busy) return;
  lockType = LOCK_NONE;
  outsideButton->setEnabled(false);
  closePopup();
}

void CalcPopup::closePopup() {
  log("CalcPopup::closePopup()");
  if (busy) return;
  setAllControlsEnabled(false);
  dimLayer->runAction(FadeOut::create(0.5f));
  card->runAction(Spawn::create(EaseBackIn::create(MoveTo::create(0.5f, cardOutPosition)),
                                EaseSineIn::create(RotateTo::create(0.5f, -90))));
  // The report waits the same 0.5 s as the fade and the card's exit, so the listener runs once
  // both animations are over.
  runAction(
      Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { reportGateResult(); })));
}

void CalcPopup::reportGateResult() {
  outsideButton->setEnabled(false);
  if (!listener) return;
  // The opener removes the gate in the listener: keep it alive until the call returns.
  RefPtr<CalcPopup> keepAlive(this);
  // Calling a local copy lets the listener register another one without replacing the function
  // that is still running.
  Listener report = listener;
  report(lockType, std::string(payload));
}

void CalcPopup::sendScreenStat(LockType lockType_) {
  if (const GateNames* names = namesFor(lockType_))
    Analytics::firebase_setScreenName(names->screen);
}

void CalcPopup::sendAnswerStat(bool correct) {
  if (const GateNames* names = namesFor(lockType)) {
    Analytics::firebase_logEvent(names->answer, {{"correct", correct ? "true" : "false"}});
  }
}

void CalcPopup::sendCloseStat() {
  if (const GateNames* names = namesFor(lockType)) Analytics::firebase_logEvent(names->close, {});
}

void CalcPopup::changeQuestion() {
  int next = questionIndex;
  // Draws until the index differs from the current one, so the list needs at least two questions
  // for the loop to end.
  while (next == questionIndex) {
    next = static_cast<int>(engine::arc4random() % questions.size());
  }
  questionIndex = next;
  question = questions[questionIndex];
  setAllControlsEnabled(false);

  // The old question and chosen answer fade out and go.
  questionLabel->runAction(Sequence::create(FadeOut::create(0.3f), RemoveSelf::create()));
  if (chosenLabel != nullptr) {
    chosenLabel->runAction(Sequence::create(FadeOut::create(0.3f), RemoveSelf::create()));
    // The label removes itself after its fade, so the pointer is dropped now and a second change
    // of question will not touch it.
    chosenLabel = nullptr;
  }

  // The new one fades in while it drops into its place.
  questionLabel = Label::createWithTTF(question.text, kFont, questionFontSize);
  questionLabel->enableShadow(kShadowColor, kShadowOffset, 0);
  answerSlot->setString(question.answer);
  questionRow->addChild(questionLabel);
  // Runs after the slot has its new text and before the label is raised, because the drop below
  // has to end at the position computed here.
  layoutQuestionRow();
  float drop = questionLabel->getContentSize().height / 2;
  questionLabel->setPositionY(questionLabel->getPositionY() + drop);
  questionLabel->setOpacity(0);
  questionLabel->runAction(Spawn::create(
      FadeIn::create(0.3f), EaseSineOut::create(MoveBy::create(0.4f, Vec2(0, -drop)))));

  // Each button takes its new answer, a tenth of a second after its left neighbour.
  std::vector<std::string> variants = question.getVariants();
  for (size_t i = 0; i < answerButtons.size(); ++i) {
    Button* button = answerButtons[i];
    button->setName(variants[i]);
    if (Node* old = button->getChildByName(buttonLabelName)) {
      // The old label stays a child while it fades; without its name, a lookup by buttonLabelName
      // finds the new label instead.
      old->setName("");
      old->runAction(Sequence::create(FadeOut::create(0.2f), RemoveSelf::create()));
    }
    Label* label = createAnswerLabel(variants[i], answerFontSize);
    label->setPosition(answerButtonSize.width / 2, answerButtonSize.height / 2);
    label->setOpacity(0);
    button->addChild(label, 100, buttonLabelName);
    label->runAction(
        Sequence::create(DelayTime::create(0.1f * static_cast<float>(i)), FadeIn::create(0.2f)));
  }
  // The last of three labels starts at 0.2 s and is fully shown at 0.4 s, when the question has
  // also landed, so the controls return just after both.
  runAction(Sequence::create(DelayTime::create(0.5f),
                             CallFunc::create([this] { setAllControlsEnabled(true); })));
}
