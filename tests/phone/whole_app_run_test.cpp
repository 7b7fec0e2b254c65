// One run of the whole app: the intro, the home screen, a call from the dial pad and one from
// the contacts page, the rating offer, every grown-ups' door, and back each time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/RateManager.h"
#include "app/ThemeManager.h"
#include "call/CallingPageScene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "grownups/CalcPopup.h"
#include "grownups/LanguagePopup.h"
#include "grownups/Md5Digest.h"
#include "grownups/MoreApps.h"
#include "grownups/ParentsPage.h"
#include "grownups/RatePopup.h"
#include "phone/MainScene.h"
#include "phone/PhoneGameScene.h"
#include "support/AppHarness.h"
#include "support/TinyPng.h"

namespace {

using testing_support::AppHarness;

const std::string kPromoted = "com.kelmora.other";

std::string png(uint32_t width, uint32_t height) {
  const std::vector<unsigned char> bytes = testing_support::makePng(width, height);
  return std::string(bytes.begin(), bytes.end());
}

std::string md5Of(const std::string& bytes) {
  return md5Hex(bytes.data(), bytes.size());
}

class WholeAppRun : public ::testing::Test {
 protected:
  static AppHarness::Device device() {
    AppHarness::Device d;
    d.settings["callTimes"] = "4";  // the next finished call is the fifth
    return d;
  }

  // A shelf with one other app, whose badge is what the home screen shows.
  void publishShelf() {
    const std::string badge = png(120, 80);
    const std::string icon = png(64, 64);
    const std::string badgeName = kPromoted + "-badge-en-medium.png";
    const std::string iconName = kPromoted + "-icon-en-medium.png";
    const std::string json = "{\"promotedApp\":\"" + kPromoted + "\",\"appsOrder\":[\"" +
                             kPromoted + "\"],\"links\":{\"" + kPromoted +
                             "\":{\"android\":\"market://details?id=" + kPromoted +
                             "\",\"ios\":\"x\"}},\"files\":{\"" + badgeName + "\":\"" +
                             md5Of(badge) + "\",\"" + iconName + "\":\"" + md5Of(icon) + "\"}}";
    auto& server = app.shelfServer();
    server.setReply("/shelf/android", {200, "{\"root\":\"" + server.baseUrl() +
                                                "/files\",\"jsonMD5\":\"" + md5Of(json) + "\"}"});
    server.setReply("/files/shelf.json", {200, json});
    server.setReply("/files/" + badgeName, {200, badge});
    server.setReply("/files/" + iconName, {200, icon});
  }

  // Frames until `done`, at most `seconds` of app time.
  bool runUntil(const std::function<bool()>& done, float seconds) {
    return app.stepUntil(done, seconds);
  }
  // Frames until `done`, giving the loopback servers real time to answer.
  bool runUntilServed(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      app.stepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void waitSeconds(float seconds) { app.stepFrames(static_cast<int>(seconds / AppHarness::kStep)); }
  void tapNode(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    app.tap(AppHarness::centreOf(node));
  }
  bool onHome() { return app.runningSceneName() == "PhoneGameScene"; }
  bool homeControlsOn() {
    return home->touchListener != nullptr && home->keys[0]->isEnabled() &&
           home->parentsButton->isEnabled();
  }
  template <class T>
  static T* onStage() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    if (auto* itself = dynamic_cast<T*>(scene)) return itself;
    for (engine::Node* child : scene->getChildren())
      if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
  }
  static engine::ui::Button* findButton(engine::Node* root, const std::string& image) {
    auto* button = dynamic_cast<engine::ui::Button*>(root);
    if (button && button->getNormalTexture() &&
        button->getNormalTexture()->getPath().find(image) != std::string::npos)
      return button;
    for (engine::Node* child : root->getChildren())
      if (engine::ui::Button* found = findButton(child, image)) return found;
    return nullptr;
  }
  // Waits out the gate's entry and taps its right answer.
  void passGate(CalcPopup* gate) {
    ASSERT_NE(gate, nullptr);
    waitSeconds(1.0f);
    for (engine::ui::Button* button : gate->getAnswerButtons())
      if (button->getName() == gate->getQuestion().answer) tapNode(button);
    waitSeconds(3.0f);
  }
  // The calling page that runs now answers, and its end button takes the call back home.
  void answerAndHangUp() {
    ASSERT_TRUE(runUntil([&] { return onStage<CallingPageScene>() != nullptr; }, 3.0f));
    CallingPageScene* page = onStage<CallingPageScene>();
    ASSERT_TRUE(runUntil([&] { return page->endButton && page->endButton->isEnabled(); }, 8.0f));
    waitSeconds(1.0f);
    tapNode(page->endButton);
    ASSERT_TRUE(runUntil([&] { return onHome(); }, 3.0f));
    waitSeconds(0.5f);
  }

