/*
 * Checks that settings written through UserDefault are on disk at once, come back unchanged in a
 * new store, and survive writes that stop halfway and files that are damaged or edited by hand.
 * Each test works in its own temporary directory: it writes through the store or plants a file,
 * drops the store with reopen, and reads the values back from disk. An interrupt hook stops a
 * write before its rename, and a log capture counts the errors reported on the way.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
  // The reset must come first: the writable path is kept by the FileUtils singleton and would be
  // lost with it. Both steps come before a test's first UserDefault::getInstance, which reads the
  // file.
  void SetUp() override {
    engine::resetSingletons();
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
  }
  void TearDown() override {
    // The hook may refer to locals of the test body, which are gone by now, so it is taken out
    // before anything else runs.
    engine::setAtomicWriteInterruptHook(nullptr);
    engine::resetSingletons();
  }
  // A new store instance reading the same file, as after a restart of the app.
  UserDefault* reopen() {
    // Pointers to the old store are dead after this, so callers go on with the one returned.
    UserDefault::destroyInstance();
    return UserDefault::getInstance();
  }
  std::string settingsFile() const { return dir.file(UserDefault::kFileName); }

  // A member, so it outlives TearDown and its path is still valid while the singletons go.
  TempDir dir;
};

TEST_F(UserDefaultTest, ValuesSurviveANewStoreInstance) {
  UserDefault* store = UserDefault::getInstance();
  store->setBoolForKey("sound-on", true);
  store->setIntegerForKey("callTimes", 5);
  store->setFloatForKey("volume", 0.6f);
  store->setDoubleForKey("ratio", 1.0 / 3.0);
  store->setStringForKey("theme-language", "Portuguese-Brazil");
  // The length is given because the text holds a NUL: taken as a plain C string it would end after
  // 5 of its 7 characters. The quote and the backslash must be escaped in the file and come back
  // as they were.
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
  // EXPECT_EQ compares doubles exactly, so a file with too few digits fails here; some doubles
  // need 17. The list reaches the largest finite double and the smallest normal magnitude.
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
  // A stored value is not converted to the type asked for: the string "x" gives the caller's 7,
  // and the flag below gives "d" rather than some text for true. Without a default from the
  // caller, the results are false, 0 and an empty string.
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
  // JSON has no form for NaN or infinity. The setter logs an error and leaves the earlier value
  // alone, so 1.0 is what the reopened store finds.
  store->setFloatForKey("volume", std::numeric_limits<float>::quiet_NaN());
  store->setDoubleForKey("ratio", std::numeric_limits<double>::infinity());
  EXPECT_EQ(logs.errorCount(), 2u);
  EXPECT_EQ(reopen()->getFloatForKey("volume"), 1.0f);
  // Still 2: reading the file back added no error.
  EXPECT_EQ(logs.errorCount(), 2u);
}

TEST_F(UserDefaultTest, KillBetweenTempWriteAndRenameLeavesTheOldValues) {
  UserDefault* store = UserDefault::getInstance();
  store->setIntegerForKey("callTimes", 3);
  store->setStringForKey("deviceToken", "old");

  std::vector<std::string> leftovers;
  // Runs once the temp file is written and before it is renamed over the settings file. Returning
  // false stops there, as a kill at that moment would.
  engine::setAtomicWriteInterruptHook([&](const std::string&, const std::string& tempPath) {
    leftovers.push_back(tempPath);
    return false;
  });
  store->setIntegerForKey("callTimes", 4);
  store->setStringForKey("deviceToken", "new");
  engine::setAtomicWriteInterruptHook(nullptr);
  // Each setter writes at once, so two calls give two temp files.
  ASSERT_EQ(leftovers.size(), 2u);
  EXPECT_NE(leftovers[0], leftovers[1]);  // every write has a temp file of its own
  for (const std::string& leftover : leftovers)
    EXPECT_TRUE(TempDir::exists(leftover));

  LogCapture logs;
  // The hook is gone by now, yet the old values must come back: dropping a store does not save
  // what its failed writes left in memory.
  store = reopen();
  EXPECT_EQ(store->getIntegerForKey("callTimes"), 3);
  EXPECT_EQ(store->getStringForKey("deviceToken"), "old");
  EXPECT_EQ(logs.errorCount(), 0u);
  // The restarted store clears what the torn writes left.
  for (const std::string& leftover : leftovers)
    EXPECT_FALSE(TempDir::exists(leftover));

  store->setIntegerForKey("callTimes", 5);
  EXPECT_EQ(reopen()->getIntegerForKey("callTimes"), 5);
}

// A link planted under the name the store's temp file once had leads nowhere: the store writes
// a new file of its own, and the link's target keeps its bytes.
TEST_F(UserDefaultTest, ALinkPlantedAtTheOldTempNameIsNotFollowed) {
  // A second directory, so the link's target lies outside the one the store writes in.
  TempDir outside;
  const std::string target = outside.write("elsewhere.txt", "not the app's");
  UserDefault* store = UserDefault::getInstance();
  ASSERT_EQ(::symlink(target.c_str(), (settingsFile() + ".tmp").c_str()), 0);
  store->setIntegerForKey("callTimes", 7);
  EXPECT_EQ(TempDir::read(target), "not the app's");
  struct stat info {};
  // lstat looks at the link itself where stat would follow it, so this shows that the settings
  // file is a regular file and not the planted link renamed into place.
  ASSERT_EQ(::lstat(settingsFile().c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(reopen()->getIntegerForKey("callTimes"), 7);
}

TEST_F(UserDefaultTest, FlushRetriesAWriteThatDidNotLand) {
  UserDefault* store = UserDefault::getInstance();
  engine::setAtomicWriteInterruptHook([](const std::string&, const std::string&) { return false; });
  store->setIntegerForKey("shownCount", 1);
  engine::setAtomicWriteInterruptHook(nullptr);
  // No value changes between the failed write and this call, so the store must remember by itself
  // that its last write is still owed.
  store->flush();
  EXPECT_EQ(reopen()->getIntegerForKey("shownCount"), 1);
}

struct BadFile {
  // Becomes the end of the test's name, so it must be unique in the list and keep to characters
  // GoogleTest accepts there.
  const char* name;
  std::string contents;
};

class UserDefaultBadFileTest : public UserDefaultTest,
                               public ::testing::WithParamInterface<BadFile> {};

TEST_P(UserDefaultBadFileTest, LoadsEmptyWithOneErrorThenWritesAGoodFile) {
  // The file has to be in place before getInstance, which loads it.
  dir.write(UserDefault::kFileName, GetParam().contents);
  LogCapture logs;
  UserDefault* store = UserDefault::getInstance();
  EXPECT_EQ(store->getIntegerForKey("callTimes", 42), 42);
  EXPECT_FALSE(store->getBoolForKey("isRated"));
  EXPECT_EQ(store->getStringForKey("deviceToken"), "");
  // One error for the load, none for the getters that then find nothing.
  EXPECT_EQ(logs.errorCount(), 1u);

  // A bad file does not block the store: the next set replaces it with a good one.
  store->setBoolForKey("isRated", true);
  EXPECT_EQ(logs.errorCount(), 1u);
  EXPECT_TRUE(reopen()->getBoolForKey("isRated"));
}

// In nulThenText the length 19 is 16 bytes of JSON, the NUL and the 2 bytes after it. A reader
// that stopped at the NUL would accept the file and return 3 where the test expects 42.
INSTANTIATE_TEST_SUITE_P(
    Files, UserDefaultBadFileTest,
    ::testing::Values(BadFile{"empty", ""}, BadFile{"truncated", "{\"callTimes\": 3, \"isR"},
                      BadFile{"notAnObject", "[1, 2, 3]"}, BadFile{"garbage", "\x01\xff\xfe"},
                      BadFile{"trailingText", "{} {}"},
                      BadFile{"nulThenText", std::string("{\"callTimes\": 3}\0{}", 19)},
                      BadFile{"deep", std::string(100000, '[') + std::string(100000, ']')}),
    [](const ::testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

TEST_F(UserDefaultTest, MissingFileStartsEmptyWithoutAnError) {
  LogCapture logs;
  // No file is the normal state of a first run, unlike a file that is there but cannot be parsed.
  EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("callTimes"), 0);
  EXPECT_EQ(logs.errorCount(), 0u);
}

// Numbers at and past the ends of the double range, as a corrupt or hand-edited file may hold
// them: the file loads (one of these once crashed the load, another read as a huge negative
// number), a number too small for a double reads as zero, one too large is dropped (infinity
// has no JSON form and would have cut the next write short), and the other settings survive the
// next write.
TEST_F(UserDefaultTest, NumbersOutOfTheDoubleRangeLoadSafelyAndTheRestSurvives) {
  struct Case {
    const char* number;
    double read;  // -1: dropped
  };
  // 24999977475001404e292 is about 2.5e308, past the largest double of about 1.8e308, so it is
  // dropped. 2005070.9088008087e-339 is about 2e-333, far below the smallest double of about
  // 4.9e-324, so it reads as zero.
  const Case cases[] = {
      {"2005070.9088008087e-339", 0.0},
      {"0.0000000000000000000000000000001e-300", 0.0},
      {"-1e-400", -0.0},
      {"24999977475001404e292", -1},
      {"-1.8e308", -1},
      {"1.79769313486231581e308", -1},  // past the half-way point to the next power: infinite
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"4.9e-324", 4.9406564584124654e-324},
      {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // The number stands between two other settings, so a load that gave up at it would lose
    // deviceToken. From the second case on, the store of the case before still exists here; reopen
    // must drop it without writing its values over this text.
    dir.write(UserDefault::kFileName,
              std::string(R"({"callTimes": 5, "n": )") + c.number + R"(, "deviceToken": "t"})");
    LogCapture logs;
    UserDefault* store = reopen();
    EXPECT_EQ(logs.errorCount(), 0u);
    // The default is -1, so a dropped number reads as -1. EXPECT_EQ treats -0.0 and 0.0 as equal,
    // so the sign of zero is not checked.
    EXPECT_EQ(store->getDoubleForKey("n", -1), c.read);
    // Setting another key writes the whole file again, with whatever was kept for n, and the
    // reopened store shows that the result still parses.
    store->setBoolForKey("isRated", true);
    UserDefault* again = reopen();
    EXPECT_EQ(logs.errorCount(), 0u);
    EXPECT_EQ(again->getIntegerForKey("callTimes"), 5);
    EXPECT_EQ(again->getStringForKey("deviceToken"), "t");
    EXPECT_TRUE(again->getBoolForKey("isRated"));
  }
}

// A hand-edited file may hold numbers that fit a double but not the type asked for.
TEST_F(UserDefaultTest, NumbersOutOfTheTypesRangeGiveTheDefault) {
  dir.write(UserDefault::kFileName,
            R"({"huge": 1e300, "hugeNegative": -1e300, "floatMax": 3.4028234663852886e38,)"
            R"( "pastInt": 3000000000, "negativeInt": -2147483648})");
  UserDefault* store = UserDefault::getInstance();
  // Converting a double outside the target's range is undefined in C++, so the getter has to check
  // the range first. The value itself is kept: asked for as a double, it is still 1e300.
  EXPECT_EQ(store->getFloatForKey("huge", 0.5f), 0.5f);
  EXPECT_EQ(store->getFloatForKey("hugeNegative", 0.5f), 0.5f);
  // Exactly the largest float, so the limit itself must be accepted.
  EXPECT_EQ(store->getFloatForKey("floatMax", 0.5f), std::numeric_limits<float>::max());
  EXPECT_EQ(store->getDoubleForKey("huge"), 1e300);
  // 3000000000 is past the largest int, 2147483647, and gives the default; -2147483648 is the
  // smallest int and is accepted.
  EXPECT_EQ(store->getIntegerForKey("pastInt", 7), 7);
  EXPECT_EQ(store->getIntegerForKey("negativeInt", 7), std::numeric_limits<int>::min());
}

TEST_F(UserDefaultTest, NonScalarMembersAreIgnored) {
  // An array member reads as if it were absent, and the scalar members beside it still load.
  dir.write(UserDefault::kFileName, R"({"a": [1], "b": {"c": 1}, "n": null, "d": 2, "d": 3})");
  UserDefault* store = UserDefault::getInstance();
  EXPECT_EQ(store->getIntegerForKey("a", -1), -1);
  EXPECT_EQ(store->getIntegerForKey("d"), 2);  // the first of a repeated name
}

}  // namespace
