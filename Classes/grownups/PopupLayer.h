#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

namespace engine {
class LayerColor;
namespace ui {
class Button;
}
}  // namespace engine

// The make-up the grown-ups' popups share: a black layer that dims the screen, a full-screen
// transparent button that takes every touch missing the card (the tap outside), a transparent
// button under the card's content that keeps touches on the card from counting as outside, and
// the list of the popup's buttons, switched off while the popup animates.
class PopupLayer : public engine::Layer {
 public:
  // Every control enabled or disabled, and each set bright, so a disabled one keeps its look.
  void setAllControlsEnabled(bool enabled);

  // The image every transparent touch area is made of.
  static constexpr const char* kEmptyButtonImage = "parental-gate/empty-button.png";

  // A button of the transparent image stretched to `size`, without a handler.
  static engine::ui::Button* createTransparentButton(const engine::Size& size);
  // Calls `action` when a touch on `button` ends inside it.
  static void onButtonTouchEnded(engine::ui::Button* button, std::function<void()> action);

 protected:
  // A black layer of 1.01 W x H centred on the screen at opacity 0, added at z-order `z`.
  engine::LayerColor* addDimLayer(int z);
  // The full-screen transparent button at z-order -100; it joins the controls.
  engine::ui::Button* addOutsideButton(std::function<void()> onTapOutside);

  std::vector<engine::ui::Button*> controls;
};
