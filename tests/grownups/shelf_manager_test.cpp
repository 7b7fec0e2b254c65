#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Singletons.h"
#include "engine/platform/FileUtils.h"
#include "grownups/ShelfManager.h"
#include "support/MainThreadPump.h"
#include "support/RecordingServer.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"

namespace {

// The shelf server and the statistics server on loopback, the writable folder in /tmp.
class ShelfManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::resetSingletons();
    app.setLanguage("de");
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    setenv("TOYPHONE_SHELF_URL", shelfServer.baseUrl().c_str(), 1);
    setenv("TOYPHONE_STATISTICS_URL", statisticsServer.baseUrl().c_str(), 1);
  }
  void TearDown() override {
    engine::resetSingletons();
    unsetenv("TOYPHONE_SHELF_URL");
    unsetenv("TOYPHONE_STATISTICS_URL");
  }

  testing_support::TestApplication app;
  testing_support::TempDir dir;
  testing_support::RecordingServer shelfServer;
  testing_support::RecordingServer statisticsServer;
};

TEST_F(ShelfManagerTest, OneLoaderSetUpOnFirstUse) {
  EXPECT_EQ(ShelfManager::getPlatform(), "");
  EXPECT_EQ(ShelfManager::getBundleId(), "com.kelmora.phone");
  ShelfManager* loader = ShelfManager::getInstance();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(ShelfManager::getInstance(), loader);
  EXPECT_EQ(ShelfManager::getPlatform(), "android");
  EXPECT_EQ(ShelfManager::getSizeClass(), "medium");
  EXPECT_EQ(ShelfManager::getLocale(), "de");
  EXPECT_EQ(ShelfManager::getStoragePath(), dir.path());
  EXPECT_EQ(ShelfManager::getBundleId(), "com.kelmora.phone");
}

TEST_F(ShelfManagerTest, StartLoadRequestsTheDescriptorThenSendsOpenApp) {
  ShelfManager::getInstance()->startLoad();
  ASSERT_TRUE(testing_support::pumpUntil(
      [&] { return shelfServer.requestCount() == 1 && statisticsServer.requestCount() == 1; }));
  auto descriptor = shelfServer.requests()[0];
  EXPECT_EQ(descriptor.method, "GET");
  EXPECT_EQ(descriptor.path, "/shelf/android");
  auto openApp = statisticsServer.requests()[0];
  EXPECT_EQ(openApp.method, "POST");
  EXPECT_EQ(openApp.path, "/api");
  EXPECT_EQ(openApp.body, "deviceToken=&event=openApp&deviceOs=android&appName=com.kelmora.phone");
}

}  // namespace
