#pragma once

#include <string>

#include "PhoneFixture.h"
#include "engine/nodes/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "grownups/CalcPopup.h"
#include "phone/PhoneGameScene.h"

namespace phone_testing {

// The home screen on the asset kit, with the helpers its grown-ups' doors need.
class HomeFixture : public PhoneFixture {
 protected:
  PhoneGameScene* runHome() {
    engine::Scene* scene = PhoneGameScene::createScene();
    if (!scene) return nullptr;
    runScene(scene);
    return dynamic_cast<PhoneGameScene*>(scene->getChildren().at(0));
  }

  // The first button under `root` whose normal image's path holds `image`.
  static engine::ui::Button* findButton(engine::Node* root, const std::string& image) {
    auto* button = dynamic_cast<engine::ui::Button*>(root);
    if (button && button->getNormalTexture() &&
        button->getNormalTexture()->getPath().find(image) != std::string::npos) {
      return button;
    }
    for (engine::Node* child : root->getChildren()) {
      if (engine::ui::Button* found = findButton(child, image)) return found;
    }
    return nullptr;
  }

  // Waits out the gate's entry, taps the right (or a wrong) answer and waits for its report.
  void answerGate(CalcPopup* gate, bool right) {
    stepSeconds(1.0f);
    for (engine::ui::Button* button : gate->getAnswerButtons()) {
      if ((button->getName() == gate->getQuestion().answer) == right) {
        tapNode(button);
        break;
      }
    }
    stepSeconds(3.0f);
  }

  // Waits out the gate's entry, closes it with its close button and waits for its report.
  void closeGate(CalcPopup* gate) {
    stepSeconds(1.0f);
    tapNode(gate->getCloseButton());
    stepSeconds(1.0f);
  }

  static bool controlsOn(PhoneGameScene* home) {
    return home->touchListener != nullptr && home->rateButton->isEnabled() &&
           home->parentsButton->isEnabled() && home->keys[0]->isEnabled();
  }
  static bool controlsOff(PhoneGameScene* home) {
    return home->touchListener == nullptr && !home->rateButton->isEnabled() &&
           !home->parentsButton->isEnabled() && !home->keys[0]->isEnabled();
  }
};

}  // namespace phone_testing
