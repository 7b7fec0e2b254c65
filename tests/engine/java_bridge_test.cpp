#include <gtest/gtest.h>

#include "engine/base/Singletons.h"
#include "engine/platform/JavaBridge.h"
#include "support/LogCapture.h"

namespace {

using engine::JavaBridge;
using testing_support::LogCapture;

const char* kBase = "org/toyphone/app/HostActivityBase";

class JavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::resetSingletons(); }
  void TearDown() override { engine::resetSingletons(); }
};

TEST_F(JavaBridgeTest, RegisteredMethodsAnswerWithTheirArguments) {
  std::vector<JavaBridge::Arg> seen;
  JavaBridge::registerStaticMethod(kBase, "openApplication",
                                   "(Ljava/lang/String;Ljava/lang/String;)V",
                                   [&](const std::vector<JavaBridge::Arg>& args) {
                                     seen = args;
                                     return JavaBridge::Result{};
                                   });
  JavaBridge::registerStaticMethod(kBase, "isCameraPreviewAvailable", "()Z",
                                   [](const auto&) { return JavaBridge::Result{true}; });
  JavaBridge::registerStaticMethod(
      kBase, "getDeviceModel", "()Ljava/lang/String;",
      [](const auto&) { return JavaBridge::Result{std::string("Pixel")}; });
  JavaBridge::registerStaticMethod(
      kBase, "getSystemVersion", "()Ljava/lang/String;",
      [](const auto&) { return JavaBridge::Result{}; });  // null String
  JavaBridge::registerStaticMethod(kBase, "showLocalNotification", "(Ljava/lang/String;II)V",
                                   [&](const auto& args) {
                                     seen = args;
                                     return JavaBridge::Result{};
                                   });

  LogCapture logs;
  JavaBridge::callStaticVoidMethod(kBase, "openApplication",
                                   "(Ljava/lang/String;Ljava/lang/String;)V", "com.example.app",
                                   std::string("market://details"));
  EXPECT_EQ(seen, (std::vector<JavaBridge::Arg>{std::string("com.example.app"),
                                                std::string("market://details")}));
  EXPECT_TRUE(JavaBridge::callStaticBooleanMethod(kBase, "isCameraPreviewAvailable", "()Z"));
  EXPECT_EQ(JavaBridge::callStaticStringMethod(kBase, "getDeviceModel", "()Ljava/lang/String;"),
            "Pixel");
  EXPECT_EQ(JavaBridge::callStaticStringMethod(kBase, "getSystemVersion", "()Ljava/lang/String;"),
            "");
  JavaBridge::callStaticVoidMethod(kBase, "showLocalNotification", "(Ljava/lang/String;II)V",
                                   "Missed call", 3, 4);
  EXPECT_EQ(seen, (std::vector<JavaBridge::Arg>{std::string("Missed call"), 3, 4}));
  EXPECT_EQ(logs.errorCount(), 0u);
  ASSERT_EQ(JavaBridge::getCallLog().size(), 5u);
  EXPECT_TRUE(JavaBridge::getCallLog()[0].found);
  EXPECT_EQ(JavaBridge::getCallLog()[1].methodName, "isCameraPreviewAvailable");
}

TEST_F(JavaBridgeTest, MissingClassOrMethodLogsAllThreeNamesAndYieldsTheDefault) {
  JavaBridge::registerStaticMethod(
      kBase, "getDeviceModel", "()Ljava/lang/String;",
      [](const auto&) { return JavaBridge::Result{std::string("x")}; });
  struct Case {
    const char* cls;
    const char* method;
  };
  for (Case c : {Case{"org/none/Missing", "setHardwareAccelerated"}, Case{kBase, "noSuchMethod"}}) {
    LogCapture logs;
    JavaBridge::callStaticVoidMethod(c.cls, c.method, "(Z)V", true);
    EXPECT_FALSE(JavaBridge::callStaticBooleanMethod(c.cls, c.method, "()Z"));
    EXPECT_EQ(JavaBridge::callStaticStringMethod(c.cls, c.method, "()Ljava/lang/String;"), "");
    ASSERT_EQ(logs.errorCount(), 3u);
    for (const auto& line : logs.lines()) {
      EXPECT_NE(line.text.find(c.cls), std::string::npos) << line.text;
      EXPECT_NE(line.text.find(c.method), std::string::npos) << line.text;
    }
    EXPECT_TRUE(logs.contains("(Z)V"));
    EXPECT_TRUE(logs.contains("()Z"));
    EXPECT_TRUE(logs.contains("()Ljava/lang/String;"));
  }
  // Same name, other signature: not the registered method.
  LogCapture logs;
  EXPECT_EQ(JavaBridge::callStaticStringMethod(kBase, "getDeviceModel", "(I)Ljava/lang/String;", 1),
            "");
  EXPECT_EQ(logs.errorCount(), 1u);
}

TEST_F(JavaBridgeTest, ASignatureThatDoesNotFitTheArgumentsIsRefused) {
  int calls = 0;
  JavaBridge::registerStaticMethod(kBase, "setHardwareAccelerated", "(Z)V", [&](const auto&) {
    ++calls;
    return JavaBridge::Result{};
  });
  LogCapture logs;
  JavaBridge::callStaticVoidMethod(kBase, "setHardwareAccelerated", "(Z)V", 1);  // an int
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(logs.contains("setHardwareAccelerated"));
  JavaBridge::callStaticVoidMethod(kBase, "setHardwareAccelerated", "(Z)V", true);
  EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

TEST_F(JavaBridgeTest, CallLogKeepsOnlyTheLastCallsUpToItsLimit) {
  EXPECT_EQ(JavaBridge::getCallLogLimit(), JavaBridge::kDefaultCallLogLimit);
  JavaBridge::registerStaticMethod(kBase, "showLocalNotification", "(Ljava/lang/String;II)V",
                                   [](const auto&) { return JavaBridge::Result{}; });
  auto notify = [](int n) {
    JavaBridge::callStaticVoidMethod(kBase, "showLocalNotification", "(Ljava/lang/String;II)V",
                                     "Missed call", n, 0);
  };
  for (int n = 0; n < static_cast<int>(JavaBridge::kDefaultCallLogLimit) + 50; ++n)
    notify(n);
  ASSERT_EQ(JavaBridge::getCallLog().size(), JavaBridge::kDefaultCallLogLimit);
  EXPECT_EQ(std::get<int>(JavaBridge::getCallLog().front().args.at(1)), 50);
  EXPECT_TRUE(JavaBridge::getCallLog().back().found);

  // A smaller limit drops the oldest at once; the newest call stays last.
  JavaBridge::setCallLogLimit(3);
  ASSERT_EQ(JavaBridge::getCallLog().size(), 3u);
  notify(-1);
  ASSERT_EQ(JavaBridge::getCallLog().size(), 3u);
  EXPECT_EQ(std::get<int>(JavaBridge::getCallLog().back().args.at(1)), -1);
  JavaBridge::setCallLogLimit(0);  // kept at one, the last call
  ASSERT_EQ(JavaBridge::getCallLog().size(), 1u);
  EXPECT_EQ(std::get<int>(JavaBridge::getCallLog().back().args.at(1)), -1);
}

}  // namespace
