#include "phone/StatusItemButton.h"

#include "engine/ui/Button.h"

engine::ui::Button* createStatusItemButton(
    const std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)>& handler) {
  auto* button = engine::ui::Button::create("status-empty-button.png", "", "");
  if (!button) {
    return nullptr;
  }
  button->setScale(1.3f);
  button->addTouchEventListener(handler);
  return button;
}

void setStatusItemButtonEnabled(engine::ui::Button* button, bool enabled) {
  if (!button) {
    return;
  }
  button->setEnabled(enabled);
}
