#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/base/Singletons.h"
#include "engine/network/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/MainThreadPump.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testing_support::LoopbackServer;
using testing_support::pumpFor;
using testing_support::pumpUntil;
using testing_support::RawTcpServer;

struct Outcome {
  int calls = 0;
  bool onMainThread = true;
  long code = 0;
  bool succeed = false;
  std::string body;
  std::string error;
  std::string tag;
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::resetSingletons();
    HttpClient::getInstance()->setTransferLimits(testing_support::shortTransferLimits());
  }
  void TearDown() override { engine::resetSingletons(); }

  void send(const std::string& url, const std::string& tag,
            HttpRequest::Type type = HttpRequest::Type::GET, const std::string& body = "") {
    auto* request = new HttpRequest();
    request->setUrl(url);
    request->setTag(tag);
    request->setRequestType(type);
    request->setRequestData(body.data(), body.size());
    request->setHeaders({"X-Test: yes"});
    std::thread::id mainThread = std::this_thread::get_id();
    request->setResponseCallback([this, mainThread](HttpClient* client, HttpResponse* response) {
      ASSERT_EQ(client, HttpClient::getInstance());
      ASSERT_NE(response, nullptr);
      Outcome& o = outcomes[response->getHttpRequest()->getTag()];
      ++o.calls;
      o.onMainThread = o.onMainThread && std::this_thread::get_id() == mainThread;
      o.code = response->getResponseCode();
      o.succeed = response->isSucceed();
      o.body = response->getResponseDataString();
      o.error = response->getErrorBuffer();
      o.tag = response->getHttpRequest()->getTag();
    });
    HttpClient::getInstance()->send(request);
    request->release();  // the client holds its own reference
  }

  bool allAnswered(size_t count) {
    return pumpUntil([&] { return outcomes.size() == count; });
  }

  std::map<std::string, Outcome> outcomes;
};

TEST_F(HttpClientTest, EachReplyReachesItsCallbackOnceOnTheMainThread) {
  LoopbackServer server;
  RawTcpServer truncated("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part", false);
  std::string refused = "http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort());

  struct Case {
    std::string tag, url;
    long code;
    bool succeed;
    std::string body;
  };
  std::vector<Case> cases = {
      {"ok", server.url("/ok"), 200, true, "hello"},
      {"notFound", server.url("/missing"), 404, false, "nope"},
      {"serverError", server.url("/error"), 500, false, "boom"},
      {"refused", refused + "/ok", -1, false, ""},
      {"truncated", truncated.url("/"), -1, false, ""},
      {"oversized", server.url("/big"), -1, false, ""},
      {"oversizedChunked", server.url("/big-chunked"), -1, false, ""},
      {"badScheme", "file:///etc/passwd", -1, false, ""},
  };
  for (const Case& c : cases)
    send(c.url, c.tag);
  send(server.url("/echo"), "post", HttpRequest::Type::POST, "a=1&b=2");

  ASSERT_TRUE(allAnswered(cases.size() + 1));
  pumpFor(100ms);  // nothing arrives twice
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const Outcome& o = outcomes[c.tag];
    EXPECT_EQ(o.calls, 1);
    EXPECT_TRUE(o.onMainThread);
    EXPECT_EQ(o.tag, c.tag);
    EXPECT_EQ(o.code, c.code);
    EXPECT_EQ(o.succeed, c.succeed);
    EXPECT_EQ(o.body, c.body);
    EXPECT_EQ(o.error.empty(), c.succeed);
  }
  EXPECT_EQ(outcomes["post"].body, "a=1&b=2|yes");
  EXPECT_NE(outcomes["oversized"].error.find("larger than 1000"), std::string::npos);
}

TEST_F(HttpClientTest, SilentAndStalledServersTimeOutInBoundedTime) {
  LoopbackServer server;
  RawTcpServer silent("", true);
  auto start = std::chrono::steady_clock::now();
  send(silent.url("/"), "silent");
  send(server.url("/trickle"), "trickle");
  ASSERT_TRUE(allAnswered(2));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
  for (const char* tag : {"silent", "trickle"}) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(outcomes[tag].calls, 1);
    EXPECT_EQ(outcomes[tag].code, -1);
    EXPECT_FALSE(outcomes[tag].succeed);
    EXPECT_FALSE(outcomes[tag].error.empty());
  }
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsAndDropsPendingCallbacks) {
  LoopbackServer server;
  RawTcpServer silent("", true);
  send(server.url("/ok"), "answered");
  for (int i = 0; i < 6; ++i)
    send(silent.url("/"), "pending" + std::to_string(i));
  // Let the fast one finish on its worker, but do not run its callback yet.
  std::this_thread::sleep_for(200ms);
  auto start = std::chrono::steady_clock::now();
  HttpClient::destroyInstance();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  pumpFor(100ms);
  EXPECT_TRUE(outcomes.empty());
}

TEST_F(HttpClientTest, ACallbackMaySendTheNextRequest) {
  LoopbackServer server;
  auto* first = new HttpRequest();
  first->setUrl(server.url("/ok"));
  first->setResponseCallback(
      [&](HttpClient*, HttpResponse*) { send(server.url("/ok"), "second"); });
  HttpClient::getInstance()->send(first);
  first->release();
  ASSERT_TRUE(allAnswered(1));
  EXPECT_EQ(outcomes["second"].code, 200);
}

}  // namespace
