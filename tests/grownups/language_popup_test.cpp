/*
 * Opens the language chooser on a scene, drives it with touches and stepped frames, and checks its
 * layout, the stored "theme-language" value, and the events, sounds and Firebase calls that
 * result. openChooser installs a listener that appends each event to `reports` and plays the
 * owner's part by removing the popup once it has closed. The tests therefore read the outcome from
 * `reports`, the store and the scene's child count. A full second has to be stepped after opening
 * before touches count, and clearRecords then drops what the opening itself recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "app/ThemeManager.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "grownups/LanguagePopup.h"

namespace {

using engine::Vec2;
using engine::ui::Button;
using grownups_test::event;
using grownups_test::FirebaseCall;
using grownups_test::screen;

struct Report {
  LanguagePopupEvents event;
  uint64_t frame;
};

class LanguagePopupTest : public grownups_test::PopupTest {
 protected:
  // The chooser on the scene, removed by its owner on LANGUAGE_POPUP_CLOSED.
  LanguagePopup* openChooser() {
    LanguagePopup* popup = placeOnScene(LanguagePopup::createPopup(), 10000);
    // The event is recorded before the removal, so the closing still shows up in `reports`. After
    // LANGUAGE_POPUP_CLOSED the pointer returned by openChooser must not be used again.
    popup->addEventListener([this, popup](LanguagePopupEvents e) {
      reports.push_back({e, framesRun()});
      if (e == LANGUAGE_POPUP_CLOSED) popup->removeFromParent();
    });
    return popup;
  }
  engine::Node* itemFor(LanguagePopup* popup, const std::string& language) {
    // Items carry their language as node name. A language outside the list gives nullptr, and
    // callers use the result unchecked, so they must pass an offered one.
    for (engine::Node* item : popup->getItems())
      if (item->getName() == language) return item;
    return nullptr;
  }
  std::string stored() { return store()->getStringForKey("theme-language", "<none>"); }

  // Grows over the whole test, so a test that opens several choosers has to clear it between
  // rounds.
  std::vector<Report> reports;
};

TEST_F(LanguagePopupTest, TwentyLanguagesInTwoColumns) {
  // Stored before the chooser opens, because the marker's place is checked without any touch.
  store()->setStringForKey("theme-language", "Greek");
  LanguagePopup* popup = openChooser();
  // The order matters: the index in this list decides the column and row checked below.
  const std::vector<std::string> expected = {"English",
                                             "Danish",
                                             "Dutch",
                                             "French",
                                             "German",
                                             "Greek",
                                             "Italian",
                                             "Norwegian",
                                             "Portuguese",
                                             "Finnish",
                                             "Portuguese-Brazil",
                                             "Spanish",
                                             "Russian",
                                             "Swedish",
                                             "Indonesian",
                                             "Chinese-Simplified",
                                             "Korean",
                                             "Malay",
                                             "Japanese",
                                             "Turkish"};
  EXPECT_EQ(popup->getLanguages(), expected);

  engine::Size item = popup->getMarker()->getContentSize();
  // With an item height of 100 the padding is 40 and the card is 80 + 1000 + 50 = 1130 high: ten
  // rows, two paddings and half an item.
  const float iw = item.width, ih = item.height, pad = 0.4f * ih;
  engine::Node* card = popup->getCard();
  EXPECT_FLOAT_EQ(card->getContentSize().width, 2 * iw + 2 * pad);
  EXPECT_FLOAT_EQ(card->getContentSize().height, 2 * pad + 10 * ih + ih / 2);
  const float ch = card->getContentSize().height;
  ASSERT_EQ(popup->getItems().size(), 20u);
  for (size_t i = 0; i < 20; ++i) {
    engine::Node* node = popup->getItems()[i];
    EXPECT_EQ(node->getName(), expected[i]);
    // Even indexes go left and odd ones right, and i / 2 is the row. Greek, index 5, is in the
    // right column and third row: x = pad + 1.5 iw, y = ch - pad - 3 ih. The last row comes out at
    // pad + ih / 2.
    EXPECT_EQ(node->getPosition(), Vec2(pad + iw / 2 + iw * (i % 2), ch - pad - ih * (i / 2 + 1)))
        << expected[i];
    EXPECT_EQ(node->getContentSize(), item);
    // Flag, name, and the transparent button over the whole item.
    ASSERT_EQ(node->getChildren().size(), 3u);
    auto* flag = static_cast<engine::Sprite*>(node->getChildren()[0]);
    // Only part of the path is compared, so the folder in front of "localization" does not matter.
    EXPECT_NE(flag->getTexture()->getPath().find("localization/" + expected[i] + "/Flag.png"),
              std::string::npos);
    EXPECT_EQ(node->getChildren()[1]->getAnchorPoint(), Vec2(0, 0.5f));
    // Anchored at its left edge, so names of different lengths all start at the same x.
    EXPECT_EQ(node->getChildren()[1]->getPosition(), Vec2(0.27f * iw, ih / 2));
  }
  // The marker stands behind the stored language.
  EXPECT_EQ(popup->getMarker()->getName(), "Greek");
  EXPECT_EQ(popup->getMarker()->getPosition(), itemFor(popup, "Greek")->getPosition());

  // Outside button, close button, then the twenty items, all off while the card comes in.
  ASSERT_EQ(popup->getControls().size(), 22u);
  for (Button* b : popup->getControls()) {
    EXPECT_FALSE(b->isEnabled());
    // Off yet still bright: the buttons ignore touches during the entry without taking on a
    // disabled look.
    EXPECT_TRUE(b->isBright());
  }
  // For a card centred on its position at scale 0.9, the top edge is at -0.55 ch + 0.45 ch = -0.1
  // ch, wholly below the screen.
  EXPECT_EQ(popup->getCardOutPosition(), Vec2(kDesignWidth / 2, -0.55f * ch));
  EXPECT_FLOAT_EQ(card->getScale(), 0.9f);
  stepSeconds(1);
  // The card comes to rest in the middle of the height left under a bar as tall as this image.
  float statusBar = engine::Sprite::create("Up.png")->getContentSize().height;
  EXPECT_NEAR(card->getPositionX(), kDesignWidth / 2, 1e-3);
  EXPECT_NEAR(card->getPositionY(), (kDesignHeight - statusBar) / 2, 1e-3);
  EXPECT_FLOAT_EQ(card->getScale(), 1.0f);
  EXPECT_EQ(popup->getDimLayer()->getOpacity(), 150);
  for (Button* b : popup->getControls())
    EXPECT_TRUE(b->isEnabled());
  EXPECT_EQ(firebase(), std::vector<FirebaseCall>{screen("CHANGE_LANGUAGE")});
}

TEST_F(LanguagePopupTest, AChoiceIsStoredAsTheFingerGoesDown) {
  store()->setStringForKey("theme-language", "English");
  LanguagePopup* popup = openChooser();
  stepSeconds(1);
  clearRecords();
  engine::Vec2 german = centreOf(itemFor(popup, "German"));
  touchBegan(0, german);
  // No frame is stepped since touchBegan, so storing, reporting, moving the marker and the click
  // all happen within the touch itself.
  EXPECT_EQ(stored(), "German");
  EXPECT_EQ(ThemeManager::getSoundResource("7.mp3"), "theme4/German/7.mp3");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].event, LANGUAGE_CHANGED);
  EXPECT_EQ(popup->getMarker()->getPosition(), itemFor(popup, "German")->getPosition());
  EXPECT_EQ(sounds, std::vector<std::string>{"click.mp3"});
  // A choice also starts the closing, which logs its own event although no close button was
  // pressed.
  EXPECT_EQ(firebase(), (std::vector<FirebaseCall>{
                            event("CHANGE_LANGUAGE_ITEM_BUTTON_PRESSED", "language&German"),
                            event("CHANGE_LANGUAGE_CLOSE_BUTTON_PRESSED")}));
  // Unlike a plain closing, a choice turns the controls off, so no second language can be picked
  // while the card leaves.
  for (Button* b : popup->getControls())
    EXPECT_FALSE(b->isEnabled());
  touchEnded(0, german);
  // 0.6 s later: in the first frame whose end reaches it.
  stepFrames(38);
  // The 38th frame is still too early and the 39th delivers the closing. Together the two checks
  // pin the delay to one frame.
  EXPECT_EQ(reports.size(), 1u);
  stepFrames(1);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].event, LANGUAGE_POPUP_CLOSED);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(LanguagePopupTest, ClosingWithoutAChoice) {
  for (bool viaClose : {true, false}) {
    reports.clear();
    store()->setStringForKey("theme-language", "Danish");
    LanguagePopup* popup = openChooser();
    stepSeconds(1);
    clearRecords();
    engine::Node* card = popup->getCard();
    if (viaClose) {
      // The close button hangs over the card's top-right corner.
      tap(card->convertToWorldSpace(
          Vec2(card->getContentSize().width - 10, card->getContentSize().height - 10)));
    } else {
      // A screen corner, outside the card. It closes the chooser like the close button does, but
      // without a click sound.
      tap(Vec2(20, 20));
    }
    EXPECT_EQ(sounds,
              viaClose ? std::vector<std::string>{"click.mp3"} : std::vector<std::string>{});
    EXPECT_EQ(firebase(), std::vector<FirebaseCall>{event("CHANGE_LANGUAGE_CLOSE_BUTTON_PRESSED")});
    // The controls stay on while the card leaves.
    for (Button* b : popup->getControls())
      EXPECT_TRUE(b->isEnabled());
    stepFrames(38);
    EXPECT_TRUE(reports.empty());
    stepFrames(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].event, LANGUAGE_POPUP_CLOSED);
    EXPECT_EQ(stored(), "Danish");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
  }
}

TEST_F(LanguagePopupTest, TouchesThatChangeNothing) {
  store()->setStringForKey("theme-language", "French");
  LanguagePopup* popup = openChooser();
  // During the first second everything is off.
  stepSeconds(0.5f);
  tapNode(itemFor(popup, "Korean"));
  tap(Vec2(20, 20));
  // Completes the second, and also shows that the early taps were dropped and not kept for later.
  stepSeconds(0.5f);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(stored(), "French");
  // The marked language, and the card between the items, do nothing.
  clearRecords();
  tapNode(itemFor(popup, "French"));
  engine::Node* card = popup->getCard();
  // Five units above the card's bottom edge, within the padding under the last row. It must not
  // count as a tap outside the card.
  tap(card->convertToWorldSpace(Vec2(card->getContentSize().width / 2, 5)));
  stepSeconds(1);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(firebase().empty());
}

TEST_F(LanguagePopupTest, ALanguageNotOfferedMarksNothing) {
  // With nothing stored, the language comes from the device. Vietnamese is not among the twenty,
  // so there is no item for the marker to stand at.
  testing_support::TestApplication::setLanguage("vi");
  LanguagePopup* popup = openChooser();
  EXPECT_EQ(popup->getMarker()->getName(), "Vietnamese");
  EXPECT_EQ(popup->getMarker()->getPosition(), Vec2(0, 0));
  stepSeconds(1);
  tapNode(itemFor(popup, "English"));
  EXPECT_EQ(stored(), "English");
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports[0].event, LANGUAGE_CHANGED);
}

TEST_F(LanguagePopupTest, AChoiceWhileClosingStillCounts) {
  store()->setStringForKey("theme-language", "English");
  LanguagePopup* popup = openChooser();
  stepSeconds(1);
  tap(Vec2(20, 20));
  stepSeconds(0.25f);
  clearRecords();
  // The card is already leaving. This works because a plain closing keeps the items enabled.
  tapNode(itemFor(popup, "Malay"));
  EXPECT_EQ(stored(), "Malay");
  stepSeconds(1);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].event, LANGUAGE_CHANGED);
  EXPECT_EQ(reports[1].event, LANGUAGE_POPUP_CLOSED);  // the owner removed it at the first
}

TEST_F(LanguagePopupTest, AnOwnerMayRemoveThePopupOnTheChange) {
  LanguagePopup* popup = LanguagePopup::createPopup();
  scene->addChild(popup);
  std::vector<LanguagePopupEvents> events;
  // Not openChooser, whose listener waits for the closing: this owner removes the popup on the
  // first event, while the popup is still handling the touch.
  popup->addEventListener([popup, &events](LanguagePopupEvents e) {
    events.push_back(e);
    popup->removeFromParent();
  });
  stepSeconds(1);
  clearRecords();
  tapNode(itemFor(popup, "Turkish"));
  stepSeconds(1);
  EXPECT_EQ(stored(), "Turkish");
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  // The removed chooser starts no closing of its own: no close event, no second report.
  EXPECT_EQ(events, std::vector<LanguagePopupEvents>{LANGUAGE_CHANGED});
  EXPECT_EQ(firebase(), std::vector<FirebaseCall>{
                            event("CHANGE_LANGUAGE_ITEM_BUTTON_PRESSED", "language&Turkish")});
}

TEST_F(LanguagePopupTest, WithoutAListenerNothingIsReported) {
  LanguagePopup* popup = LanguagePopup::createPopup();
  scene->addChild(popup);
  stepSeconds(1);
  tapNode(itemFor(popup, "Swedish"));
  stepSeconds(1);
  EXPECT_EQ(stored(), "Swedish");
  // The popup never takes itself off the scene; without a listener to remove it, it stays there.
  EXPECT_EQ(scene->getChildrenCount(), 1u);
}

}  // namespace
