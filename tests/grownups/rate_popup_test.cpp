/*
 * Plays the rating popup through from stars to OK, offer, parental gate and the final report, and
 * checks the steps on the way. openRate() places a popup whose listener stores the report and
 * removes the popup; helpers then tap and step time as a user would. Results are read from the
 * popup's nodes, the stored keys, the recorded events and sounds, and the opened URLs. Since the
 * listener removes the popup, a test must read nodes before the step that causes the report and
 * only the records after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "app/LocalizationManager.h"
#include "app/ServerSettings.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "grownups/CalcPopup.h"
#include "grownups/RatePopup.h"
#include "support/LogCapture.h"

namespace {

using engine::Vec2;
using engine::ui::Button;
using grownups_test::event;
using grownups_test::FirebaseCall;
using grownups_test::screen;

// The two numbers of one listener call, kept because the popup is gone by the time a test looks at
// them.
struct Report {
  int result;
  int second;
};

class RatePopupTest : public grownups_test::PopupTest {
 protected:
  // The popup as the home screen opens it: on the scene at 99999, removed in its listener.
  RatePopup* openRate() {
    RatePopup* popup = placeOnScene(RatePopup::createPopup(false), 99999);
    // The popup pointer is captured by value and must not be used by a test once a report has
    // arrived, as this listener has then taken the popup off the scene.
    popup->addEventListener([this, popup](int result, int second) {
      reports.push_back({result, second});
      popup->removeFromParent();
    });
    return popup;
  }
  // Taps are given in world coordinates, while the star area and the button positions are known in
  // the card's own space.
  static Vec2 onCard(RatePopup* popup, const Vec2& cardPoint) {
    return popup->getCard()->convertToWorldSpace(cardPoint);
  }
  static Vec2 starPoint(RatePopup* popup, int star) { return centreOf(popup->getStars()[star]); }
  // Gives the star tags from left to right, 1 for lit and 0 for dark, so three chosen stars read
  // 1, 1, 1, 0, 0.
  static std::vector<int> litTags(RatePopup* popup) {
    std::vector<int> tags;
    for (engine::Node* star : popup->getStars())
      tags.push_back(star->getTag());
    return tags;
  }
  // Finds the button by its share of the card's size, so the tap follows the card if its picture
  // changes size.
  void tapCloseButton(RatePopup* popup) {
    engine::Size card = popup->getCard()->getContentSize();
    tap(onCard(popup, Vec2(0.936f * card.width, 0.871f * card.height)));
  }
  // Stars, OK, and the offer shown; `stars` is 1 to 5.
  void rateWith(RatePopup* popup, int stars) {
    // The last star is still growing at 0.5 s, but the hit is judged by the star area and not by a
    // star's scale, so the tap counts.
    stepSeconds(0.5f);
    tap(starPoint(popup, stars - 1));
    // Gives the OK button time to grow to full size before it is tapped.
    stepSeconds(0.375f);
    tapNode(popup->getOkButton());
    stepSeconds(0.625f);
  }
  void passGate(CalcPopup* gate, bool right) {
    stepSeconds(0.75f);
    const Question& q = gate->getQuestion();
    for (Button* b : gate->getAnswerButtons()) {
      // With right set this picks the button holding the answer; otherwise it picks the first one
      // that does not. The loop stops there so that only one answer is given.
      if ((b->getName() == q.answer) == right) {
        tapNode(b);
        break;
      }
    }
    // Leaves time for the gate to finish and report. With a listener from openRate() the popup and
    // this gate are gone afterwards.
    stepSeconds(2);
  }

  std::vector<Report> reports;
};

TEST_F(RatePopupTest, SetUpWritesItsKeyAndPopsTheStarsIn) {
  RatePopup* popup = openRate();
  EXPECT_EQ(firebase(), std::vector<FirebaseCall>{screen("RATING")});
  // The default is false, so only a value really stored as true can pass.
  EXPECT_TRUE(store()->getBoolForKey("ratePopupShowedCount", false));
  EXPECT_EQ(popup->getDimLayer()->getOpacity(), 127);
  EXPECT_FLOAT_EQ(popup->getDimLayer()->getScale(), 2);
  EXPECT_EQ(popup->getCard()->getPosition(), Vec2(kDesignWidth / 2, kDesignHeight / 2));
  EXPECT_EQ(litTags(popup), std::vector<int>(5, 0));
  EXPECT_FALSE(popup->getOkButton()->isVisible());
  EXPECT_FALSE(popup->getOkButton()->isEnabled());
  EXPECT_EQ(popup->getOkButton()->getTag(), 0);
  EXPECT_FALSE(popup->getReviewButton()->isVisible());
  EXPECT_FALSE(popup->getFeedbackButton()->isVisible());
  // The two steps add up to 0.625 s, just past the end of the last star's 0.6 s.
  stepSeconds(0.25f);
  EXPECT_FLOAT_EQ(popup->getStars()[4]->getScale(), 0);  // the last starts at 0.4 s
  stepSeconds(0.375f);                                   // the last ends at 0.6 s
  for (engine::Node* star : popup->getStars())
    EXPECT_NEAR(star->getScale(), 1.0f, 1e-5);
  EXPECT_EQ(popup->getRateText()->getOpacity(), 255);
  EXPECT_EQ(popup->getReviewText()->getOpacity(), 0);
}

TEST_F(RatePopupTest, StarHitRulesAtTheEdges) {
  RatePopup* popup = openRate();
  engine::Rect r = popup->getStarsArea()->getBoundingBox();
  engine::Size card = popup->getCard()->getContentSize();
  EXPECT_NEAR(r.getMinX(), 0.1255f * card.width, 1e-3);
  EXPECT_NEAR(r.getMaxY(), 0.69f * card.height, 1e-3);
  // The area is cut into five equal strips of width w, and the points are in card coordinates, the
  // same space as the stars' positions.
  const float w = 0.2f * r.size.width, x0 = r.getMinX(), y = r.getMidY();
  struct Row {
    Vec2 point;
    int star;
  };
  // Each strip leaves out its left border and takes in its right one: x0 + w is still star 0, and
  // 0.01 further is star 1. The outer left edge is therefore the one side that misses.
  const Row rows[] = {
      {{x0, y}, -1},  // the left edge belongs to no star
      {{x0 + 0.01f, y}, 0},
      {{x0 + w, y}, 0},  // a border belongs to the star on its left
      {{x0 + w + 0.01f, y}, 1},
      {{x0 + 2 * w, y}, 1},
      {{x0 + 3 * w, y}, 2},
      {{x0 + 4 * w, y}, 3},
      {{x0 + 4 * w + 0.01f, y}, 4},
      {{r.getMaxX(), y}, 4},  // the right edge is inside
      {{r.getMaxX() + 0.01f, y}, -1},
      {{r.getMidX(), r.getMinY()}, 2},  // top and bottom edges are inside
      {{r.getMidX(), r.getMaxY()}, 2},
      {{r.getMidX(), r.getMinY() - 0.01f}, -1},
      {{r.getMidX(), r.getMaxY() + 0.01f}, -1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(popup->getCurrentStartSelected(row.point), row.star)
        << row.point.x - x0 << ", " << row.point.y;
  }
  // Each star's centre lies in its own fifth.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(popup->getCurrentStartSelected(popup->getStars()[i]->getPosition()), i);
  }
}

TEST_F(RatePopupTest, TouchingAndSlidingOverTheStars) {
  // A listener behind the popup sees the touches the popup leaves unclaimed.
  int behind = 0;
  auto* catcher = engine::EventListenerTouchOneByOne::create();
  catcher->onTouchBegan = [&behind](engine::Touch*, engine::Event*) {
    // Counts only the start of a touch; returning false leaves the touch unclaimed, so this
    // listener changes nothing else.
    ++behind;
    return false;
  };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      catcher, scene);
  RatePopup* popup = openRate();
  stepSeconds(0.5f);
  // Drops what opening the popup recorded, so the sound list below can be compared as a whole.
  clearRecords();
  engine::Rect r = popup->getStarsArea()->getBoundingBox();
  Vec2 leftEdge = onCard(popup, Vec2(r.getMinX(), r.getMidY()));
  Vec2 below = onCard(popup, Vec2(r.getMidX(), r.getMinY() - 5));

  tap(leftEdge);
  tap(below);
  // Both points miss the stars, so the popup claims neither touch and the listener behind counts
  // two.
  EXPECT_EQ(behind, 2);
  EXPECT_EQ(litTags(popup), std::vector<int>(5, 0));

  // Before OK: sliding off darkens everything, and ending there shows nothing.
  touchBegan(1, starPoint(popup, 2));
  EXPECT_EQ(litTags(popup), (std::vector<int>{1, 1, 1, 0, 0}));
  // The id counts from zero, so 2 means three lit stars, and -1 means none.
  EXPECT_EQ(popup->getCurrentStarId(), 2);
  touchMoved(1, below);
  EXPECT_EQ(litTags(popup), std::vector<int>(5, 0));
  EXPECT_EQ(popup->getCurrentStarId(), -1);
  touchEnded(1, below);
  EXPECT_FALSE(popup->getOkButton()->isVisible());
  EXPECT_TRUE(sounds.empty());
  // Still two: the popup claimed the touch when it began on a star and kept it after it slid off.
  EXPECT_EQ(behind, 2);

  // The first touch that ends inside shows OK, with the click.
  touchBegan(1, starPoint(popup, 0));
  touchMoved(1, starPoint(popup, 1));
  touchEnded(1, starPoint(popup, 1));
  EXPECT_EQ(popup->getCurrentStarId(), 1);
  // The tag goes from 0 to 1 when OK is shown; from then on, sliding off no longer clears the
  // choice.
  EXPECT_EQ(popup->getOkButton()->getTag(), 1);
  EXPECT_TRUE(popup->getOkButton()->isVisible());
  EXPECT_TRUE(popup->getOkButton()->isEnabled());
  EXPECT_EQ(sounds, std::vector<std::string>{"click.mp3"});
  stepSeconds(0.375f);
  EXPECT_NEAR(popup->getOkButton()->getScale(), 1.0f, 1e-5);

  // After OK: sliding off keeps the choice, touches inside still change it, silently.
  touchBegan(1, starPoint(popup, 3));
  touchMoved(1, below);
  EXPECT_EQ(popup->getCurrentStarId(), 3);
  touchEnded(1, below);
  EXPECT_EQ(litTags(popup), (std::vector<int>{1, 1, 1, 1, 0}));
  touchBegan(1, starPoint(popup, 4));
  // The place where the touch is cancelled counts as well: it began on the fifth star, but the
  // choice ends on the first.
  touchCancelled(1, starPoint(popup, 0));
  EXPECT_EQ(popup->getCurrentStarId(), 0);
  EXPECT_EQ(litTags(popup), (std::vector<int>{1, 0, 0, 0, 0}));
  // The one click is from when OK first appeared; later changes of the choice add none.
  EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(RatePopupTest, ACancelledFirstTouchShowsOkAsAnEndDoes) {
  RatePopup* popup = openRate();
  stepSeconds(0.5f);
  touchBegan(1, starPoint(popup, 4));
  touchCancelled(1, starPoint(popup, 4));
  // A touch taken away by the system must not leave the stars lit with no OK button to go on with.
  EXPECT_EQ(popup->getOkButton()->getTag(), 1);
  EXPECT_EQ(popup->getCurrentStarId(), 4);
}

TEST_F(RatePopupTest, StarsLeadThroughTheGateToMailOrStore) {
  const std::string mail = RatePopup::feedbackMailUrl();
  for (int stars = 1; stars <= 5; ++stars) {
    for (bool pass : {true, false}) {
      SCOPED_TRACE(std::to_string(stars) + (pass ? " stars, gate passed" : " stars, gate failed"));
      reports.clear();
      engine::Application::setOpenURLHandler(nullptr);
      // Ten rounds share one store, so the keys of the round before must go or they could satisfy
      // the checks of this one.
      for (const char* key : {"shouldShowRateButton", "isRatedPopup"})
        store()->deleteValueForKey(key);
      // A copy, because the list of opened URLs keeps growing over the rounds; its size marks
      // where this round's URLs begin.
      std::vector<std::string> urlsBefore = openedUrls();
      RatePopup* popup = openRate();
      clearRecords();
      rateWith(popup, stars);
      // One to three stars lead to the mail, four and five to the store.
      bool feedback = stars <= 3;
      EXPECT_EQ(firebase(), std::vector<FirebaseCall>{
                                event("RATE_OK_BUTTON_PRESSED", "rate&" + std::to_string(stars))});
      // With the touch listener gone, the number of stars can no longer change once OK has
      // reported it.
      EXPECT_FALSE(popup->hasTouchListener());
      Button* offer = feedback ? popup->getFeedbackButton() : popup->getReviewButton();
      Button* other = feedback ? popup->getReviewButton() : popup->getFeedbackButton();
      EXPECT_TRUE(offer->isVisible());
      EXPECT_FALSE(other->isVisible());
      EXPECT_NEAR(offer->getScale(), 1.1f, 1e-5);
      EXPECT_EQ((feedback ? popup->getFeedbackText() : popup->getReviewText())->getOpacity(), 255);
      EXPECT_EQ(popup->getRateText()->getOpacity(), 0);
      EXPECT_NEAR(popup->getOkButton()->getScale(), 0, 1e-5);
      for (engine::Node* star : popup->getStars())
        EXPECT_NEAR(star->getScale(), 0, 1e-5);

      clearRecords();
      tapNode(offer);
      EXPECT_FALSE(popup->getCard()->isVisible());
      EXPECT_FALSE(popup->getDimLayer()->isVisible());
      // Fetched before the gate is answered, since the popup that holds it is removed by the
      // report.
      CalcPopup* gate = popup->getCalcPopup();
      ASSERT_NE(gate, nullptr);
      EXPECT_EQ(gate->getParent(), popup);
      EXPECT_EQ(popup->getChildren().back(), gate);
      // The lock type is what tells the popup, when the gate reports back, whether mail or store
      // was asked for.
      EXPECT_EQ(gate->getLockType(), feedback ? LOCK_RATE_FEEDBACK : LOCK_RATE_REVIEW);
      passGate(gate, pass);
      // The gate of the rating popup sends nothing; only the review button logs.
      EXPECT_EQ(firebase(), feedback
                                ? std::vector<FirebaseCall>{}
                                : std::vector<FirebaseCall>{event("RATE_REVIEW_BUTTON_PRESSED")});

      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].second, 1);
      std::vector<std::string> urls(openedUrls().begin() + urlsBefore.size(), openedUrls().end());
      if (pass) {
        EXPECT_EQ(reports[0].result, feedback ? RATE_RESULT_FEEDBACK : RATE_RESULT_REVIEW);
        // Each default is the opposite of the expected value, so a key that was not written fails
        // the check.
        EXPECT_FALSE(store()->getBoolForKey("shouldShowRateButton", true));
        EXPECT_TRUE(store()->getBoolForKey("isRatedPopup", false));
        EXPECT_EQ(urls, std::vector<std::string>{feedback ? mail : RatePopup::kStoreUrl});
      } else {
        EXPECT_EQ(reports[0].result, RATE_RESULT_CLOSED);
        // A failed gate leaves the rate button wanted and the popup unrated, so the user can still
        // rate later.
        EXPECT_TRUE(store()->getBoolForKey("shouldShowRateButton", false));
        EXPECT_FALSE(store()->getBoolForKey("isRatedPopup", false));
        EXPECT_TRUE(urls.empty());
      }
      // The listener has removed the popup, so the next round starts on an empty scene.
      EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
  }
}

TEST_F(RatePopupTest, FeedbackMailSubjectFollowsTheDeviceLanguage) {
  // Built once at the start, so it keeps the support address in force before the setting is
  // changed further down.
  const std::string head = "mailto:" + ServerSettings::supportEmail() + "?subject=";
  const std::string tail = "%20-%20Kel%20Mora%20Kids%20Corner";
  struct Row {
    const char* code;
    const char* subject;
  };
  const Row rows[] = {
      {"en", "Feedback"},
      {"da", "Reaktioner"},
      // Russian keeps its trailing line feed in front of the separator.
      {"ru", "%D0%9A%D0%BE%D0%BC%D0%BC%D0%B5%D0%BD%D1%82%D0%B0%D1%80%D0%B8%D0%B8%0A"},
      // Escapes already in the table are not escaped again.
      {"vi", "Ph%E1%BA%A3n%20h%E1%BB%93i"},
      {"pt-BR", "Coment%C3%A1rios"},
      {"zh-Hans", "%E5%8F%8D%E9%A6%88"},
      {"tr", "Geri%20bildirim"},
      {"xx", "Feedback"},
  };
  for (const Row& row : rows) {
    // The subject is looked up on each call, so changing the device language is enough and no
    // popup is needed.
    testing_support::TestApplication::setLanguage(row.code);
    EXPECT_EQ(RatePopup::feedbackMailUrl(), head + row.subject + tail) << row.code;
  }
  // Numbers without a subject of their own, a negative one included, must give the English
  // subject.
  EXPECT_EQ(RatePopup::subjectFor(23), "Feedback");
  EXPECT_EQ(RatePopup::subjectFor(-1), "Feedback");
  EXPECT_EQ(RatePopup::subjectFor(LANG_GREEK), "%CE%A3%CF%87%CF%8C%CE%BB%CE%B9%CE%B1");
  // Each space becomes "%20", the double one two of them, while the "%20" already in the text
  // stays as it is. The end therefore reads as three in a row: space, old escape, space.
  EXPECT_EQ(RatePopup::convertToUrlString(" a  b %20 "), "%20a%20%20b%20%20%20");

  // The address is a setting.
  ServerSettings::set("TOYPHONE_SUPPORT_EMAIL", "help@example.org");
  testing_support::TestApplication::setLanguage("en");
  EXPECT_EQ(RatePopup::feedbackMailUrl(), "mailto:help@example.org?subject=Feedback" + tail);
  ServerSettings::set("TOYPHONE_SUPPORT_EMAIL", "");

  testing_support::LogCapture log;
  RatePopup::sendEMail();
  EXPECT_TRUE(log.contains("url = " + head + "Feedback" + tail));
  EXPECT_EQ(openedUrls().back(), head + "Feedback" + tail);
}

TEST_F(RatePopupTest, CloseReportsFromAnyStateBeforeTheGate) {
  // The stages build on each other: 0 closes with no star chosen, 1 after a star, 2 after OK with
  // the offer on screen.
  for (int stage = 0; stage < 3; ++stage) {
    SCOPED_TRACE(stage);
    reports.clear();
    RatePopup* popup = openRate();
    stepSeconds(0.5f);
    if (stage >= 1) tap(starPoint(popup, 1));
    if (stage >= 2) {
      stepSeconds(0.375f);
      tapNode(popup->getOkButton());
      stepSeconds(0.625f);
    }
    // Forgets the star's click and the OK event, so only what closing itself records is compared.
    clearRecords();
    tapCloseButton(popup);
    EXPECT_EQ(firebase(), std::vector<FirebaseCall>{event("RATE_CLOSE_BUTTON_PRESSED")});
    EXPECT_EQ(sounds, std::vector<std::string>{"click.mp3"});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].result, RATE_RESULT_CLOSED);
    EXPECT_EQ(reports[0].second, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Lets time pass with the popup gone, so that anything it left running would act before the
    // next round.
    stepSeconds(1);
  }
  // Closing writes no key of its own.
  for (const char* key : {"shouldShowRateButton", "isRatedPopup"}) {
    // Getting back whichever default is passed, first false and then true, is possible only if the
    // key was never stored.
    EXPECT_FALSE(store()->getBoolForKey(key, false)) << key;
    EXPECT_TRUE(store()->getBoolForKey(key, true)) << key;
  }
}

TEST_F(RatePopupTest, AnUnexpectedGateResultCountsAsClosed) {
  RatePopup* popup = openRate();
  // Calls the gate's callback directly with a lock type that is neither of the two the rating
  // popup hands out. The listener removes the popup during this call.
  popup->onSwipe1(LOCK_SHELF, "");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].result, RATE_RESULT_CLOSED);
  EXPECT_TRUE(store()->getBoolForKey("shouldShowRateButton", false));
  EXPECT_FALSE(store()->getBoolForKey("isRatedPopup", false));
}

TEST_F(RatePopupTest, WithoutAListenerTheStepsStillRun) {
  testing_support::LogCapture log;
  {
    RatePopup* popup = RatePopup::createPopup(false);
    // With no listener nothing removes the popup, so it can still be read after the gate and has
    // to be taken off by hand.
    scene->addChild(popup);
    rateWith(popup, 5);
    tapNode(popup->getReviewButton());
    passGate(popup->getCalcPopup(), true);
    // The popup lets go of its pointer to the finished gate and does not keep one to a removed
    // node.
    EXPECT_EQ(popup->getCalcPopup(), nullptr);
    EXPECT_EQ(openedUrls().back(), RatePopup::kStoreUrl);
    EXPECT_TRUE(store()->getBoolForKey("isRatedPopup", false));
    popup->removeFromParent();
  }
  // The popup is freed no later than the end of this frame; the destructor's log line shows that
  // nothing still holds on to it.
  stepFrames(1);
  EXPECT_TRUE(log.contains("RatePopup::~RatePopup()"));
}

TEST_F(RatePopupTest, TheOwnRuleOperations) {
  RatePopup* popup = openRate();
  EXPECT_FALSE(RatePopup::shouldShowRateButton());
  // Three finished levels are enough to make the rate button wanted.
  for (int i = 0; i < 3; ++i)
    RatePopup::incrementLevelsScore();
  EXPECT_EQ(RatePopup::getLevelsScore(), 3);
  EXPECT_TRUE(RatePopup::shouldShowRateButton());
  EXPECT_TRUE(RatePopup::popupWasShown());  // written by the set-up
  EXPECT_FALSE(RatePopup::shouldAutoPopup());
  // Clearing the flag shows that an earlier showing was the only thing that held the automatic
  // popup back.
  store()->setBoolForKey("ratePopupShowedCount", false);
  EXPECT_TRUE(RatePopup::shouldAutoPopup());
  RatePopup::setIsRated(true);
  EXPECT_TRUE(RatePopup::isRated());
  // Being rated outweighs the level score, which is still 3 here.
  EXPECT_FALSE(RatePopup::shouldShowRateButton());
  RatePopup::setShouldShowRateButton(true);
  EXPECT_TRUE(store()->getBoolForKey("shouldShowRateButton", false));
  EXPECT_EQ(RatePopup::getMail(), ServerSettings::supportEmail());

  // Takes the index of the last lit star, not a count: 2 lights three stars.
  popup->setStars(2);
  EXPECT_EQ(litTags(popup), (std::vector<int>{1, 1, 1, 0, 0}));
  popup->starClicked(2);
  EXPECT_EQ(popup->getCurrentStarId(), 2);
  EXPECT_TRUE(popup->getOkButton()->isVisible());
  popup->setStars(-1);
  popup->starClicked(0);
  // OK was visible after starClicked(2), so this checks that setStars(-1) followed by
  // starClicked(0) leaves it hidden again.
  EXPECT_FALSE(popup->getOkButton()->isVisible());
}

}  // namespace
