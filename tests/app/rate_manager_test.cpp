/*
 * Checks when the rate button and the rate popup are offered, and that the counters and flags
 * behind them survive a restart. RateManager's static functions keep their values in UserDefault,
 * whose file lies in the fixture's temporary folder. The decisions are worked out from those
 * stored values, so a test sets them first and then asks.
 */
#include <gtest/gtest.h>

#include <climits>

#include "app/RateManager.h"
#include "engine/base/Singletons.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"

namespace {

class RateManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first, since the writable path set afterwards belongs to the new FileUtils
    // instance.
    engine::resetSingletons();
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
  }
  void TearDown() override { engine::resetSingletons(); }
  // The store read back from its file, as on the next launch.
  void relaunch() {
    engine::UserDefault::destroyInstance();
    // The same folder as before, so the next access to the store finds the file that the earlier
    // instance wrote.
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
  }

  testing_support::TempDir dir;
};

TEST_F(RateManagerTest, FreshInstallReadsDefaults) {
  EXPECT_FALSE(RateManager::isRated());
  EXPECT_EQ(RateManager::ratePopupShownCount(), 0);
  EXPECT_EQ(RateManager::callTimes(), 0);
  EXPECT_EQ(RateManager::badgeName(), "");
  EXPECT_FALSE(RateManager::shouldShowRateButton());
  EXPECT_FALSE(RateManager::shouldShowRatePopup());
}

TEST_F(RateManagerTest, RulesTable) {
  struct Row {
    bool rated;
    int calls;
    int shown;
    bool button;
    bool popup;
  };
  // The button needs an unrated app and at least 5 calls; the popup also needs a shown count of 0.
  // So 5 calls with one showing give the button alone, and a rated app gets neither, even at 100
  // calls.
  const Row rows[] = {
      {false, 4, 0, false, false},  {false, 5, 0, true, true},       {false, 5, 1, true, false},
      {false, 40, 3, true, false},  {true, 5, 0, false, false},      {true, 100, 1, false, false},
      {false, -1, 0, false, false}, {false, INT_MAX, 0, true, true},
  };
  for (const Row& row : rows) {
    // All three values are written for each row, so nothing carries over from the row before.
    RateManager::setRated(row.rated);
    RateManager::setCallTimes(row.calls);
    RateManager::setRatePopupShownCount(row.shown);
    EXPECT_EQ(RateManager::shouldShowRateButton(), row.button)
        << row.rated << " " << row.calls << " " << row.shown;
    EXPECT_EQ(RateManager::shouldShowRatePopup(), row.popup)
        << row.rated << " " << row.calls << " " << row.shown;
  }
}

TEST_F(RateManagerTest, CountersAddUpAndPersistAcrossLaunches) {
  for (int i = 0; i < 5; ++i)
    RateManager::increaseCallTimes(1);
  EXPECT_TRUE(RateManager::shouldShowRatePopup());
  // One showing is enough to silence the popup, while the button stays.
  RateManager::increaseRatePopupShownCount(1);
  EXPECT_FALSE(RateManager::shouldShowRatePopup());
  EXPECT_TRUE(RateManager::shouldShowRateButton());
  RateManager::setBudgeName("/tmp/x-badge-en-medium.png");

  relaunch();
  EXPECT_EQ(RateManager::callTimes(), 5);
  EXPECT_EQ(RateManager::ratePopupShownCount(), 1);
  EXPECT_EQ(RateManager::badgeName(), "/tmp/x-badge-en-medium.png");
  RateManager::setRated(true);
  // The flag was set after the first relaunch, so a second one is needed to show that it reaches
  // the file too.
  relaunch();
  EXPECT_TRUE(RateManager::isRated());
  EXPECT_FALSE(RateManager::shouldShowRateButton());

  // The sum of two 32-bit counts wraps rather than overflowing.
  RateManager::setCallTimes(INT_MAX);
  RateManager::increaseCallTimes(1);
  EXPECT_EQ(RateManager::callTimes(), INT_MIN);
}

}  // namespace
