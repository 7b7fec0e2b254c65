/*
 * Loads pages from a local server into a WebView and checks which hooks it calls and in what
 * order. SetUp() makes the hooks of the shared view append to trace, which the tests of that view
 * compare as a whole, so a missing, extra or misplaced call fails. Loads take real time, so
 * settle(), pumpUntil() and pumpFor() wait for them.
 */
#include <gtest/gtest.h>

#include "engine/network/HttpClient.h"
#include "engine/platform/WebView.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"
#include "support/MainThreadPump.h"

namespace {

using engine::ui::WebView;
using testing_support::pumpFor;
using testing_support::pumpUntil;
using namespace std::chrono_literals;

class WebViewTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::HttpClient::getInstance()->setTransferLimits(testing_support::shortTransferLimits());
    scene = runEmptyScene();
    view = WebView::create();
    // Asked before a load and again for a redirect's target; returning false refuses that load.
    view->setOnShouldStartLoading([this](WebView* sender, const std::string& url) {
      EXPECT_EQ(sender, view);
      trace.push_back("start? " + path(url));
      return allowed.empty() || path(url) == allowed;
    });
    view->setOnDidFinishLoading(
        [this](WebView*, const std::string& url) { trace.push_back("finished " + path(url)); });
    view->setOnDidFailLoading(
        [this](WebView*, const std::string& url) { trace.push_back("failed " + path(url)); });
    view->setOnJSCallback(
        [this](WebView*, const std::string& url) { trace.push_back("js " + url); });
    scene->addChild(view);
  }

  // Cuts the server's address off, so a page reads as /ok in trace; a URL from elsewhere stays
  // whole.
  std::string path(const std::string& url) const {
    std::string base = server.url("");
    return url.compare(0, base.size(), base) == 0 ? url.substr(base.size()) : url;
  }
  // Waits up to three seconds for loading to end, then 20 ms more so that a late callback still
  // lands in trace. False means the load was still going at the limit.
  bool settle() {
    bool done = pumpUntil([this] { return !view->isLoading(); }, 3000ms);
    pumpFor(20ms);
    return done;
  }

  testing_support::LoopbackServer server;
  engine::Scene* scene = nullptr;
  WebView* view = nullptr;
  std::vector<std::string> trace;
  std::string allowed;  // empty: allow every load
};

TEST_F(WebViewTest, A200FinishesAndAnythingElseFails) {
  view->loadURL(server.url("/ok"));
  ASSERT_TRUE(settle());
  view->loadURL(server.url("/missing"));
  ASSERT_TRUE(settle());
  view->loadURL(server.url("/error"));
  ASSERT_TRUE(settle());
  EXPECT_EQ(trace, (std::vector<std::string>{"start? /ok", "finished /ok", "start? /missing",
                                             "failed /missing", "start? /error", "failed /error"}));
  // Failed loads leave the current URL at the last page that finished.
  EXPECT_EQ(view->getCurrentURL(), server.url("/ok"));
}

TEST_F(WebViewTest, RefusedLoadsAndRedirectsGoNowhere) {
  allowed = "/redirect";
  view->loadURL(server.url("/ok"));
  ASSERT_TRUE(settle());
  view->loadURL(server.url("/redirect"));  // allowed, but its target /ok is not
  ASSERT_TRUE(settle());
  // The first /ok is refused at the question; /redirect is let through and its target refused. A
  // refusal brings neither a finished nor a failed entry.
  EXPECT_EQ(trace, (std::vector<std::string>{"start? /ok", "start? /redirect", "start? /ok"}));
  EXPECT_EQ(view->getCurrentURL(), "");

  trace.clear();
  allowed.clear();
  view->loadURL(server.url("/redirect"));
  ASSERT_TRUE(settle());
  EXPECT_EQ(trace, (std::vector<std::string>{"start? /redirect", "start? /ok", "finished /ok"}));
}

TEST_F(WebViewTest, HooksSetAfterLoadUrlStillApply) {
  WebView* late = WebView::create();
  late->loadURL(server.url("/ok"));
  bool finished = false;
  late->setOnDidFinishLoading([&](WebView*, const std::string&) { finished = true; });
  scene->addChild(late);
  EXPECT_TRUE(pumpUntil([&] { return finished; }, 3000ms));
}

TEST_F(WebViewTest, StoppedOrRemovedViewsReportNothing) {
  view->loadURL(server.url("/ok"));
  stepFrames(1);  // the request is out
  view->stopLoading();
  pumpFor(300ms);
  EXPECT_EQ(trace, std::vector<std::string>{"start? /ok"});

  view->loadURL(server.url("/ok"));
  stepFrames(1);
  view->removeFromParent();
  pumpFor(300ms);
  // Each load got as far as its question; neither the stop nor the removal adds an entry.
  EXPECT_EQ(trace, (std::vector<std::string>{"start? /ok", "start? /ok"}));
}

TEST_F(WebViewTest, ScriptsAreRecordedAndTheInterfaceSchemeCallsBack) {
  view->setJavascriptInterfaceScheme("toyphone");
  view->loadURL("toyphone://done?x=1");
  stepFrames(1);
  // A URL of the interface scheme goes to the script callback alone, without the start question.
  EXPECT_EQ(trace, std::vector<std::string>{"js toyphone://done?x=1"});
  view->evaluateJS("document.title = 'a';");
  view->setScalesPageToFit(true);
  EXPECT_EQ(view->getEvaluatedScripts(), std::vector<std::string>{"document.title = 'a';"});
  EXPECT_TRUE(view->getScalesPageToFit());
}

}  // namespace
