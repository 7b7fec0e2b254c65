#include <gtest/gtest.h>

#include "engine/base/Singletons.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::UserDefault;
using testing_support::LogCapture;
using testing_support::TempDir;

class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::resetSingletons();
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
  }
  void TearDown() override {
    engine::setAtomicWriteInterruptHook(nullptr);
    engine::resetSingletons();
  }
  // A new store instance reading the same file, as after a restart of the app.
  UserDefault* reopen() {
    UserDefault::destroyInstance();
    return UserDefault::getInstance();
  }
  std::string settingsFile() const { return dir.file(UserDefault::kFileName); }

  TempDir dir;
};

TEST_F(UserDefaultTest, ValuesSurviveANewStoreInstance) {
  UserDefault* store = UserDefault::getInstance();
  store->setBoolForKey("sound-on", true);
  store->setIntegerForKey("callTimes", 5);
  store->setFloatForKey("volume", 0.6f);
  store->setDoubleForKey("ratio", 1.0 / 3.0);
  store->setStringForKey("theme-language", "Portuguese-Brazil");
  store->setStringForKey("token", std::string("a\"b\\c\0d", 7));
  store->setIntegerForKey("callTimes", 6);  // overwrite, not a second member

  store = reopen();
  EXPECT_TRUE(store->getBoolForKey("sound-on"));
  EXPECT_EQ(store->getIntegerForKey("callTimes"), 6);
  EXPECT_EQ(store->getFloatForKey("volume"), 0.6f);
  EXPECT_EQ(store->getDoubleForKey("ratio"), 1.0 / 3.0);
  EXPECT_EQ(store->getStringForKey("theme-language"), "Portuguese-Brazil");
  EXPECT_EQ(store->getStringForKey("token"), std::string("a\"b\\c\0d", 7));
}

TEST_F(UserDefaultTest, DoublesReadBackBitForBit) {
  const std::vector<double> values = {0.1,
                                      1.0 / 3.0,
                                      7.777777777777777e120,
                                      1e-300,
                                      std::numeric_limits<double>::max(),
                                      -2.2250738585072014e-308,
                                      123456789.123456789};
  UserDefault* store = UserDefault::getInstance();
  for (size_t i = 0; i < values.size(); ++i) {
    store->setDoubleForKey(("d" + std::to_string(i)).c_str(), values[i]);
  }
  store = reopen();
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(store->getDoubleForKey(("d" + std::to_string(i)).c_str()), values[i]) << i;
  }
}

TEST_F(UserDefaultTest, MissingKeysAndWrongTypesGiveTheDefault) {
  UserDefault* store = UserDefault::getInstance();
  store->setStringForKey("name", "x");
  store->setBoolForKey("flag", true);
  EXPECT_EQ(store->getIntegerForKey("name", 7), 7);
  EXPECT_EQ(store->getStringForKey("flag", "d"), "d");
  EXPECT_FALSE(store->getBoolForKey("absent"));
  EXPECT_EQ(store->getIntegerForKey("absent"), 0);
  EXPECT_EQ(store->getStringForKey("absent"), "");
  EXPECT_EQ(store->getDoubleForKey("absent", 2.5), 2.5);
}

TEST_F(UserDefaultTest, NonFiniteNumbersAreRefusedAndTheFileStaysReadable) {
  LogCapture logs;
  UserDefault* store = UserDefault::getInstance();
  store->setFloatForKey("volume", 1.0f);
  store->setFloatForKey("volume", std::numeric_limits<float>::quiet_NaN());
  store->setDoubleForKey("ratio", std::numeric_limits<double>::infinity());
  EXPECT_EQ(logs.errorCount(), 2u);
  EXPECT_EQ(reopen()->getFloatForKey("volume"), 1.0f);
  EXPECT_EQ(logs.errorCount(), 2u);
}