  AppHarness app{device()};
  PhoneGameScene* home = nullptr;
};

TEST_F(WholeAppRun, IntroHomeCallsAndEveryGrownUpsDoor) {
  publishShelf();
  ASSERT_TRUE(app.launch());
  ASSERT_TRUE(runUntil([&] { return onHome(); }, 8.0f)) << app.runningSceneName();
  home = dynamic_cast<PhoneGameScene*>(AppHarness::findNode("PhoneGameScene"));
  ASSERT_NE(home, nullptr);

  // The shelf loader's badge slides into the corner.
  ASSERT_TRUE(runUntilServed([&] { return home->badge != nullptr; }));
  waitSeconds(2.0f);
  EXPECT_EQ(home->badge->getPositionY(), 0);
  EXPECT_EQ(RateManager::badgeName(), app.writablePath() + kPromoted + "-badge-en-medium.png");
  EXPECT_FALSE(home->rateButton->isVisible());

  // A call from the dial pad: 12345 rings the Pirate. It is the fifth finished call, so the
  // rating popup offers itself a second after the return.
  for (int digit : {1, 2, 3, 4, 5})
    tapNode(home->keys[digit]);
  tapNode(home->callButton);
  answerAndHangUp();
  EXPECT_EQ(RateManager::callTimes(), 5);
  EXPECT_TRUE(home->rateButton->isVisible());
  ASSERT_TRUE(runUntil([&] { return home->ratePopup != nullptr; }, 1.5f));
  waitSeconds(1.0f);
  tapNode(findButton(home->ratePopup, "rate-button-close"));
  EXPECT_EQ(home->ratePopup, nullptr);
  EXPECT_TRUE(homeControlsOn());

  // A call from the contacts page: no number, so the call button opens it; the Cat answers.
  tapNode(home->callButton);
  ASSERT_TRUE(runUntil([&] { return onStage<MainScene>() != nullptr; }, 2.0f));
  MainScene* contacts = onStage<MainScene>();
  waitSeconds(1.0f);
  for (size_t i = 0; i < contacts->displayOrder.size(); ++i)
    if (contacts->displayOrder[i] == 1) tapNode(contacts->buttons[i]);
  answerAndHangUp();
  EXPECT_EQ(RateManager::callTimes(), 6);
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildren().at(0), home);
  waitSeconds(2.0f);
  EXPECT_EQ(home->ratePopup, nullptr);  // offered once only
  EXPECT_TRUE(homeControlsOn());

  // The language door: gate, chooser, a new flag, and the controls back.
  tapNode(home->languageButton);
  passGate(home->calcPopup);
  ASSERT_NE(home->languagePopup, nullptr);
  waitSeconds(1.5f);
  for (engine::Node* item : home->languagePopup->getItems()) {
    if (item->getName() == "French") {
      tapNode(findButton(item, "empty-button"));
      break;
    }
  }
  waitSeconds(1.0f);
  EXPECT_EQ(ThemeManager::getCurrentLanguage(), "French");
  EXPECT_EQ(home->languagePopup, nullptr);
  EXPECT_TRUE(homeControlsOn());

  // The parents' door and its back button.
  tapNode(home->parentsButton);
  passGate(home->calcPopup);
  ASSERT_NE(onStage<ParentsPage>(), nullptr);
  waitSeconds(1.0f);
  tapNode(findButton(onStage<ParentsPage>(), "parental-back"));
  ASSERT_TRUE(runUntil([&] { return onHome(); }, 2.0f));
  waitSeconds(0.5f);
  EXPECT_TRUE(homeControlsOn());

  // The badge opens the shelf; its close button comes back.
  tapNode(home->badge);
  passGate(home->calcPopup);
  MoreApps* shelf = onStage<MoreApps>();
  ASSERT_NE(shelf, nullptr);
  waitSeconds(1.0f);
  shelf->back(nullptr);
  ASSERT_TRUE(runUntil([&] { return onHome(); }, 2.0f));
  waitSeconds(0.5f);
  EXPECT_TRUE(homeControlsOn());

  // The rate button reopens the rating popup, which closes again.
  tapNode(home->rateButton);
  ASSERT_NE(home->ratePopup, nullptr);
  waitSeconds(1.0f);
  tapNode(findButton(home->ratePopup, "rate-button-close"));
  EXPECT_TRUE(homeControlsOn());
  EXPECT_EQ(RateManager::ratePopupShownCount(), 2);
}

}  // namespace
