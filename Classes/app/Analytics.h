#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// Usage reports on two channels: Firebase screen names and events through the Java part, and
// the maker's statistics API ("openApp", "openBoard", "clickAppInBoard") over HTTP. The device
// token that the statistics server issues is kept under "deviceToken" and sent with every event.
class Analytics {
 public:
  static Analytics* getInstance();

  virtual bool init();

  // Sends "openApp".
  void start();
  // Posts one statistics event; value is sent only for "clickAppInBoard". Returns at once.
  void sendEvent(std::string event, std::string value);
  // The reply handler of every statistics request: a 200 reply to a "POST1" request whose JSON
  // object holds a string "token" stores it (and flushes the store); everything else is ignored.
  void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

  static void firebase_setScreenName(std::string screenName);
  static void firebase_logEvent(std::string eventName, std::map<std::string, std::string> params);

  // The statistics request body, unescaped: the server reads the fields as they are.
  static std::string eventBody(const std::string& token, const std::string& event,
                               const std::string& platform, const std::string& appName,
                               const std::string& value);
  // The Firebase parameter text: key "&" value, pairs joined by "$", in key order.
  static std::string flattenParameters(const std::map<std::string, std::string>& params);
  // The token of a statistics reply body; false when the body is no JSON object or its first
  // "token" member is absent, null or not a string.
  static bool tokenFromReply(const std::string& body, std::string& token);
  // A device token is an opaque id of some dozens of bytes (a UUID is 36, a signed web token a
  // few hundred). A longer one is ignored, with a log, and the stored token kept: it would be
  // written with every save and posted with every event.
  static constexpr size_t kMaxDeviceTokenBytes = 4096;

  static Analytics* s_sharedMoManager;

 protected:
  Analytics() = default;
  virtual ~Analytics() = default;
};
