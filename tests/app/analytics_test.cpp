/*
 * Checks the analytics client at three levels: the functions that build an event body, read a
 * token from a reply and flatten parameters, then the HTTP round trip against a loopback server,
 * then the calls into Java. The network tests revolve around one shared value, the "deviceToken"
 * entry of the settings store: an accepted reply writes it and the next event's body carries it.
 * Sending is asynchronous, so these tests pump the main thread until a condition holds before they
 * read the result. Both fixtures reset global state before and after a test, so nothing stored or
 * registered carries over.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/Analytics.h"
#include "app/JavaClasses.h"
#include "app/ServerSettings.h"
#include "engine/base/Singletons.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/UserDefault.h"
#include "grownups/ShelfManager.h"
#include "support/LogCapture.h"
#include "support/MainThreadPump.h"
#include "support/RecordingServer.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"

namespace {

using Params = std::map<std::string, std::string>;

// The event name alone decides whether targetAppName is appended, and the match is case-sensitive:
// "clickAppInBoard" gets the field even when the value is empty, while "ClickAppInBoard" and
// "openBoard" drop a value they are given.
TEST(AnalyticsBody, FieldsInOrderUnescaped) {
  struct Row {
    const char* token;
    const char* event;
    const char* value;
    const char* body;
  };
  const Row rows[] = {
      {"", "openApp", "", "deviceToken=&event=openApp&deviceOs=android&appName=com.kelmora.phone"},
      {"", "openBoard", "com.x",
       "deviceToken=&event=openBoard&deviceOs=android&appName=com.kelmora.phone"},
      {"T1", "clickAppInBoard", "com.x",
       "deviceToken=T1&event=clickAppInBoard&deviceOs=android&appName=com.kelmora.phone"
       "&targetAppName=com.x"},
      {"", "clickAppInBoard", "",
       "deviceToken=&event=clickAppInBoard&deviceOs=android&appName=com.kelmora.phone"
       "&targetAppName="},
      {"", "ClickAppInBoard", "v",
       "deviceToken=&event=ClickAppInBoard&deviceOs=android&appName=com.kelmora.phone"},
      // The server reads the fields as they come: nothing is percent-encoded.
      {"a&b=c d\xC3\xA9", "clickAppInBoard", "x&y=z",
       "deviceToken=a&b=c d\xC3\xA9&event=clickAppInBoard&deviceOs=android"
       "&appName=com.kelmora.phone&targetAppName=x&y=z"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Analytics::eventBody(row.token, row.event, "android", "com.kelmora.phone", row.value),
              row.body);
  }
}

TEST(AnalyticsReply, TokenTable) {
  // The body is a std::string, not a const char*, because one row holds an embedded NUL that a C
  // string would cut off.
  struct Row {
    std::string body;
    bool found;
    std::string token;
  };
  // Among repeated "token" keys the first wins. Text after the closing brace rejects the whole
  // reply, yet a NUL ends the input, so what follows it is not looked at. The last row nests
  // 100000 arrays: the parser has to refuse it without exhausting the stack.
  const Row rows[] = {
      {R"({"token":"abc"})", true, "abc"},
      {R"({"token":""})", true, ""},
      {R"({"token":"first","token":"second"})", true, "first"},
      {R"({"other":1,"token":"x y&z"})", true, "x y&z"},
      {R"({"token":null})", false, ""},
      {R"({"token":5})", false, ""},
      {R"({"token":true})", false, ""},
      {R"({"token":["a"]})", false, ""},
      {R"({"token":{"a":1}})", false, ""},
      {R"(["token","abc"])", false, ""},
      {"", false, ""},
      {"not json", false, ""},
      {R"({"token":"abc"} trailing)", false, ""},
      {std::string(R"({"token":"abc"})") + '\0' + "garbage", true, "abc"},
      {std::string(100000, '[') + std::string(100000, ']'), false, ""},
  };
  for (const Row& row : rows) {
    // The preset makes the empty-token row meaningful: the call must return true and overwrite
    // "unchanged" with "". When nothing is found only the return value is checked, not what the
    // output holds.
    std::string token = "unchanged";
    EXPECT_EQ(Analytics::tokenFromReply(row.body, token), row.found) << row.body.substr(0, 40);
    if (row.found) {
      EXPECT_EQ(token, row.token);
    }
  }
}

// "&" joins a key to its value and "$" joins pairs. Order is that of std::map, by byte value, so
// "B" (0x42) comes before "a" (0x61), and "a" before the longer "ab". Separators inside a key or
// value pass through unescaped.
TEST(AnalyticsFirebase, ParametersFlattenInKeyOrder) {
  EXPECT_EQ(Analytics::flattenParameters({}), "");
  EXPECT_EQ(Analytics::flattenParameters({{"key", "5"}}), "key&5");
  EXPECT_EQ(Analytics::flattenParameters({{"b", "2"}, {"a", "1"}}), "a&1$b&2");
  EXPECT_EQ(Analytics::flattenParameters({{"ab", "2"}, {"a", "1"}, {"B", "0"}}), "B&0$a&1$ab&2");
  EXPECT_EQ(Analytics::flattenParameters({{"k&$", "v$&"}}), "k&$&v$&");
  EXPECT_EQ(Analytics::flattenParameters({{"", ""}}), "&");
}

// A clean engine, the settings store in a temporary folder and the statistics server on
// loopback.
class AnalyticsNetworkTest : public ::testing::Test {
 protected:
  // The reset has to come first, since the writable path is set on the FileUtils instance that
  // exists after it. The fixture's members are already constructed here, so the folder and the
  // server's address are available.
  void SetUp() override {
    engine::resetSingletons();
    testing_support::TestApplication::setLanguage("en");
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    ServerSettings::set("TOYPHONE_STATISTICS_URL", server.baseUrl());
  }
  void TearDown() override { engine::resetSingletons(); }
  std::string storedToken() {
    return engine::UserDefault::getInstance()->getStringForKey("deviceToken", "<none>");
  }
  // Sends one event and waits until the server has it and its reply has been handled.
  testing_support::RecordingServer::Request sendAndWait(const std::string& event,
                                                        const std::string& value) {
    // Counted before sending; taken afterwards, the count could already include this request and
    // the wait would never see it grow.
    size_t before = server.requestCount();
    Analytics::getInstance()->sendEvent(event, value);
    EXPECT_TRUE(testing_support::pumpUntil([&] { return server.requestCount() > before; }));
    // The count shows only that the request arrived. The extra pumping gives the client time to
    // handle the reply, which may leave no visible change to wait for.
    testing_support::pumpFor(std::chrono::milliseconds(150));
    return server.requests().back();
  }
  // Hands the reply handler a response as the HTTP client would.
  void deliver(const std::string& tag, long status, const std::string& body) {
    // The local reference to the request is dropped once the response has been built around it, so
    // the handler reaches the tag through the response. The response itself is released only after
    // the handler has returned.
    auto* request = new engine::HttpRequest();
    request->setTag(tag);
    auto* response = new engine::HttpResponse(request);
    request->release();
    response->setResponseCode(status);
    response->setResponseData(std::vector<char>(body.begin(), body.end()));
    Analytics::getInstance()->onHttpRequestCompleted(nullptr, response);
    response->release();
  }

  // Destroyed in reverse order after TearDown, so the singletons are gone before the server, the
  // folder and finally the application object.
  testing_support::TestApplication app;
  testing_support::TempDir dir;
  testing_support::RecordingServer server;
};

TEST_F(AnalyticsNetworkTest, OpenAppPostsTheBodyAndStoresTheIssuedToken) {
  server.setReply("/api", {200, R"({"token":"tok-1"})"});
  testing_support::LogCapture log;
  Analytics::getInstance()->start();
  EXPECT_TRUE(log.contains("Analytics: send event openApp"));
  ASSERT_TRUE(testing_support::pumpUntil([&] { return storedToken() == "tok-1"; }));
  auto request = server.requests().at(0);
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/api");
  EXPECT_EQ(request.body, "deviceToken=&event=openApp&deviceOs=android&appName=com.kelmora.phone");

  // The token goes with every later event and survives a restart of the store.
  engine::UserDefault::destroyInstance();
  // The reply carries a well-formed token but status 500, so "tok-1" must still be stored at the
  // end.
  server.setReply("/api", {500, R"({"token":"ignored"})"});
  EXPECT_EQ(sendAndWait("clickAppInBoard", "com.kelmora.other").body,
            "deviceToken=tok-1&event=clickAppInBoard&deviceOs=android"
            "&appName=com.kelmora.phone&targetAppName=com.kelmora.other");
  EXPECT_EQ(storedToken(), "tok-1");
}

TEST_F(AnalyticsNetworkTest, OnlyA200ReplyToAPost1RequestWithAStringTokenIsStored) {
  struct Row {
    const char* tag;
    long status;
    std::string body;
    const char* stored;
  };
  // Each rejected row breaks one condition: status, tag, or a string token in an object. An empty
  // string does count as a token and replaces "old".
  const Row rows[] = {
      {"POST1", 200, R"({"token":null})", "old"},
      {"POST1", 200, R"(["tok"])", "old"},
      {"POST1", 200, "", "old"},
      {"POST1", 404, R"({"token":"tok"})", "old"},
      {"POST1", -1, "", "old"},
      {"shelf", 200, R"({"token":"tok"})", "old"},
      {"POST1", 200, R"({"token":42})", "old"},
      {"POST1", 200, R"({"token":"new"})", "new"},
      {"POST1", 200, R"({"token":""})", ""},
  };
  for (const Row& row : rows) {
    // Restored for every row, so a result cannot depend on the row before it.
    engine::UserDefault::getInstance()->setStringForKey("deviceToken", "old");
    deliver(row.tag, row.status, row.body);
    EXPECT_EQ(storedToken(), row.stored) << row.tag << " " << row.status << " " << row.body;
  }
  // A null response must be tolerated; the test passes if the call returns.
  Analytics::getInstance()->onHttpRequestCompleted(nullptr, nullptr);
}

// The bound is inclusive: a token of exactly kMaxDeviceTokenBytes is stored, one byte more is
// refused.
TEST_F(AnalyticsNetworkTest, ATokenOverTheBoundIsIgnoredWithALogAndTheOldOneKept) {
  const std::string longest(Analytics::kMaxDeviceTokenBytes, 't');
  server.setReply("/api", {200, "{\"token\":\"" + longest + "\"}"});
  Analytics::getInstance()->start();
  ASSERT_TRUE(testing_support::pumpUntil([&] { return storedToken() == longest; }));
  for (size_t size : {Analytics::kMaxDeviceTokenBytes + 1, size_t(1) << 20}) {
    // A fresh capture per size keeps the error count at one for each pass.
    testing_support::LogCapture log;
    const std::string line = "device token of " + std::to_string(size) + " bytes";
    server.setReply("/api", {200, "{\"token\":\"" + std::string(size, 'x') + "\"}"});
    Analytics::getInstance()->start();
    // A refused token leaves the store as it was, so the log line is the only sign that the reply
    // has been handled.
    ASSERT_TRUE(testing_support::pumpUntil([&] { return log.contains(line); })) << size;
    EXPECT_EQ(log.errorCount(), 1u) << size;
    EXPECT_EQ(storedToken(), longest) << size;
  }
  // What was kept is what goes out.
  EXPECT_EQ(sendAndWait("openBoard", "").body.substr(0, 12 + longest.size()),
            "deviceToken=" + longest);
}

TEST_F(AnalyticsNetworkTest, AnEmptyStoredTokenLeavesTheFieldEmpty) {
  engine::UserDefault::getInstance()->setStringForKey("deviceToken", "");
  EXPECT_EQ(sendAndWait("openBoard", "ignored").body,
            "deviceToken=&event=openBoard&deviceOs=android&appName=com.kelmora.phone");
}

class FirebaseBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::JavaBridge::reset(); }
  void TearDown() override { engine::JavaBridge::reset(); }
};

TEST_F(FirebaseBridgeTest, ScreenNamesAndEventsReachTheJavaPart) {
  std::vector<std::vector<engine::JavaBridge::Arg>> received;
  // One recorder serves both methods, so the order in received is also the order of the calls.
  auto record = [&](const std::vector<engine::JavaBridge::Arg>& args) {
    received.push_back(args);
    return engine::JavaBridge::Result();
  };
  engine::JavaBridge::registerStaticMethod(kBaseActivityClass, "firebase_setScreenName",
                                           "(Ljava/lang/String;)V", record);
  engine::JavaBridge::registerStaticMethod(kBaseActivityClass, "firebase_logEvent",
                                           "(Ljava/lang/String;Ljava/lang/String;)V", record);
  testing_support::LogCapture log;
  Analytics::firebase_setScreenName("MAIN_MENU");
  Analytics::firebase_logEvent("NUMBER_PAD_BUTTON_PRESSED", {{"theme", "theme4"}, {"key", "7"}});
  EXPECT_TRUE(log.contains("firebase_setScreenName(MAIN_MENU)"));
  EXPECT_TRUE(log.contains("firebase_logEvent(NUMBER_PAD_BUTTON_PRESSED)"));
  // The log line names the event but must leave out its parameters.
  EXPECT_FALSE(log.contains("theme4"));
  using Arg = engine::JavaBridge::Arg;
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0], (std::vector<Arg>{Arg(std::string("MAIN_MENU"))}));
  EXPECT_EQ(received[1], (std::vector<Arg>{Arg(std::string("NUMBER_PAD_BUTTON_PRESSED")),
                                           Arg(std::string("key&7$theme&theme4"))}));
}

// The fixture's reset leaves no method registered, so the lookup fails: exactly one error is
// expected, and it names the method.
TEST_F(FirebaseBridgeTest, AMissingJavaMethodIsLoggedAndTheCallReturns) {
  testing_support::LogCapture log;
  Analytics::firebase_logEvent("RATING", {});
  EXPECT_EQ(log.errorCount(), 1u);
  EXPECT_TRUE(log.contains("firebase_logEvent"));
}

}  // namespace
