#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "grownups/LockType.h"
#include "grownups/PopupLayer.h"
#include "grownups/Question.h"

namespace engine {
class Label;
class LayerColor;
class Sprite;
}  // namespace engine

// The parental gate: one addition question, three answer buttons, one attempt. A right answer
// passes it; a wrong answer, the close button or a tap outside the card fail it. Either way the
// card swings out and the one listener hears (the guarded lock type or LOCK_NONE, the payload).
// The gate never removes itself: its opener does that in the listener.
class CalcPopup : public PopupLayer {
 public:
  using Listener = std::function<void(LockType, std::string)>;

  // The gate guarding `lockType`, with its screen name sent; its entry animation runs once the
  // opener has added it. Null when it cannot be built.
  static CalcPopup* createPopup(LockType lockType, std::string payload);
  static CalcPopup* create();

  CalcPopup();
  bool init() override;

  // Replaces the listener. Without one the gate reports to nobody.
  virtual void addEventListener(const Listener& listener);

  void closePopup();
  void buttonPressed(std::string chosen);
  static void sendScreenStat(LockType lockType);
  void sendAnswerStat(bool correct);
  void sendCloseStat();
  // A new question and order of answers, without closing the gate.
  void changeQuestion();
  void checkAnswer(float) {}

  // Read-outs for the screens and tests.
  LockType getLockType() const { return lockType; }
  const Question& getQuestion() const { return question; }
  int getQuestionIndex() const { return questionIndex; }
  const std::vector<Question>& getQuestions() const { return questions; }
  const std::vector<engine::ui::Button*>& getAnswerButtons() const { return answerButtons; }
  const std::vector<engine::ui::Button*>& getControls() const { return controls; }
  engine::ui::Button* getCloseButton() const { return closeButton; }
  engine::ui::Button* getOutsideButton() const { return outsideButton; }
  engine::Sprite* getCard() const { return card; }
  engine::Sprite* getTitle() const { return title; }
  engine::LayerColor* getDimLayer() const { return dimLayer; }
  engine::Label* getQuestionLabel() const { return questionLabel; }
  engine::Label* getAnswerSlot() const { return answerSlot; }
  engine::Label* getChosenLabel() const { return chosenLabel; }
  engine::Layer* getQuestionRow() const { return questionRow; }
  bool isBusy() const { return busy; }

  static constexpr const char* kFont = "DR_Agu.ttf";

 private:
  // The steps of init(), in their order; the card's size is measured as it is added.
  void fadeInDimLayer();
  engine::Size addCard();
  void addCloseButton(const engine::Size& cardSize);
  void addTitle(const engine::Size& cardSize);
  void addTouchAreas(const engine::Size& cardSize);
  void pickQuestion();
  void addAnswerButtons(const engine::Size& cardSize);
  void addQuestionRow(const engine::Size& cardSize);

  void onGateAnswerTouched(engine::ui::Button* button);
  void onGateCloseTouched();
  void onGateOutsideTouched();
  void enableGateControls();
  void playRightAnswerSound();
  void playWrongAnswerSound();
  void failGate();
  void reportGateResult();
  // One answer button of the set-up, i = 0..2 from the left.
  engine::ui::Button* addAnswerButton(int i, const std::string& text, float gap);
  engine::Label* createAnswerLabel(const std::string& text, float fontSize) const;
  // Sizes the question row to the label and the slot, and places both in it.
  void layoutQuestionRow();

  LockType lockType = LOCK_NONE;
  std::string payload;
  Question question;
  engine::Sprite* card = nullptr;
  engine::Vec2 cardRestPosition;
  engine::Vec2 cardOutPosition;
  engine::ui::Button* closeButton = nullptr;
  engine::Sprite* title = nullptr;
  engine::LayerColor* dimLayer = nullptr;
  engine::Label* answerSlot = nullptr;
  engine::Label* questionLabel = nullptr;
  engine::Label* chosenLabel = nullptr;
  engine::Layer* questionRow = nullptr;
  float answerFontSize = 0;
  float questionFontSize = 1.0f;
  engine::Size answerButtonSize;
  Listener listener;
  int questionIndex = -1;
  std::vector<engine::ui::Button*> answerButtons;
  std::string rightSound;
  std::string wrongSound;
  std::string buttonLabelName;
  std::vector<Question> questions;
  engine::ui::Button* outsideButton = nullptr;
  bool busy = false;
};
