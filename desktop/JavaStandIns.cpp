/*
 * Registers handlers for the two activity classes' static methods with the engine's Java bridge,
 * so that calls meant for Java are answered here. A handler gets its arguments as variants, reads
 * the strings through stringArg, and then writes a log line, opens a link, returns a device fact
 * or flips the camera flag. The flag and the count of lost log lines are file-level state, which
 * install() resets and the static getters read.
 */
#include "JavaStandIns.h"

#include <sys/utsname.h>

#include <cstdio>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "app/JavaClasses.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Director.h"

namespace {

using engine::JavaBridge;
using Args = std::vector<JavaBridge::Arg>;

constexpr const char* kStringVoid = "(Ljava/lang/String;)V";
constexpr const char* kStringStringVoid = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kReturnsString = "()Ljava/lang/String;";

bool s_cameraShowing = false;
int s_lostFirebaseLines = 0;

// An index past the end and an argument of another type both read as "", so handlers need no
// checks of their own.
std::string stringArg(const Args& args, size_t index) {
  if (index >= args.size() || !std::holds_alternative<std::string>(args[index])) return "";
  return std::get<std::string>(args[index]);
}

// One line per call: {"time":<game seconds>,"method":"...","args":[...]}.
void appendFirebaseLine(const std::string& logPath, const char* method, const Args& args) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
  json.StartObject();
  json.Key("time");
  engine::Director* director = engine::Director::peekInstance();
  // A call that arrives while there is no director is logged at time 0.
  json.Double(director ? director->getTotalTime() : 0.0);
  json.Key("method");
  json.String(method);
  json.Key("args");
  json.StartArray();
  for (size_t i = 0; i < args.size(); ++i) {
    std::string text = stringArg(args, i);
    // The length is passed explicitly, so a text with a NUL inside is written whole, with the NUL
    // escaped.
    json.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
  }
  json.EndArray();
  json.EndObject();

  // Opened and closed for each call, so a line has left the process's buffer before the handler
  // returns.
  FILE* file = std::fopen(logPath.c_str(), "a");
  bool written = file && std::fprintf(file, "%s\n", buffer.GetString()) >= 0;
  // fclose stands before `written` in the condition so that the file is closed even after a failed
  // fprintf. Its result counts as well, because buffered data may reach the disk, and fail to,
  // only at the close.
  written = file && std::fclose(file) == 0 && written;
  if (!written) {
    engine::logError("JavaStandIns: cannot append to %s", logPath.c_str());
    ++s_lostFirebaseLines;
  }
}

// Wraps a body that returns nothing in the form the bridge expects, with monostate as the void
// result. The body is captured by copy because it is called long after this function has returned.
void registerVoid(const char* className, const char* method, const char* signature,
                  std::function<void(const Args&)> body) {
  JavaBridge::registerStaticMethod(className, method, signature,
                                   [body](const Args& args) -> JavaBridge::Result {
                                     body(args);
                                     return std::monostate();
                                   });
}

}  // namespace

void JavaStandIns::install(const std::string& firebaseLogPath) {
  s_cameraShowing = false;
  s_lostFirebaseLines = 0;

  // The base activity.
  registerVoid(kBaseActivityClass, "setHardwareAccelerated", "(Z)V", [](const Args&) {});
  registerVoid(kBaseActivityClass, "openApplication", kStringStringVoid, [](const Args& args) {
    // Argument 0 is the bundle and argument 1 the link; without an application instance the call
    // does nothing.
    std::string link = applicationLink(stringArg(args, 0), stringArg(args, 1));
    if (engine::Application* app = engine::Application::getInstance()) app->openURL(link);
  });
  JavaBridge::registerStaticMethod(
      kBaseActivityClass, "getSystemVersion", kReturnsString,
      [](const Args&) -> JavaBridge::Result { return systemVersion(); });
  JavaBridge::registerStaticMethod(kBaseActivityClass, "getDeviceModel", kReturnsString,
                                   [](const Args&) -> JavaBridge::Result { return deviceModel(); });
  // The path is captured by value, since the handler outlives install()'s parameter.
  registerVoid(kBaseActivityClass, "firebase_setScreenName", kStringVoid,
               [firebaseLogPath](const Args& args) {
                 appendFirebaseLine(firebaseLogPath, "firebase_setScreenName", args);
               });
  registerVoid(kBaseActivityClass, "firebase_logEvent", kStringStringVoid,
               [firebaseLogPath](const Args& args) {
                 appendFirebaseLine(firebaseLogPath, "firebase_logEvent", args);
               });
  registerVoid(
      kBaseActivityClass, "showLocalNotification", "(Ljava/lang/String;II)V",
      [](const Args& args) { engine::log("notification: %s", stringArg(args, 0).c_str()); });
  registerVoid(kBaseActivityClass, "cancelLocalNotification", "(I)V", [](const Args&) {});

  // The host activity: the front camera is a placeholder the host draws while it shows.
  JavaBridge::registerStaticMethod(kHostActivityClass, "isCameraPreviewAvailable", "()Z",
                                   [](const Args&) -> JavaBridge::Result { return true; });
  // Start and stop only flip the flag; the host learns of it by asking isCameraPreviewShowing().
  registerVoid(kHostActivityClass, "startCameraPreview", "()V",
               [](const Args&) { s_cameraShowing = true; });
  registerVoid(kHostActivityClass, "stopCameraPreview", "()V",
               [](const Args&) { s_cameraShowing = false; });
}

int JavaStandIns::lostFirebaseLines() {
  return s_lostFirebaseLines;
}

bool JavaStandIns::isCameraPreviewShowing() {
  return s_cameraShowing;
}

std::string JavaStandIns::deviceModel() {
  utsname name{};
  // A failed uname still gives a usable model name, whereas systemVersion() answers with an empty
  // string.
  if (uname(&name) != 0) return "Linux";
  return std::string(name.sysname) + " " + name.machine;
}

std::string JavaStandIns::systemVersion() {
  utsname name{};
  if (uname(&name) != 0) return "";
  return name.release;
}

std::string JavaStandIns::applicationLink(const std::string& bundle, const std::string& link) {
  if (!link.empty()) return link;
  return "market://details?id=" + bundle;
}
