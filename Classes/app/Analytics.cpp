/*
 * Sends usage events over two separate channels. sendEvent builds a form-style body from the
 * stored device token, the event and the shelf's platform and bundle id, and posts it. The reply
 * comes back through a lambda to onHttpRequestCompleted, which may store a new token that the next
 * sendEvent picks up. That stored token is the only state linking one event to the next. The
 * firebase methods touch none of this and only forward text to the Java activity.
 */
#include "app/Analytics.h"

#include <rapidjson/document.h>

#include "app/JavaClasses.h"
#include "app/ServerSettings.h"
#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/StrictJson.h"
#include "grownups/ShelfManager.h"

namespace {

const char* const kDeviceTokenKey = "deviceToken";
const char* const kRequestTag = "POST1";
const char* const kClickAppInBoard = "clickAppInBoard";

// A C string's view of a text: everything up to its first NUL byte.
std::string upToFirstNul(const std::string& text) {
  // Without a NUL, find gives npos and substr then takes the whole text.
  return text.substr(0, text.find('\0'));
}

}  // namespace

Analytics* Analytics::s_sharedMoManager = nullptr;

Analytics* Analytics::getInstance() {
  // Created on first use. The registered reset deletes the object and nulls the pointer, so the
  // next call builds a fresh one instead of returning a dangling address.
  if (s_sharedMoManager == nullptr) {
    s_sharedMoManager = new Analytics();
    engine::registerSingletonReset([] {
      delete s_sharedMoManager;
      s_sharedMoManager = nullptr;
    });
  }
  return s_sharedMoManager;
}

bool Analytics::init() {
  return true;
}

void Analytics::start() {
  sendEvent("openApp", "");
}

std::string Analytics::eventBody(const std::string& token, const std::string& event,
                                 const std::string& platform, const std::string& appName,
                                 const std::string& value) {
  std::string body =
      "deviceToken=" + token + "&event=" + event + "&deviceOs=" + platform + "&appName=" + appName;
  // With event "openBoard" the value is dropped. With "clickAppInBoard" and value "x" the body
  // ends in "&appName=...&targetAppName=x".
  if (event == kClickAppInBoard) body += "&targetAppName=" + value;
  return body;
}

void Analytics::sendEvent(std::string event, std::string value) {
  engine::log("Analytics: send event %s", event.c_str());
  std::string token = engine::UserDefault::getInstance()->getStringForKey(kDeviceTokenKey, "");
  ShelfManager::getInstance();
  std::string platform = ShelfManager::getPlatform();
  ShelfManager::getInstance();
  std::string appName = ShelfManager::getBundleId();
  // The cut is made on the finished body, so a NUL inside any field also drops every field after
  // it.
  std::string body = upToFirstNul(eventBody(token, event, platform, appName, value));

  auto* request = new engine::HttpRequest();
  request->setUrl(ServerSettings::statisticsServerUrl() + "/api");
  request->setRequestType(engine::HttpRequest::Type::POST);
  request->setRequestData(body.data(), body.size());
  request->setResponseCallback([this](engine::HttpClient* client, engine::HttpResponse* response) {
    onHttpRequestCompleted(client, response);
  });
  // onHttpRequestCompleted drops replies whose request carries another tag, so without this line
  // no token would ever be stored.
  request->setTag(kRequestTag);
  engine::HttpClient::getInstance()->send(request);
  // Gives up the reference that came with new; the request must not be used here after this.
  request->release();
}

bool Analytics::tokenFromReply(const std::string& body, std::string& token) {
  rapidjson::Document document;
  // The reply's text ends at its first NUL, as the statistics reply is read; within that, strict.
  std::string text = upToFirstNul(body);
  // Both tests are needed: a body such as [1] or "abc" in quotes parses without error, but
  // FindMember may only be called on an object.
  if (engine::parseStrictJson(text.data(), text.size(), document).IsError() || !document.IsObject())
    return false;
  auto member = document.FindMember("token");
  if (member == document.MemberEnd() || !member->value.IsString()) return false;
  // Assigned with its length because a JSON string may contain an escaped NUL, which a plain
  // C-string copy would stop at.
  token.assign(member->value.GetString(), member->value.GetStringLength());
  return true;
}

void Analytics::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
  if (response == nullptr || response->getHttpRequest() == nullptr) return;
  if (response->getHttpRequest()->getTag() != kRequestTag) return;
  if (response->getResponseCode() != 200) return;
  std::string token;
  if (!tokenFromReply(response->getResponseDataString(), token)) return;
  // A token of exactly 4096 bytes is still stored; 4097 is refused. An empty string passes and
  // replaces the stored token.
  if (token.size() > kMaxDeviceTokenBytes) {
    engine::logError("Analytics: a device token of %zu bytes is over %zu and ignored", token.size(),
                     kMaxDeviceTokenBytes);
    return;
  }
  engine::UserDefault* store = engine::UserDefault::getInstance();
  store->setStringForKey(kDeviceTokenKey, token);
  store->flush();
}

std::string Analytics::flattenParameters(const std::map<std::string, std::string>& params) {
  std::string text;
  bool first = true;
  for (const auto& entry : params) {
    // The separator goes before every pair but the first: {a:1, b:2} becomes "a&1$b&2", and an
    // empty map gives "".
    if (!first) text += "$";
    first = false;
    text += entry.first + "&" + entry.second;
  }
  return text;
}

void Analytics::firebase_setScreenName(std::string screenName) {
  engine::log("firebase_setScreenName(%s)", screenName.c_str());
  engine::JavaBridge::callStaticVoidMethod(kBaseActivityClass, "firebase_setScreenName",
                                           "(Ljava/lang/String;)V", screenName);
}

void Analytics::firebase_logEvent(std::string eventName,
                                  std::map<std::string, std::string> params) {
  engine::log("firebase_logEvent(%s)", eventName.c_str());
  engine::JavaBridge::callStaticVoidMethod(kBaseActivityClass, "firebase_logEvent",
                                           "(Ljava/lang/String;Ljava/lang/String;)V", eventName,
                                           flattenParameters(params));
}
