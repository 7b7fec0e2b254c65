/*
 * Draws a battery level that lives in BatteryManager; the node keeps no copy of it. Building the
 * node starts a repeating drain, in which each tick lowers the shared level and then redraws with
 * animation. A tap sets the level and animates the bars itself instead of going through
 * setBattery.
 */
#include "phone/Battery.h"

#include "app/BatteryManager.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "phone/ImageSize.h"
#include "phone/StatusItemButton.h"

namespace {

constexpr int kBarCount = 4;
constexpr float kDrainInterval = 35.0f;
constexpr float kBusyMarkerSeconds = 0.5f;
const char* const kDrainKey = "updateBattery";
const char* const kLevelImage = "battery-level.png";

}  // namespace

Battery* Battery::create() {
  return engine::createAutoreleased<Battery>();
}

Battery* Battery::createBattery() {
  return create();
}

Battery::~Battery() = default;

bool Battery::init() {
  if (!Node::init()) {
    return false;
  }
  float backgroundWidth = 0;
  if (auto* background = engine::Sprite::create("battery-bg.png")) {
    backgroundWidth = background->getBoundingBox().size.width;
    addChild(background, -1000, backgroundTag);
  }
  button =
      createStatusItemButton([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        rechargeBattery(sender, type);
      });
  if (button) {
    addChild(button, -100);
  }
  const float levelWidth = imageSize(kLevelImage).width;
  for (int i = 0; i < kBarCount; ++i) {
    auto* bar = engine::Sprite::create(kLevelImage);
    if (!bar) {
      continue;
    }
    // With a background 120 wide and a level image 20 wide, the bars stand at -34, -10, 14 and 38:
    // steps of 1.2 widths.
    bar->setPosition(-backgroundWidth / 2 + 1.3f * levelWidth + 1.2f * levelWidth * i, 0);
    addChild(bar, 100, i);
    bars.push_back(bar);
  }
  startBattery();
  return true;
}

void Battery::setBattery(bool animated) {
  const int level = BatteryManager::getBatteryLevel();
  const engine::Color3B color = BatteryManager::getBatteryColor();
  for (size_t i = 0; i < bars.size(); ++i) {
    engine::Sprite* bar = bars[i];
    // Level 2 lights bars 0 and 1; levels 4 and 5 both light all four.
    const bool lit = static_cast<int>(i) < level;
    if (!animated) {
      bar->stopAllActions();
      bar->setColor(color);
      bar->setOpacity(lit ? 255 : 0);
      continue;
    }
    // The tag lookup keeps a second tint from being stacked on one still running; the fade below
    // is guarded in the same way.
    if (bar->getColor() != color && !bar->getActionByTag(tintActionTag)) {
      auto* tint = engine::Sequence::create(engine::DelayTime::create(0.2f),
                                            engine::TintTo::create(0.1f, color));
      tint->setTag(tintActionTag);
      bar->runAction(tint);
    }
    if (!lit && !bar->getActionByTag(fadeActionTag)) {
      auto* fade = engine::FadeOut::create(0.2f);
      fade->setTag(fadeActionTag);
      bar->runAction(fade);
    }
  }
}

void Battery::updateBattery(float) {
  // A running action is the busy marker of a recharge.
  if (getNumberOfRunningActions() > 0) {
    return;
  }
  BatteryManager::decreaseBatteryLevel(1);
  setBattery(true);
}

void Battery::startBattery() {
  unschedule(kDrainKey);
  schedule([this](float dt) { updateBattery(dt); }, kDrainInterval, kDrainKey);
  // Draws at once, without waiting 35 s for the first tick, so a level changed elsewhere shows
  // immediately.
  setBattery(false);
}

void Battery::stopBattery() {
  unschedule(kDrainKey);
}

void Battery::setBatteryEnabled(bool enabled) {
  setStatusItemButtonEnabled(button, enabled);
  // A disabled battery keeps its look.
  if (button) {
    button->setBright(true);
  }
}

void Battery::rechargeBattery(engine::Ref*, engine::ui::Widget::TouchEventType type) {
  if (!beginStatusItemTap(this, type, "STATUS_BAR_BATTERY_BUTTON_PRESSED", chargeSound,
                          kBusyMarkerSeconds)) {
    return;
  }
  // Set before the color is read, so a color that depends on the level is that of the recharged
  // battery.
  BatteryManager::setBatteryLevel(5);
  const engine::Color3B color = BatteryManager::getBatteryColor();
  for (size_t i = 0; i < bars.size(); ++i) {
    engine::Sprite* bar = bars[i];
    // A fade or tint still pending from a drain would otherwise work against the values set next.
    bar->stopAllActions();
    bar->setOpacity(255);
    bar->setColor(color);
    bar->setScale(0);
    // Bars grow in turn, 0.1 s apart; the last starts at 0.3 s and ends at 0.5 s, the same length
    // as kBusyMarkerSeconds.
    bar->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.1f * i),
                                 engine::EaseSineIn::create(engine::ScaleTo::create(0.2f, 1.0f))));
  }
}
