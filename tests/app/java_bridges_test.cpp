/*
 * Checks the C++ wrappers around static Java methods: which class, method, signature and arguments
 * each passes on, and what it returns for an answer, a null or a method that is not there.
 * JavaBridge stands in the middle, answering from the methods a test registers and logging the
 * calls made. Both the registrations and the log are process-wide, so the fixture resets them
 * around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DeviceBridge.h"
#include "app/FrontCameraPreview.h"
#include "app/JavaClasses.h"
#include "app/LocalNotification.h"
#include "engine/platform/JavaBridge.h"
#include "support/LogCapture.h"

namespace {

using engine::JavaBridge;
using Arg = JavaBridge::Arg;

class JavaBridgesTest : public ::testing::Test {
 protected:
  void SetUp() override { JavaBridge::reset(); }
  void TearDown() override { JavaBridge::reset(); }

  // Registers a method that answers `result`.
  static void answer(const char* className, const char* method, const char* signature,
                     JavaBridge::Result result) {
    // The result is captured by value because the method is called long after answer() has
    // returned.
    JavaBridge::registerStaticMethod(className, method, signature,
                                     [result](const std::vector<Arg>&) { return result; });
  }
  // Needs at least one logged call. The reference points into the log, so read it before making
  // the next call.
  static const JavaBridge::Call& lastCall() { return JavaBridge::getCallLog().back(); }
};

TEST_F(JavaBridgesTest, EachWrapperCallsItsMethodWithItsSignature) {
  struct Row {
    std::function<void()> call;
    const char* className;
    const char* method;
    const char* signature;
    std::vector<Arg> args;
  };
  // None of these methods is registered, and the calls are logged all the same. In the signatures
  // the parentheses hold the parameter types and the return type follows:
  // "(Ljava/lang/String;II)V" takes a String and two ints and returns nothing.
  const Row rows[] = {
      {[] { FrontCameraPreview::isAvailable(); },
       kHostActivityClass,
       "isCameraPreviewAvailable",
       "()Z",
       {}},
      {[] { FrontCameraPreview::start(); }, kHostActivityClass, "startCameraPreview", "()V", {}},
      {[] { FrontCameraPreview::stop(); }, kHostActivityClass, "stopCameraPreview", "()V", {}},
      {[] { openApplication("com.kelmora.zoo", "market://details?id=com.kelmora.zoo"); },
       kBaseActivityClass,
       "openApplication",
       "(Ljava/lang/String;Ljava/lang/String;)V",
       {Arg(std::string("com.kelmora.zoo")),
        Arg(std::string("market://details?id=com.kelmora.zoo"))}},
      {[] { getSystemVersion(); },
       kBaseActivityClass,
       "getSystemVersion",
       "()Ljava/lang/String;",
       {}},
      {[] { getDeviceModel(); }, kBaseActivityClass, "getDeviceModel", "()Ljava/lang/String;", {}},
      {[] { LocalNotification::show("Missed call", 3, 60, "extra"); },
       kBaseActivityClass,
       "showLocalNotification",
       "(Ljava/lang/String;II)V",
       {Arg(std::string("Missed call")), Arg(3), Arg(60)}},
      {[] { LocalNotification::cancel(3); },
       kBaseActivityClass,
       "cancelLocalNotification",
       "(I)V",
       {Arg(3)}},
  };
  for (const Row& row : rows) {
    row.call();
    const JavaBridge::Call& call = lastCall();
    EXPECT_EQ(call.className, row.className) << row.method;
    EXPECT_EQ(call.methodName, row.method);
    EXPECT_EQ(call.signature, row.signature) << row.method;
    EXPECT_EQ(call.args, row.args) << row.method;
  }
  // The loop looks only at the last entry, so a wrapper that made an extra call before it would
  // pass there; the total of one call per row catches it.
  EXPECT_EQ(JavaBridge::getCallLog().size(), std::size(rows));
}

TEST_F(JavaBridgesTest, AnswersComeBackAndMissingMethodsGiveDefaults) {
  {
    // The inner scope ends the capture before the methods are registered, so the count covers just
    // these four calls, one error for each missing method.
    testing_support::LogCapture log;
    EXPECT_FALSE(FrontCameraPreview::isAvailable());
    EXPECT_EQ(getSystemVersion(), "");
    EXPECT_EQ(getDeviceModel(), "");
    FrontCameraPreview::start();
    EXPECT_EQ(log.errorCount(), 4u);
  }
  // From here the same wrappers are asked again, so the different results come from the registered
  // answers. The signature must match the one the wrapper uses.
  answer(kHostActivityClass, "isCameraPreviewAvailable", "()Z", true);
  answer(kBaseActivityClass, "getSystemVersion", "()Ljava/lang/String;", std::string("14"));
  answer(kBaseActivityClass, "getDeviceModel", "()Ljava/lang/String;", JavaBridge::Result());
  EXPECT_TRUE(FrontCameraPreview::isAvailable());
  EXPECT_EQ(getSystemVersion(), "14");
  EXPECT_EQ(getDeviceModel(), "");  // a null String
  EXPECT_FALSE(reviewInApp());
}

TEST_F(JavaBridgesTest, TheNotificationsFourthArgumentIsNotPassedOn) {
  LocalNotification::show("text", 1, 2, "");
  LocalNotification::show("text", 1, 2, "anything");
  const auto& calls = JavaBridge::getCallLog();
  ASSERT_EQ(calls.size(), 2u);
  // Comparing the two argument lists with each other shows that the text given last has no
  // influence on what Java receives.
  EXPECT_EQ(calls[0].args, calls[1].args);
}

}  // namespace
