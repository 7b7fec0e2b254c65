/*
 * Gives tappable status items a common button and a common start to their tap handling; the item's
 * own running actions serve as the busy flag, so no extra state is kept.
 */
#include "phone/StatusItemButton.h"

#include "app/Analytics.h"
#include "app/SoundManager.h"
#include "engine/actions/ActionInterval.h"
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

bool beginStatusItemTap(engine::Node* item, engine::ui::Widget::TouchEventType type,
                        const char* eventName, const std::string& sound, float busySeconds) {
  if (type != engine::ui::Widget::TouchEventType::ENDED) {
    return false;
  }
  Analytics::firebase_logEvent(eventName, {});
  // Any action running on the item counts, so an animation the caller starts on the item itself
  // can keep it busy beyond busySeconds. The check has to precede the delay below, which would
  // otherwise block its own tap.
  if (item->getNumberOfRunningActions() > 0) {
    return false;
  }
  SoundManager::playEffect(sound, 1.0f, false);
  item->runAction(engine::DelayTime::create(busySeconds));
  return true;
}
