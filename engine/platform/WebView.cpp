/*
 * Runs page loads in steps: loadURL() records the URL, update() takes it, and navigate() offers it
 * to the hooks and sends the request. The response either leads back into navigate() for a
 * redirect or ends in finish(). _generation identifies the current load, so a response that
 * arrives after a new load or a stop is ignored.
 */
#include "engine/platform/WebView.h"

#include "engine/base/RefPtr.h"
#include "engine/network/HttpClient.h"

namespace engine {
namespace ui {
namespace {

constexpr int kMaxRedirects = 10;

}  // namespace

WebView* WebView::create() {
  return createAutoreleased<WebView>();
}

bool WebView::init() {
  if (!Node::init()) return false;
  scheduleUpdate();
  return true;
}

// Response callbacks share this flag, so a late one can tell that the view is gone without
// touching it.
WebView::~WebView() {
  *_alive = false;
}

void WebView::loadURL(const std::string& url) {
  ++_generation;
  _loading = false;
  _pendingUrl = url;
}

void WebView::stopLoading() {
  ++_generation;
  _loading = false;
  _pendingUrl.clear();
}

void WebView::reload() {
  // After a redirect this is the target, not the URL first given to loadURL().
  if (!_lastRequested.empty()) loadURL(_lastRequested);
}

void WebView::evaluateJS(const std::string& js) {
  _scripts.push_back(js);
}

void WebView::cleanup() {
  stopLoading();
  Node::cleanup();
}

void WebView::update(float) {
  if (_pendingUrl.empty()) return;
  std::string url;
  // Emptied before navigating, so a URL that a hook passes to loadURL() stays pending for the next
  // step.
  url.swap(_pendingUrl);
  navigate(url, kMaxRedirects);
}

void WebView::navigate(const std::string& url, int redirectsLeft) {
  RefPtr<WebView> keepAlive(this);  // a hook may remove the view
  // The colon is part of the match: scheme "js" takes "js:go" but not "jsx:go".
  if (!_jsScheme.empty() && url.compare(0, _jsScheme.size() + 1, _jsScheme + ":") == 0) {
    _loading = false;
    ccWebViewCallback hook = _jsCallback;
    if (hook) hook(this, url);
    return;
  }
  unsigned generation = _generation;
  ShouldStartLoading shouldStart = _shouldStart;
  if (shouldStart && !shouldStart(this, url)) {
    if (generation == _generation) _loading = false;  // a refused redirect ends the load
    return;
  }
  if (generation != _generation) return;  // the hook started another load

  _lastRequested = url;
  _loading = true;
  auto* request = new HttpRequest();
  request->setUrl(url);
  request->setTag("webview");
  request->setFollowRedirects(false);
  request->setResponseCallback(
      [this, alive = _alive, generation, url, redirectsLeft](HttpClient*, HttpResponse* response) {
        if (!*alive || generation != _generation) return;  // gone, stopped or superseded
        long code = response->getResponseCode();
        // Ten redirects are followed; an eleventh finds no budget left and ends as a failed load.
        if (code >= 300 && code < 400 && !response->getRedirectUrl().empty() && redirectsLeft > 0) {
          navigate(response->getRedirectUrl(), redirectsLeft - 1);
          return;
        }
        finish(url, code == 200);
      });
  HttpClient::getInstance()->send(request);
  request->release();
}

void WebView::finish(const std::string& url, bool ok) {
  RefPtr<WebView> keepAlive(this);
  _loading = false;
  // A failed load keeps the URL of the last page that finished.
  if (ok) _currentUrl = url;
  ccWebViewCallback hook = ok ? _didFinish : _didFail;
  if (hook) hook(this, url);
}

}  // namespace ui
}  // namespace engine
