/*
 * Checks a gate that asks an addition question and reports to its listener whether the guarded
 * action may go on. The tests cover the question table, the layout, the timing of each ending, the
 * sounds and the analytics calls. Most of the interactive ones follow one path: openGate() puts a
 * gate on the scene, waitForEntry() steps past its entry, a tap ends it, and further frames must
 * run before the listener adds to reports. Where exact questions matter the random draws are
 * scripted; where spread matters they are seeded. A second is 64 frames throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "grownups/CalcPopup.h"
#include "support/LogCapture.h"

namespace {

using engine::Vec2;
using engine::ui::Button;
using grownups_test::event;
using grownups_test::FirebaseCall;
using grownups_test::screen;

// Copies of what one listener call brought, so they can be read after the gate has left the scene.
struct Report {
  LockType lockType;
  std::string payload;
  uint64_t frame;
};

class CalcPopupTest : public grownups_test::PopupTest {
 protected:
  // A gate on the scene with a listener that records, optionally removing the gate as its
  // opener does.
  CalcPopup* openGate(LockType lockType, const std::string& payload = "",
                      bool removeInListener = true) {
    CalcPopup* gate = placeOnScene(CalcPopup::createPopup(lockType, payload), 99999);
    // The gate is off the scene once this has run with removeInListener set, so a test that looks
    // at the gate after its report passes false.
    gate->addEventListener([this, gate, removeInListener](LockType type, std::string text) {
      reports.push_back({type, text, framesRun()});
      if (removeInListener) gate->removeFromParent();
    });
    return gate;
  }
  // 48 frames, a little more than the 0.7 s during which the controls are off.
  void waitForEntry() { stepSeconds(0.75f); }

  // A button's name is the answer it stands for, which finds the right or a wrong one whatever
  // order was drawn. Null when no button has that text.
  Button* buttonWith(CalcPopup* gate, const std::string& text) {
    for (Button* b : gate->getAnswerButtons())
      if (b->getName() == text) return b;
    return nullptr;
  }
  // Reads the text shown on each button, apart from its name, so that a label that disagrees with
  // its button is noticed.
  std::vector<std::string> labels(CalcPopup* gate) {
    std::vector<std::string> texts;
    for (Button* b : gate->getAnswerButtons())
      texts.push_back(b->getChildByName<engine::Label*>("button-label")->getString());
    return texts;
  }
  // Frames from now until the report arrives, stepping at most `limit` seconds.
  int framesUntilReport(float limit) {
    // Only a report added after this point counts. The result is 1 for a report in the very next
    // frame, and -1 when none came; a limit of 3 allows 192 frames. Call it right after the tap,
    // since frames run before it are not counted.
    size_t before = reports.size();
    for (int frame = 1; frame <= static_cast<int>(limit * 64); ++frame) {
      stepFrames(1);
      if (reports.size() > before) return frame;
    }
    return -1;
  }
  Vec2 outsidePoint() const { return Vec2(60, 60); }
  // A point on the card away from every button.
  Vec2 cardPoint(CalcPopup* gate) const {
    engine::Sprite* card = gate->getCard();
    engine::Size size = card->getContentSize();
    return card->convertToWorldSpace(Vec2(0.1f * size.width, 0.5f * size.height));
  }

  std::vector<Report> reports;
};

TEST(GateQuestions, NineAdditionsWithHonestWrongAnswers) {
  std::vector<Question> questions = Question::gateQuestions();
  ASSERT_EQ(questions.size(), 9u);
  int smallest = 0, middle = 0, largest = 0;
  for (int n = 1; n <= 9; ++n) {
    const Question& q = questions[n - 1];
    EXPECT_EQ(q.text, "10 + " + std::to_string(n) + " = ");
    EXPECT_EQ(q.answer, std::to_string(10 + n));
    // Three different texts, so exactly one button is right.
    std::set<std::string> distinct = {q.answer, q.wrongAnswer1, q.wrongAnswer2};
    EXPECT_EQ(distinct.size(), 3u) << q.text;
    bool teenDecoy = false;
    for (const std::string& wrong : {q.wrongAnswer1, q.wrongAnswer2}) {
      ASSERT_EQ(wrong.size(), 2u) << q.text;
      int value = std::stoi(wrong);
      EXPECT_TRUE(value >= 10 && value <= 33) << q.text << wrong;
      teenDecoy |= value < 20;
    }
    EXPECT_TRUE(teenDecoy) << q.text << ": the only answer in the teens would be the sum";
    // Counts the wrong answers smaller than the sum, which gives the sum's rank among the three.
    // For 14 with 11 and 24 the count is 1, so the sum is the middle one.
    int below = (std::stoi(q.wrongAnswer1) < 10 + n) + (std::stoi(q.wrongAnswer2) < 10 + n);
    (below == 0 ? smallest : below == 1 ? middle : largest)++;
  }
  // Picking by size is no better than picking at random.
  EXPECT_EQ(smallest, 3);
  // With three of each, always choosing the smallest, middle or largest number is right for three
  // questions in nine.
  EXPECT_EQ(middle, 3);
  EXPECT_EQ(largest, 3);
}

TEST(GateQuestions, VariantsInTheSixOrders) {
  Question q("10 + 4 = ", "14", "11", "24");
  const std::vector<std::vector<std::string>> orders = {{"14", "11", "24"}, {"14", "24", "11"},
                                                        {"11", "14", "24"}, {"11", "24", "14"},
                                                        {"24", "14", "11"}, {"24", "11", "14"}};
  // Twelve draws go round the six orders twice, which shows that the remainder decides: draw 7
  // gives the order of draw 1.
  for (uint32_t draw = 0; draw < 12; ++draw) {
    engine::setArc4randomSource([draw] { return draw; });
    EXPECT_EQ(q.getVariants(), orders[draw % 6]) << draw;
  }
  // This test has no fixture, so it restores the sources itself; otherwise later draws would keep
  // returning 11.
  engine::resetRandomSources();
}

TEST_F(CalcPopupTest, ScriptedQuestionAndAnswersInEveryOrder) {
  const std::vector<std::vector<std::string>> orders = {{"15", "18", "25"}, {"15", "25", "18"},
                                                        {"18", "15", "25"}, {"18", "25", "15"},
                                                        {"25", "15", "18"}, {"25", "18", "15"}};
  for (uint32_t order = 0; order < 6; ++order) {
    // The first draw picks the question (9 + 4 -> "10 + 5 = "), the second the order.
    scriptDraws({9 + 4, 6 + order});
    CalcPopup* gate = CalcPopup::createPopup(LOCK_SHELF, "");
    scene->addChild(gate);
    // The scripted draw of 13 leaves 4 when divided by the nine questions, and index 4 holds 10 +
    // 5. The second draw, 6 + order, likewise leaves order, so both show that draws beyond the
    // range wrap.
    EXPECT_EQ(gate->getQuestionIndex(), 4);
    EXPECT_EQ(gate->getQuestionLabel()->getString(), "10 + 5 = ");
    EXPECT_EQ(gate->getAnswerSlot()->getString(), "15");
    std::vector<std::string> names;
    for (Button* b : gate->getAnswerButtons())
      names.push_back(b->getName());
    EXPECT_EQ(names, orders[order]) << order;
    EXPECT_EQ(labels(gate), orders[order]) << order;
    gate->removeFromParent();
  }
}

TEST_F(CalcPopupTest, LayoutOnTheCard) {
  CalcPopup* gate = openGate(LOCK_SHELF);
  const float W = kDesignWidth, H = kDesignHeight;
  engine::Sprite* card = gate->getCard();
  const float cw = card->getContentSize().width, ch = card->getContentSize().height;
  ASSERT_GT(cw, 0);
  EXPECT_EQ(card->getAnchorPoint(), Vec2(1, 1));
  // With the anchor at the top right, the position is that corner and not the centre. The entry
  // moves it to (W / 2 + cw / 2, H / 2 + ch / 2), which puts the centre of the upright card in the
  // middle of the screen.
  EXPECT_EQ(card->getPosition(), Vec2(W + cw / 2, H / 2 - 1.5f * ch));
  EXPECT_FLOAT_EQ(card->getRotation(), -90);
  engine::LayerColor* dim = gate->getDimLayer();
  EXPECT_EQ(dim->getOpacity(), 0);
  EXPECT_FLOAT_EQ(dim->getScale(), 2);
  EXPECT_FLOAT_EQ(dim->getContentSize().width, 1.01f * W);

  stepSeconds(0.75f);
  EXPECT_EQ(card->getPosition(), Vec2(W / 2 + cw / 2, H / 2 + ch / 2));
  EXPECT_FLOAT_EQ(card->getRotation(), 0);
  EXPECT_EQ(dim->getOpacity(), 200);
  EXPECT_EQ(gate->getCloseButton()->getPosition(), Vec2(cw, ch));
  EXPECT_EQ(gate->getTitle()->getPosition(), Vec2(cw / 2, 0.78f * ch));
  // The folder must start exactly as far from the end of the path as the expected tail is long, so
  // whatever folders come before it do not matter.
  EXPECT_EQ(gate->getTitle()->getTexture()->getPath().find("localization/English/"),
            gate->getTitle()->getTexture()->getPath().size() -
                std::string("localization/English/Parental_Title.png").size());

  // Three buttons side by side, 0.036 cw apart, with labels in the answer font.
  const auto& buttons = gate->getAnswerButtons();
  ASSERT_EQ(buttons.size(), 3u);
  const float bw = buttons[0]->getContentSize().width;
  for (int i = 0; i < 3; ++i) {
    // i - 1 is -1, 0 and 1, so the middle button sits on the centre line and the others one button
    // plus one gap away. With a card 1000 wide and buttons 200 wide the step is 236 and the
    // centres are 264, 500 and 736.
    EXPECT_NEAR(buttons[i]->getPositionX(), cw / 2 + (i - 1) * (bw + 0.036f * cw), 1e-3) << i;
    EXPECT_FLOAT_EQ(buttons[i]->getPositionY(), 0.18f * ch);
    auto* label = buttons[i]->getChildByName<engine::Label*>("button-label");
    EXPECT_FLOAT_EQ(label->getFontSize(), 0.13f * ch);
    EXPECT_EQ(label->getFontName(), "DR_Agu.ttf");
    EXPECT_EQ(label->getShadowColor(), engine::Color4B(0, 0, 0, 60));
  }

  // The question and the room for the answer are centred together; the answer is invisible.
  engine::Layer* row = gate->getQuestionRow();
  engine::Label* question = gate->getQuestionLabel();
  engine::Label* slot = gate->getAnswerSlot();
  // The slot takes up the width of the answer although it is invisible, so the room for it is
  // there before anything is chosen.
  EXPECT_FLOAT_EQ(row->getContentSize().width,
                  question->getContentSize().width + slot->getContentSize().width);
  EXPECT_EQ(row->getPosition(), Vec2(cw / 2, ch / 2));
  // The position alone would not prove this, as it also depends on the anchor; the box shows where
  // the row really lies.
  EXPECT_FLOAT_EQ(row->getBoundingBox().getMidX(), cw / 2);
  EXPECT_FLOAT_EQ(question->getFontSize(), 0.175f * ch);
  EXPECT_EQ(slot->getDisplayedOpacity(), 0);
  EXPECT_FALSE(slot->isShadowEnabled());
  EXPECT_EQ(gate->getChosenLabel(), nullptr);
}

TEST_F(CalcPopupTest, TheTitleFollowsTheDeviceLanguage) {
  store()->setStringForKey("theme-language", "Danish");  // the chooser's language plays no part
  // A code without a language of its own, here xx, falls back to English.
  const std::pair<const char*, const char*> rows[] = {
      {"de", "localization/German/Parental_Title.png"},
      {"ja", "localization/Japanese/Parental_Title.png"},
      {"xx", "localization/English/Parental_Title.png"}};
  for (const auto& [code, path] : rows) {
    testing_support::TestApplication::setLanguage(code);
    // The title is chosen while the popup is made, so the language has to be set before this call;
    // the gate needs no scene or frames.
    CalcPopup* gate = CalcPopup::createPopup(LOCK_PARENTS_PAGE, "");
    const std::string& texture = gate->getTitle()->getTexture()->getPath();
    EXPECT_EQ(texture.substr(texture.size() - std::string(path).size()), path) << code;
  }
}

TEST_F(CalcPopupTest, EntryKeepsEverythingOffForSevenTenths) {
  CalcPopup* gate = openGate(LOCK_PARENTS_PAGE);
  EXPECT_TRUE(gate->isBusy());
  ASSERT_EQ(gate->getControls().size(), 5u);  // close, outside, three answers
  for (Button* b : gate->getControls()) {
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(b->isBright());  // disabled, but never greyed
  }
  stepSeconds(0.5f);
  tap(outsidePoint());
  // A close asked for by code during the entry is ignored just like a tap.
  gate->closePopup();
  stepSeconds(0.125f);
  // 0.625 s after opening, so still inside the entry.
  tapNode(gate->getAnswerButtons()[0]);
  stepSeconds(1.5f);
  EXPECT_TRUE(reports.empty());
  // Idle again with every control on, so the early taps neither started an ending nor were kept
  // for later.
  EXPECT_FALSE(gate->isBusy());
  for (Button* b : gate->getControls())
    EXPECT_TRUE(b->isEnabled());
}

TEST_F(CalcPopupTest, EachEndingReportsAfterItsDelay) {
  struct Row {
    const char* how;
    float seconds;
    bool passes;
  };
  // The delay runs from the tap to the report. A right answer takes longest, and closing by the
  // button or by a tap outside takes the same half second.
  const Row rows[] = {{"right", 1.6f, true},
                      {"wrong", 1.4f, false},
                      {"close", 0.5f, false},
                      {"outside", 0.5f, false}};
  for (const Row& row : rows) {
    reports.clear();
    CalcPopup* gate = openGate(LOCK_CHANGE_LANGUAGE, "payload");
    waitForEntry();
    std::string how = row.how;
    if (how == "right") {
      tapNode(buttonWith(gate, gate->getQuestion().answer));
    } else if (how == "wrong") {
      tapNode(buttonWith(gate, gate->getQuestion().wrongAnswer2));
    } else if (how == "close") {
      tapNode(gate->getCloseButton());
    } else {
      tap(outsidePoint());
    }
    // A delay ends in the first frame at or past it: 1.6 s is 102.4 frames and so 103, 1.4 s is
    // 89.6 and so 90, and 0.5 s is exactly 32.
    EXPECT_EQ(framesUntilReport(3), static_cast<int>(std::ceil(row.seconds * 64))) << how;
    ASSERT_EQ(reports.size(), 1u) << how;
    // Only a right answer hands back the guarded lock type; the payload comes back with every
    // ending, so a listener must look at the type to tell them apart.
    EXPECT_EQ(reports[0].lockType, row.passes ? LOCK_CHANGE_LANGUAGE : LOCK_NONE) << how;
    EXPECT_EQ(reports[0].payload, "payload") << how;
    stepSeconds(2);
    EXPECT_EQ(reports.size(), 1u) << how;
  }
}

TEST_F(CalcPopupTest, FeedbackSoundsAndTheRisingAnswer) {
  // The gate must stay on the scene, because its labels are read after the tap.
  CalcPopup* gate = openGate(LOCK_SHELF, "", false);
  waitForEntry();
  clearRecords();
  std::string answer = gate->getQuestion().answer;
  tapNode(buttonWith(gate, answer));
  EXPECT_EQ(sounds, std::vector<std::string>{"click.mp3"});
  engine::Label* chosen = gate->getChosenLabel();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->getString(), answer);
  // The chosen answer is a child of the invisible slot and fades in there, so it appears in the
  // room already kept for it next to the question.
  EXPECT_EQ(chosen->getParent(), gate->getAnswerSlot());
  EXPECT_EQ(chosen->getOpacity(), 0);
  for (Button* b : gate->getControls())
    EXPECT_FALSE(b->isEnabled());
  stepSeconds(0.5f);
  EXPECT_EQ(chosen->getOpacity(), 255);
  EXPECT_FLOAT_EQ(chosen->getPositionY(), gate->getAnswerSlot()->getContentSize().height / 2);
  EXPECT_EQ(chosen->getDisplayedOpacity(), 255);  // visible although its slot is not
  stepSeconds(0.25f);
  EXPECT_EQ(sounds, (std::vector<std::string>{"click.mp3", "parental-right.mp3"}));

  // The first gate is still on the scene. Its report falls due 1.6 s after its tap, while this
  // second gate is being answered, and the exact list of sounds below shows that it plays nothing
  // more.
  CalcPopup* second = openGate(LOCK_SHELF, "", false);
  waitForEntry();
  clearRecords();
  tapNode(buttonWith(second, second->getQuestion().wrongAnswer1));
  stepSeconds(0.5f);
  EXPECT_EQ(sounds, (std::vector<std::string>{"click.mp3", "parental-wrong.mp3"}));
}

TEST_F(CalcPopupTest, OnlyTheFirstAnswerCounts) {
  CalcPopup* gate = openGate(LOCK_SHELF);
  waitForEntry();
  Button* wrong = buttonWith(gate, gate->getQuestion().wrongAnswer1);
  Button* right = buttonWith(gate, gate->getQuestion().answer);
  tapNode(wrong);
  tapNode(wrong);
  tapNode(right);
  tap(outsidePoint());
  tapNode(gate->getCloseButton());
  stepSeconds(3);
  // Three seconds are longer than the slowest ending, so a second report from any of the later
  // taps would have arrived by now.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].lockType, LOCK_NONE);
  // The guard of a button: a second tap within 0.3 s is ignored even if the button were on.
  CalcPopup* other = openGate(LOCK_SHELF, "", false);
  waitForEntry();
  Button* b = other->getAnswerButtons()[0];
  tapNode(b);
  EXPECT_EQ(b->getNumberOfRunningActions(), 1u);
  // Switched on by hand so that only the guard, not the disabled state, can stop the next tap. No
  // frames are stepped on purpose in between, which keeps it within the 0.3 s.
  b->setEnabled(true);
  clearRecords();
  tapNode(b);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(CalcPopupTest, TouchesOnTheCardNeverCountAsOutside) {
  CalcPopup* gate = openGate(LOCK_SHELF);
  waitForEntry();
  tap(cardPoint(gate));
  tap(centreOf(gate->getQuestionRow()));
  tap(centreOf(gate->getTitle()));
  // Twice the half second an outside tap needs to report, so a touch wrongly taken for one would
  // show.
  stepSeconds(1);
  EXPECT_TRUE(reports.empty());
  for (Button* b : gate->getControls())
    EXPECT_TRUE(b->isEnabled());
}

TEST_F(CalcPopupTest, AnalyticsOnlyForTheNamedLockTypes) {
  struct Row {
    LockType lockType;
    const char* screen;
    const char* answer;
    const char* close;
  };
  // Names are compared letter for letter and cannot be derived from one another: the language
  // gate's screen is GATE_CHANGE_LANGUAGE, but its events begin with GATE_LANGUAGE. A row of nulls
  // stands for a lock type that logs nothing.
  const Row rows[] = {
      {LOCK_RATING, "GATE_RATING", "GATE_RATING_CHOOSE_BUTTON_PRESSED",
       "GATE_RATING_CLOSE_BUTTON_PRESSED"},
      {LOCK_PARENTS_PAGE, "GATE_PARENTS_PANGE", "GATE_PARENTS_PAGE_CHOOSE_BUTTON_PRESSED",
       "GATE_PARENTS_PAGE_CLOSE_BUTTON_PRESSED"},
      {LOCK_SHELF, "GATE_SHELF", "GATE_SHELF_CHOOSE_BUTTON_PRESSED",
       "GATE_SHELF_CLOSE_BUTTON_PRESSED"},
      {LOCK_CHANGE_LANGUAGE, "GATE_CHANGE_LANGUAGE", "GATE_LANGUAGE_CHOOSE_BUTTON_PRESSED",
       "GATE_LANGUAGE_CLOSE_BUTTON_PRESSED"},
      {LOCK_RATE_REVIEW, nullptr, nullptr, nullptr},
      {LOCK_RATE_FEEDBACK, nullptr, nullptr, nullptr},
  };
  for (const Row& row : rows) {
    // For a row without a screen name the expected list is empty, whatever calls are passed in.
    auto expect = [&](std::vector<FirebaseCall> named) {
      EXPECT_EQ(firebase(), row.screen ? named : std::vector<FirebaseCall>{}) << row.lockType;
    };
    // Right, wrong, close, outside.
    for (int ending = 0; ending < 4; ++ending) {
      // Cleared before the gate is made, so that the call naming its screen stays in the log.
      clearRecords();
      CalcPopup* gate = openGate(row.lockType);
      waitForEntry();
      if (ending == 0) tapNode(buttonWith(gate, gate->getQuestion().answer));
      if (ending == 1) tapNode(buttonWith(gate, gate->getQuestion().wrongAnswer2));
      if (ending == 2) tapNode(gate->getCloseButton());
      if (ending == 3) tap(outsidePoint());
      stepSeconds(2);
      ASSERT_EQ(reports.size(), 1u);
      reports.clear();
      // A std::string must not be built from a null pointer, and the rows without analytics hold
      // nulls.
      std::string s = row.screen ? row.screen : "";
      if (ending == 0) expect({screen(s), event(row.answer ? row.answer : "", "correct&true")});
      if (ending == 1) expect({screen(s), event(row.answer ? row.answer : "", "correct&false")});
      // The close event names the guarded lock type, before it turns into LOCK_NONE.
      if (ending == 2) expect({screen(s), event(row.close ? row.close : "")});
      // Leaving by a tap outside logs no event of its own, unlike the close button.
      if (ending == 3) expect({screen(s)});
    }
  }
}

TEST_F(CalcPopupTest, EveryPresentationDrawsAfresh) {
  engine::seedRandomSources(7);
  std::set<int> questions;
  std::set<std::vector<std::string>> orders;
  int repeats = 0, previous = -1;
  for (int i = 0; i < 200; ++i) {
    CalcPopup* gate = CalcPopup::createPopup(LOCK_SHELF, "");
    questions.insert(gate->getQuestionIndex());
    // previous starts at -1, which no index equals, so the first gate is never taken for a repeat.
    // About one draw in nine should repeat, some 22 in 200.
    repeats += gate->getQuestionIndex() == previous;
    previous = gate->getQuestionIndex();
    std::vector<std::string> names;
    const Question& q = gate->getQuestion();
    for (Button* b : gate->getAnswerButtons()) {
      // Writes an order by role instead of by number, so orders of different questions can be
      // compared. For 14 with the wrong answers 11 and 24, the buttons 24, 14, 11 become 2, a, 1.
      names.push_back(b->getName() == q.answer ? "a" : b->getName() == q.wrongAnswer1 ? "1" : "2");
    }
    orders.insert(names);
  }
  EXPECT_EQ(questions.size(), 9u);
  EXPECT_EQ(orders.size(), 6u);
  EXPECT_GT(repeats, 0);  // the same question may come twice in a row
}

TEST_F(CalcPopupTest, ChangeQuestionKeepsTheGateOpen) {
  CalcPopup* gate = openGate(LOCK_SHELF);
  waitForEntry();
  int before = gate->getQuestionIndex();
  gate->changeQuestion();
  // Unlike a fresh gate, which may draw the same question twice in a row, a change must bring
  // another one.
  EXPECT_NE(gate->getQuestionIndex(), before);
  // Gives the change time to finish: by then the new question is fully opaque and the controls are
  // on.
  stepSeconds(0.5f);
  const Question& q = gate->getQuestion();
  EXPECT_EQ(gate->getQuestionLabel()->getString(), q.text);
  EXPECT_EQ(gate->getQuestionLabel()->getOpacity(), 255);
  std::set<std::string> names;
  for (Button* b : gate->getAnswerButtons())
    names.insert(b->getName());
  EXPECT_EQ(names, (std::set<std::string>{q.answer, q.wrongAnswer1, q.wrongAnswer2}));
  for (Button* b : gate->getAnswerButtons()) {
    EXPECT_EQ(b->getChildByName<engine::Label*>("button-label")->getString(), b->getName());
  }
  for (Button* b : gate->getControls())
    EXPECT_TRUE(b->isEnabled());
  // The new answer has to pass the gate under its original lock type, so the change replaces the
  // question but not what is guarded.
  tapNode(buttonWith(gate, q.answer));
  stepSeconds(2);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].lockType, LOCK_SHELF);
}

TEST_F(CalcPopupTest, WithoutAListenerTheGateReportsNothing) {
  CalcPopup* gate = CalcPopup::createPopup(LOCK_SHELF, "");
  scene->addChild(gate);
  waitForEntry();
  tapNode(gate->getCloseButton());
  stepSeconds(1);
  // The gate is still there to be asked, with its controls off: taking it off the scene is left to
  // the listener.
  EXPECT_FALSE(gate->getOutsideButton()->isEnabled());
}

// Ten thousand random touches, with a fresh gate whenever one has reported. Passing takes the
// right one of three answers: random touches pass about one answered gate in three, and a gate
// never passes without a touch that began and ended on one of its answer buttons.
TEST_F(CalcPopupTest, RandomTouchStormPassesNoMoreThanChance) {
  engine::seedRandomSources(2027);
  // The touches have a generator of their own, so the questions and orders drawn by the engine do
  // not shift them.
  std::mt19937 touches(99);
  std::uniform_real_distribution<float> unit(0, 1);
  std::uniform_real_distribution<float> jitter(-20, 20);
  std::uniform_int_distribution<int> frames(0, 12);

  int gates = 0, answered = 0, passed = 0;
  CalcPopup* gate = nullptr;
  bool answerTouched = false;
  auto open = [&] {
    gate = openGate(LOCK_SHELF);
    answerTouched = false;
    ++gates;
  };
  open();
  // Four touches in five land on the card, where the answers are; the rest anywhere.
  const float W = kDesignWidth, H = kDesignHeight;
  engine::Size card = gate->getCard()->getContentSize();
  // Worked out from the size, since the card of a gate just opened still waits off to the side;
  // this is where it comes to rest.
  engine::Rect cardRect((W - card.width) / 2, (H - card.height) / 2, card.width, card.height);
  for (int i = 0; i < 10000; ++i) {
    Vec2 down = unit(touches) < 0.8f ? Vec2(cardRect.getMinX() + unit(touches) * card.width,
                                            cardRect.getMinY() + unit(touches) * card.height)
                                     : Vec2(unit(touches) * W, unit(touches) * H);
    // Half the touches lift where they went down, the others after a short slide.
    Vec2 up = (i % 2 == 0) ? down : down + Vec2(jitter(touches), jitter(touches));
    // Judged before the touch is sent, because an accepted answer switches the buttons off. Both
    // ends must lie on the same enabled button.
    bool onAnswer = false;
    for (Button* b : gate->getAnswerButtons()) {
      onAnswer |= b->isEnabled() && b->hitTest(down) && b->hitTest(up);
    }
    touchBegan(1, down);
    stepFrames(frames(touches));
    touchEnded(1, up);
    // onAnswer has to be tested first. When an ending was already under way, its report may have
    // removed the gate during the steps above, but then the buttons were off and onAnswer is
    // false. answerTouched keeps each gate to one count.
    if (onAnswer && gate->getChosenLabel() != nullptr && !answerTouched) {
      answerTouched = true;
      ++answered;
    }
    stepFrames(frames(touches));
    if (!reports.empty()) {
      if (reports.back().lockType == LOCK_SHELF) {
        ++passed;
        EXPECT_TRUE(answerTouched) << "gate " << gates << " passed without an answer";
      }
      reports.clear();
      open();
    }
  }
  // Enough answers for the bound below to mean something.
  ASSERT_GT(answered, 200);
  // One in three, with four standard deviations of room for the seeded draws.
  double expected = answered / 3.0;
  // The standard deviation of a count of successes with chance 1/3. For 450 answered gates 150
  // passes are expected, sigma is 10, and up to 190 are accepted.
  double sigma = std::sqrt(answered * (1.0 / 3) * (2.0 / 3));
  EXPECT_LE(passed, expected + 4 * sigma) << passed << " of " << answered;
  // Shows that the storm does reach right answers; a gate that never passed would meet the upper
  // bound too.
  EXPECT_GT(passed, 0);
  RecordProperty("gates", gates);
  RecordProperty("answered", answered);
  RecordProperty("passed", passed);
}

}  // namespace