TEST_F(UserDefaultTest, KillBetweenTempWriteAndRenameLeavesTheOldValues) {
  UserDefault* store = UserDefault::getInstance();
  store->setIntegerForKey("callTimes", 3);
  store->setStringForKey("deviceToken", "old");

  engine::setAtomicWriteInterruptHook([](const std::string&) { return false; });
  store->setIntegerForKey("callTimes", 4);
  store->setStringForKey("deviceToken", "new");
  engine::setAtomicWriteInterruptHook(nullptr);
  EXPECT_TRUE(TempDir::exists(settingsFile() + ".tmp"));  // the torn write's leftover

  LogCapture logs;
  store = reopen();
  EXPECT_EQ(store->getIntegerForKey("callTimes"), 3);
  EXPECT_EQ(store->getStringForKey("deviceToken"), "old");
  EXPECT_EQ(logs.errorCount(), 0u);

  // The next write goes through and replaces the leftover.
  store->setIntegerForKey("callTimes", 5);
  EXPECT_FALSE(TempDir::exists(settingsFile() + ".tmp"));
  EXPECT_EQ(reopen()->getIntegerForKey("callTimes"), 5);
}

TEST_F(UserDefaultTest, FlushRetriesAWriteThatDidNotLand) {
  UserDefault* store = UserDefault::getInstance();
  engine::setAtomicWriteInterruptHook([](const std::string&) { return false; });
  store->setIntegerForKey("shownCount", 1);
  engine::setAtomicWriteInterruptHook(nullptr);
  store->flush();
  EXPECT_EQ(reopen()->getIntegerForKey("shownCount"), 1);
}

struct BadFile {
  const char* name;
  std::string contents;
};

class UserDefaultBadFileTest : public UserDefaultTest,
                               public ::testing::WithParamInterface<BadFile> {};

TEST_P(UserDefaultBadFileTest, LoadsEmptyWithOneErrorThenWritesAGoodFile) {
  dir.write(UserDefault::kFileName, GetParam().contents);
  LogCapture logs;
  UserDefault* store = UserDefault::getInstance();
  EXPECT_EQ(store->getIntegerForKey("callTimes", 42), 42);
  EXPECT_FALSE(store->getBoolForKey("isRated"));
  EXPECT_EQ(store->getStringForKey("deviceToken"), "");
  EXPECT_EQ(logs.errorCount(), 1u);

  store->setBoolForKey("isRated", true);
  EXPECT_EQ(logs.errorCount(), 1u);
  EXPECT_TRUE(reopen()->getBoolForKey("isRated"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UserDefaultBadFileTest,
    ::testing::Values(BadFile{"empty", ""}, BadFile{"truncated", "{\"callTimes\": 3, \"isR"},
                      BadFile{"notAnObject", "[1, 2, 3]"}, BadFile{"garbage", "\x01\xff\xfe"},
                      BadFile{"trailingText", "{} {}"},
                      BadFile{"deep", std::string(100000, '[') + std::string(100000, ']')}),
    [](const ::testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

TEST_F(UserDefaultTest, MissingFileStartsEmptyWithoutAnError) {
  LogCapture logs;
  EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("callTimes"), 0);
  EXPECT_EQ(logs.errorCount(), 0u);
}

// A number past the double range reads as infinity, which has no JSON form: kept, it would make
// the next write a torn file and lose every setting at the next start.
TEST_F(UserDefaultTest, NumbersOutOfRangeInTheFileAreDroppedAndTheRestSurvivesTheNextWrite) {
  dir.write(UserDefault::kFileName,
            R"({"callTimes": 5, "huge": 24999977475001404e292, "tiny": -1.8e308})");
  UserDefault* store = UserDefault::getInstance();
  EXPECT_EQ(store->getDoubleForKey("huge", -1), -1);
  store->setBoolForKey("isRated", true);
  LogCapture logs;
  UserDefault* again = reopen();
  EXPECT_EQ(logs.errorCount(), 0u);
  EXPECT_EQ(again->getIntegerForKey("callTimes"), 5);
  EXPECT_TRUE(again->getBoolForKey("isRated"));
}

TEST_F(UserDefaultTest, NonScalarMembersAreIgnored) {
  dir.write(UserDefault::kFileName, R"({"a": [1], "b": {"c": 1}, "n": null, "d": 2, "d": 3})");
  UserDefault* store = UserDefault::getInstance();
  EXPECT_EQ(store->getIntegerForKey("a", -1), -1);
  EXPECT_EQ(store->getIntegerForKey("d"), 2);  // the first of a repeated name
}

}  // namespace
