#pragma once

#include "engine/base/Types.h"

// The toy battery's level, 1 to 5, for the whole run (4 at every launch, never stored), and the
// colour its bars are drawn in.
class BatteryManager {
 public:
  static BatteryManager* getInstance();

  static int getBatteryLevel();
  static void setBatteryLevel(int level);
  static void decreaseBatteryLevel(int n);
  static engine::Color3B getBatteryColor();
  static engine::Color3B getBatteryColor(int level);

  void setCurrentBatteryLevel(int level);
  int getCurrentBatteryLevel() const;
  engine::Color3B getCurrentBatteryColor(int level) const;

 private:
  BatteryManager() = default;

  int currentBatteryLevel = 4;
};
