/*
 * Holds one battery level in a lazily created object; the static methods fetch that object and
 * work on it. Both writers, setting and decreasing, pass through clampLevel, so the stored level
 * stays within 1 to 5. Colours are computed from a level on request and not stored.
 */
#include "app/BatteryManager.h"

#include "engine/base/Singletons.h"

namespace {

// Below 2 gives 1, above 4 gives 5. Wide, so that level - n cannot overflow first.
int clampLevel(long long level) {
  if (level < 2) return 1;
  if (level > 4) return 5;
  return static_cast<int>(level);
}

BatteryManager* sharedBattery = nullptr;

}  // namespace

BatteryManager* BatteryManager::getInstance() {
  // Lives for the whole run; tests reset it through the singleton registry.
  if (sharedBattery == nullptr) {
    sharedBattery = new BatteryManager();
    engine::registerSingletonReset([] {
      delete sharedBattery;
      sharedBattery = nullptr;
    });
  }
  return sharedBattery;
}

int BatteryManager::getBatteryLevel() {
  return getInstance()->getCurrentBatteryLevel();
}

void BatteryManager::setBatteryLevel(int level) {
  getInstance()->setCurrentBatteryLevel(level);
}

void BatteryManager::decreaseBatteryLevel(int n) {
  BatteryManager* battery = getInstance();
  // From level 4, n = 2 leaves 2, and n = 10 gives -6, which is clamped to 1. A negative n raises
  // the level, up to 5.
  battery->currentBatteryLevel =
      clampLevel(static_cast<long long>(battery->currentBatteryLevel) - n);
}

engine::Color3B BatteryManager::getBatteryColor() {
  BatteryManager* battery = getInstance();
  return battery->getCurrentBatteryColor(battery->currentBatteryLevel);
}

engine::Color3B BatteryManager::getBatteryColor(int level) {
  return getInstance()->getCurrentBatteryColor(level);
}

void BatteryManager::setCurrentBatteryLevel(int level) {
  currentBatteryLevel = clampLevel(level);
}

int BatteryManager::getCurrentBatteryLevel() const {
  return currentBatteryLevel;
}

engine::Color3B BatteryManager::getCurrentBatteryColor(int level) const {
  // Only 1 and 2 have their own colours. Any other number passed in, even 0 or 9, gets the last
  // one, since this argument is not clamped.
  if (level == 2) return engine::Color3B(255, 221, 66);
  if (level == 1) return engine::Color3B(255, 60, 79);
  return engine::Color3B(0, 199, 53);
}
