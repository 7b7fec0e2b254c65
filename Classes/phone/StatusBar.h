#pragma once

#include "engine/scene/Node.h"

class Antenna;
class Battery;
class FlagStatus;
class TimeStatus;

enum StatusBarItem {
  STATUS_ITEM_BATTERY = 0,
  STATUS_ITEM_TIME = 1,
  STATUS_ITEM_ANTENNA = 2,
  STATUS_ITEM_FLAG = 3,
  // No item: the slot of the home screen's rate button, next to the flag.
  STATUS_ITEM_RATE_BUTTON = 4,
};

// The toy status strip along the top of a screen. Its position is its top centre; items are laid
// out in its own space, whose origin is its lower left corner.
class StatusBar : public engine::Node {
 public:
  static StatusBar* create();
  static StatusBar* createStatusBar();
  ~StatusBar() override;
  bool init() override;

  void addTimeStatus();
  void addBattery();
  void addFlag();
  // Mirrored, so its bars rise from left to right.
  void addAntenna();
  void addItem(StatusBarItem item);

  // In the bar's own space; (0, 0) for an item the bar does not hold.
  engine::Vec2 getItemPosition(StatusBarItem item);
  void setItemVisible(StatusBarItem item, bool visible);
  // Redraws the battery at the shared level, without animation.
  void setBattery();
  // Shows the flag of the language chosen now.
  void setFlag();
  void setStatusBarEnabled(bool enabled);

  Battery* battery = nullptr;
  Antenna* antenna = nullptr;
  TimeStatus* timeStatus = nullptr;
  FlagStatus* flagStatus = nullptr;

 private:
  engine::Node* itemNode(StatusBarItem item) const;
  // Takes the old item of a kind off the bar before its replacement is added.
  void removeItem(engine::Node* item);
};
