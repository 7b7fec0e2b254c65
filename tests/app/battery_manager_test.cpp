/*
 * Checks that the battery level stays within 1 to 5 and that each level gets its colour. The
 * static functions and the shared instance's methods work on one level, so what one sets the other
 * reads. Resetting the singletons puts that level back to 4 between tests.
 */
#include <gtest/gtest.h>

#include <climits>

#include "app/BatteryManager.h"
#include "engine/base/Singletons.h"

namespace {

const engine::Color3B kRed(255, 60, 79);
const engine::Color3B kYellow(255, 221, 66);
const engine::Color3B kGreen(0, 199, 53);

class BatteryManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::resetSingletons(); }
  void TearDown() override { engine::resetSingletons(); }
};

TEST_F(BatteryManagerTest, StartsAtFourAndGreen) {
  EXPECT_EQ(BatteryManager::getBatteryColor(), kGreen);
  EXPECT_EQ(BatteryManager::getBatteryLevel(), 4);
}

TEST_F(BatteryManagerTest, LevelsAreClamped) {
  struct Row {
    int start;
    bool decrease;
    int argument;
    int level;
  };
  // A negative decrease raises the level: 4 - (-3) is 7, held at 5. The difference 4 - INT_MIN
  // does not fit an int, yet the result must still be 5 and not wrap to a low level.
  const Row rows[] = {
      {4, false, 0, 1},      {4, false, 9, 5},      {4, false, 3, 3},       {1, true, 1, 1},
      {4, true, -3, 5},      {4, true, 1, 3},       {2, true, 1, 1},        {4, false, INT_MIN, 1},
      {4, true, INT_MIN, 5}, {1, true, INT_MAX, 1}, {5, false, INT_MAX, 5},
  };
  for (const Row& row : rows) {
    BatteryManager::setBatteryLevel(row.start);
    if (row.decrease) {
      BatteryManager::decreaseBatteryLevel(row.argument);
    } else {
      BatteryManager::setBatteryLevel(row.argument);
    }
    EXPECT_EQ(BatteryManager::getBatteryLevel(), row.level)
        << row.start << (row.decrease ? " - " : " := ") << row.argument;
  }
  // The instance's own setter clamps as well, not only the static functions.
  BatteryManager::getInstance()->setCurrentBatteryLevel(-8);
  EXPECT_EQ(BatteryManager::getInstance()->getCurrentBatteryLevel(), 1);
}

TEST_F(BatteryManagerTest, ColoursByLevel) {
  BatteryManager::setBatteryLevel(1);
  EXPECT_EQ(BatteryManager::getBatteryColor(), kRed);
  BatteryManager::setBatteryLevel(2);
  EXPECT_EQ(BatteryManager::getBatteryColor(), kYellow);
  for (int level : {3, 4, 5}) {
    BatteryManager::setBatteryLevel(level);
    EXPECT_EQ(BatteryManager::getBatteryColor(), kGreen);
  }
  // Any int has a colour; the given level is used, the object's own is not read.
  EXPECT_EQ(BatteryManager::getBatteryColor(0), kGreen);
  EXPECT_EQ(BatteryManager::getBatteryColor(-2), kGreen);
  EXPECT_EQ(BatteryManager::getInstance()->getCurrentBatteryColor(1), kRed);
  // The loop left the level at 5, and asking for the colour of another level has not changed it.
  EXPECT_EQ(BatteryManager::getBatteryLevel(), 5);
}

}  // namespace
