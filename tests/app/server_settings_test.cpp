/*
 * Checks where a server address comes from: a value set at run time, then the environment
 * variable, then the built-in default. Values from outside are checked and tidied before use, and
 * a refused one leaves the default in place with an error in the log.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/ServerSettings.h"
#include "support/LogCapture.h"

namespace {

class ServerSettingsTest : public ::testing::Test {
 protected:
  // The environment belongs to the process and would carry the variable into later tests.
  void TearDown() override { unsetenv(kVariable); }
  static constexpr const char* kVariable = "TOYPHONE_SHELF_URL";
};

TEST_F(ServerSettingsTest, DefaultsAreOnLoopback) {
  unsetenv(kVariable);
  for (const std::string& url :
       {ServerSettings::statisticsServerUrl(), ServerSettings::shelfServerUrl(),
        ServerSettings::parentsSiteUrl()}) {
    // rfind() with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
  }
  EXPECT_FALSE(ServerSettings::supportEmail().empty());
  EXPECT_FALSE(ServerSettings::windowTitle().empty());
}

TEST_F(ServerSettingsTest, EnvironmentOverridesWithItsScheme) {
  struct Row {
    const char* value;
    const char* url;  // null: the default stays
    bool refused;
  };
  // A trailing slash is cut off. A value without a scheme, with one other than http or https, or
  // without a host is refused.
  const Row rows[] = {
      {"https://shelf.example.test", "https://shelf.example.test", false},
      {"http://127.0.0.1:9000/", "http://127.0.0.1:9000", false},
      {"ftp://127.0.0.1", nullptr, true},
      {"127.0.0.1:9000", nullptr, true},
      {"http://", nullptr, true},
      {"", nullptr, false},
  };
  unsetenv(kVariable);
  // Read while the variable is unset, as the rows without a url are compared with this default.
  const std::string builtIn = ServerSettings::shelfServerUrl();
  for (const Row& row : rows) {
    setenv(kVariable, row.value, 1);
    // A new capture for each row starts the error count at zero.
    testing_support::LogCapture log;
    EXPECT_EQ(ServerSettings::shelfServerUrl(), row.url ? row.url : builtIn) << row.value;
    EXPECT_EQ(log.errorCount(), row.refused ? 1u : 0u) << row.value;
  }
}

// A host or a test sets a value without touching the process's environment; it comes first
// and is checked the same way.
TEST_F(ServerSettingsTest, ASetValueComesBeforeTheEnvironment) {
  setenv(kVariable, "http://127.0.0.1:9000", 1);
  // Both sources now hold a valid address, so the result shows which one wins, and the slash is
  // cut from a set value too.
  ServerSettings::set(kVariable, "https://set.example.test/");
  EXPECT_EQ(ServerSettings::shelfServerUrl(), "https://set.example.test");
  ServerSettings::set(kVariable, "");
  EXPECT_EQ(ServerSettings::shelfServerUrl(), "http://127.0.0.1:9000");
}

}  // namespace
