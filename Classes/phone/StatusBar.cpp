/*
 * Builds a strip as wide as the visible screen and keeps one pointer for each of its four items:
 * battery, time, antenna and flag. The add methods fill these slots, taking positions from
 * status_bar_layout and sizes from the image files. The later calls for lookup, visibility,
 * refresh and enabling go through the same slots and accept an empty one, so a screen may add just
 * the items it needs.
 */
#include "phone/StatusBar.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "phone/Antenna.h"
#include "phone/Battery.h"
#include "phone/FlagStatus.h"
#include "phone/ImageSize.h"
#include "phone/StatusBarLayout.h"
#include "phone/TimeStatus.h"

namespace {

const char* const kBatteryImage = "battery-bg.png";
// The English flag stands for every flag when the bar measures.
const char* const kFlagImage = "localization/English/Flag.png";
const char* const kRateImage = "Raiting_star.png";
const char* const kFifthAntennaBarImage = "Antenna/5.png";

}  // namespace

StatusBar* StatusBar::create() {
  return engine::createAutoreleased<StatusBar>();
}

StatusBar* StatusBar::createStatusBar() {
  return create();
}

StatusBar::~StatusBar() = default;

// The bar's height is that of the Up.png image. Without the image the bar still initialises with
// height 0, and the parts of the item positions that depend on the height become 0.
bool StatusBar::init() {
  if (!Node::init()) {
    return false;
  }
  const float width = engine::Director::getInstance()->getVisibleSize().width;
  auto* strip = engine::Sprite::create("Up.png");
  const float height = strip ? strip->getContentSize().height : 0;
  setContentSize(engine::Size(width, height));
  setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  if (strip) {
    strip->setScaleX(1.02f);
    strip->setPosition(width / 2, height / 2);
    // The low z-order keeps the strip behind the items, which are added without one.
    addChild(strip, -1000);
  }
  return true;
}

void StatusBar::removeItem(engine::Node* item) {
  if (item) {
    item->removeFromParent();
  }
}

// Adding the time twice replaces it: without the removal the old node would stay on the bar with
// no pointer left to reach it. If creation fails, the slot is null and the bar goes on without the
// item. The other add methods follow the same pattern.
void StatusBar::addTimeStatus() {
  removeItem(timeStatus);
  timeStatus = TimeStatus::create();
  if (timeStatus) {
    timeStatus->setPosition(status_bar_layout::timePosition(getContentSize()));
    addChild(timeStatus);
  }
}

void StatusBar::addBattery() {
  removeItem(battery);
  battery = Battery::create();
  if (battery) {
    battery->setPosition(
        status_bar_layout::batteryPosition(getContentSize(), imageSize(kBatteryImage).width));
    addChild(battery);
  }
}

void StatusBar::addFlag() {
  removeItem(flagStatus);
  flagStatus = FlagStatus::create();
  if (flagStatus) {
    // The battery's width is read from its image, so the flag gets the same place whether or not a
    // battery has been added.
    flagStatus->setPosition(status_bar_layout::flagPosition(
        getContentSize(), imageSize(kBatteryImage).width, imageSize(kFlagImage).width));
    addChild(flagStatus);
  }
}

void StatusBar::addAntenna() {
  removeItem(antenna);
  antenna = Antenna::create();
  if (antenna) {
    antenna->setPosition(
        status_bar_layout::antennaPosition(getContentSize(), imageSize(kFifthAntennaBarImage)));
    antenna->setScaleX(-1);
    addChild(antenna);
  }
}

void StatusBar::addItem(StatusBarItem item) {
  switch (item) {
    case STATUS_ITEM_BATTERY:
      addBattery();
      break;
    case STATUS_ITEM_TIME:
      addTimeStatus();
      break;
    case STATUS_ITEM_ANTENNA:
      addAntenna();
      break;
    case STATUS_ITEM_FLAG:
      addFlag();
      break;
    default:
      break;
  }
}

engine::Node* StatusBar::itemNode(StatusBarItem item) const {
  switch (item) {
    case STATUS_ITEM_BATTERY:
      return battery;
    case STATUS_ITEM_TIME:
      return timeStatus;
    case STATUS_ITEM_ANTENNA:
      return antenna;
    case STATUS_ITEM_FLAG:
      return flagStatus;
    default:
      return nullptr;
  }
}

// The rate button's slot depends on the flag at the moment of the call: beside a visible flag, in
// the place of a hidden one. The position must be asked for again after the flag's visibility
// changes.
engine::Vec2 StatusBar::getItemPosition(StatusBarItem item) {
  if (item == STATUS_ITEM_RATE_BUTTON) {
    if (!flagStatus) {
      return engine::Vec2();
    }
    if (!flagStatus->isVisible()) {
      return flagStatus->getPosition();
    }
    return status_bar_layout::rateButtonBesideFlag(
        flagStatus->getPosition(), imageSize(kFlagImage).width, imageSize(kRateImage).width);
  }
  engine::Node* node = itemNode(item);
  return node ? node->getPosition() : engine::Vec2();
}

void StatusBar::setItemVisible(StatusBarItem item, bool visible) {
  // STATUS_ITEM_RATE_BUTTON has no node, so it changes nothing here.
  if (engine::Node* node = itemNode(item)) {
    node->setVisible(visible);
  }
}

void StatusBar::setBattery() {
  if (battery) {
    battery->setBattery(false);
  }
}

void StatusBar::setFlag() {
  if (flagStatus) {
    flagStatus->updateFlag();
  }
}

void StatusBar::setStatusBarEnabled(bool enabled) {
  if (battery) {
    battery->setBatteryEnabled(enabled);
  }
  if (antenna) {
    antenna->setAntennaEnabled(enabled);
  }
  if (timeStatus) {
    timeStatus->setTimeStatusEnabled(enabled);
  }
}
