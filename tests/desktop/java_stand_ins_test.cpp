// The desktop's Java part, called the way the app calls it.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "JavaStandIns.h"
#include "UrlOpener.h"
#include "app/Analytics.h"
#include "app/DeviceBridge.h"
#include "app/FrontCameraPreview.h"
#include "app/JavaClasses.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"

namespace {

class JavaStandInsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The base class sets up first. A test may call install again to move the log, as the
    // unwritable-log test does.
    JavaStandIns::install(_dir.file("firebase.jsonl"));
  }
  // Splits the log at its newlines. Text after the last newline is not returned but fails the
  // expectation: "a\nb\n" gives a and b with start at 4, the text's size, while "a\nb" gives only
  // a and leaves start at 2 of 3. An empty log gives no lines and passes.
  std::vector<std::string> firebaseLines() const {
    std::string text = testing_support::TempDir::read(_dir.file("firebase.jsonl"));
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends with a newline";
    return lines;
  }

  testing_support::TempDir _dir;
  testing_support::TestApplication _app;
};

TEST_F(JavaStandInsTest, FirebaseCallsAreAppendedAsOneJsonObjectPerLine) {
  // A frame here is 1/64 second, a value binary floating point holds exactly, so the log can be
  // compared with the literal 0.5.
  stepFrames(32);  // half a second of game time
  Analytics::firebase_setScreenName("MAIN_MENU");
  Analytics::firebase_logEvent("CALL_BUTTON_PRESSED", {{"number", "12\"3"}, {"a", "b"}});
  std::vector<std::string> lines = firebaseLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], R"({"time":0.5,"method":"firebase_setScreenName","args":["MAIN_MENU"]})");
  // The parameters travel as one string of key&value pairs joined by $, with "a" ahead of "number"
  // although the call names them the other way round. In a raw string the backslash is a real
  // character: it is the JSON escape for the quote in 12"3.
  EXPECT_EQ(
      lines[1],
      R"({"time":0.5,"method":"firebase_logEvent","args":["CALL_BUTTON_PRESSED","a&b$number&12\"3"]})");
  for (const auto& call : engine::JavaBridge::getCallLog())
    EXPECT_TRUE(call.found) << call.methodName;
}

TEST_F(JavaStandInsTest, AnUnwritableLogIsAnErrorNotACrash) {
  // This second install replaces the path given in SetUp. The folder does not exist, so the append
  // has to fail when the call below is made, by which time the log capture is in place.
  JavaStandIns::install(_dir.file("missing-folder/firebase.jsonl"));
  testing_support::LogCapture log;
  Analytics::firebase_setScreenName("SHELF");
  EXPECT_TRUE(log.contains("cannot append"));
}

TEST_F(JavaStandInsTest, DeviceFactsComeFromTheSystem) {
  EXPECT_EQ(getDeviceModel(), JavaStandIns::deviceModel());
  // rfind with position 0 can match only at the very start, so this is a "starts with" check: 0 on
  // a match, npos otherwise.
  EXPECT_EQ(getDeviceModel().rfind("Linux ", 0), 0u);
  EXPECT_FALSE(getSystemVersion().empty());
  EXPECT_EQ(getSystemVersion(), JavaStandIns::systemVersion());
}

TEST_F(JavaStandInsTest, OtherAppsOpenThroughTheirLinkOrTheirStorePage) {
  // A link is opened as it stands. With an empty link the store address is built from the package
  // name instead.
  openApplication("com.kelmora.farm", "https://example.org/farm");
  openApplication("com.kelmora.zoo", "");
  const auto& urls = engine::Application::getOpenedURLs();
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0], "https://example.org/farm");
  EXPECT_EQ(urls[1], "market://details?id=com.kelmora.zoo");
}

TEST_F(JavaStandInsTest, TheCameraPreviewShowsBetweenStartAndStop) {
  EXPECT_TRUE(FrontCameraPreview::isAvailable());
  EXPECT_FALSE(JavaStandIns::isCameraPreviewShowing());
  FrontCameraPreview::start();
  EXPECT_TRUE(JavaStandIns::isCameraPreviewShowing());
  FrontCameraPreview::stop();
  EXPECT_FALSE(JavaStandIns::isCameraPreviewShowing());
}

TEST_F(JavaStandInsTest, EveryMethodTheAppCallsIsAnswered) {
  testing_support::LogCapture log;
  engine::JavaBridge::callStaticVoidMethod(kBaseActivityClass, "setHardwareAccelerated", "(Z)V",
                                           true);
  engine::JavaBridge::callStaticVoidMethod(kBaseActivityClass, "showLocalNotification",
                                           "(Ljava/lang/String;II)V", "Missed call", 1, 2);
  engine::JavaBridge::callStaticVoidMethod(kBaseActivityClass, "cancelLocalNotification", "(I)V",
                                           1);
  EXPECT_EQ(log.errorCount(), 0u);
  for (const auto& call : engine::JavaBridge::getCallLog())
    EXPECT_TRUE(call.found) << call.methodName;
}

// A stand-in for xdg-open that writes the argument it was given next to itself.
std::string writeRecorder(const testing_support::TempDir& dir) {
  // The script writes to $0.arg, its own path plus ".arg". It fills a temporary name first and
  // then renames it, so a test that polls for the final name never reads a half-written file.
  // printf '%s' adds no newline, which keeps the comparison with the URL exact.
  std::string path =
      dir.write("recorder.sh",
                "#!/bin/sh\n"
                "printf '%s' \"$1\" > \"$0.arg.tmp\" && mv \"$0.arg.tmp\" \"$0.arg\"\n");
  // The script is launched as a program in its own right, so it needs the execute bit.
  chmod(path.c_str(), 0755);
  return path;
}

// Polls every 10 ms, up to 500 times, so it gives up after about five seconds. The opener is a
// separate process and may write its file after launchDetached has returned. The last check
// decides the result, also when the file appears during the final sleep.
bool waitForFile(const std::string& path) {
  for (int i = 0; i < 500 && !testing_support::TempDir::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return testing_support::TempDir::exists(path);
}

TEST(UrlOpenerTest, TheUrlReachesTheOpenerAsOneArgumentWithoutAShell) {
  testing_support::TempDir dir;
  std::string recorder = writeRecorder(dir);
  // A shell would split this at the blank, run touch after the semicolon and replace $(id) and
  // `id` with their output. The recorded argument would then differ from the URL, and the file
  // named here would exist.
  const std::string url = "https://example.org/a b?x=1;touch " + dir.file("pwned") + "&y=$(id)`id`";
  ASSERT_TRUE(UrlOpener::launchDetached(recorder, url));
  ASSERT_TRUE(waitForFile(recorder + ".arg"));
  EXPECT_EQ(testing_support::TempDir::read(recorder + ".arg"), url);
  EXPECT_FALSE(testing_support::TempDir::exists(dir.file("pwned")));
}

TEST(UrlOpenerTest, WithoutTheSettingUrlsAreOnlyLogged) {
  testing_support::TestApplication app;
  UrlOpener::install(false);
  testing_support::LogCapture log;
  EXPECT_TRUE(app.openURL("https://example.org/"));
  EXPECT_TRUE(log.contains("openURL: https://example.org/"));
  EXPECT_FALSE(app.openURL("file:///etc/passwd"));  // the application refuses other schemes
  // The handler belongs to the Application class, not to this test's app object, so it would
  // otherwise stay in place for tests that run later in the same process.
  engine::Application::setOpenURLHandler(nullptr);
}

}  // namespace
