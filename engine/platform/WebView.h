#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
namespace ui {

// A web page as a node. Headless it has no renderer: a load goes through the HTTP client (a
// 200 gives did-finish, anything else did-fail), redirects come back through the
// should-start-loading hook as new navigations, and evaluated scripts are recorded. Loads start
// in the view's next frame step, so hooks set right after loadURL apply to it. URLs of the
// JavaScript interface scheme go to the JS callback instead of loading.
class WebView : public Node {
 public:
  using ccWebViewCallback = std::function<void(WebView* sender, const std::string& url)>;
  using ShouldStartLoading = std::function<bool(WebView* sender, const std::string& url)>;

  static WebView* create();
  bool init() override;
  ~WebView() override;

  void loadURL(const std::string& url);
  void stopLoading();
  void reload();
  void evaluateJS(const std::string& js);
  void setScalesPageToFit(bool scales) { _scalesPageToFit = scales; }
  bool getScalesPageToFit() const { return _scalesPageToFit; }
  // URLs "<scheme>:..." are handed to the JS callback.
  void setJavascriptInterfaceScheme(const std::string& scheme) { _jsScheme = scheme; }

  void setOnShouldStartLoading(const ShouldStartLoading& hook) { _shouldStart = hook; }
  void setOnDidFinishLoading(const ccWebViewCallback& hook) { _didFinish = hook; }
  void setOnDidFailLoading(const ccWebViewCallback& hook) { _didFail = hook; }
  void setOnJSCallback(const ccWebViewCallback& hook) { _jsCallback = hook; }

  // The page shown (the last load that finished) and whether a load is under way.
  const std::string& getCurrentURL() const { return _currentUrl; }
  bool isLoading() const { return _loading || !_pendingUrl.empty(); }
  const std::vector<std::string>& getEvaluatedScripts() const { return _scripts; }

  void update(float dt) override;
  void cleanup() override;

 private:
  void navigate(const std::string& url, int redirectsLeft);
  void finish(const std::string& url, bool ok);

  std::string _pendingUrl;
  std::string _currentUrl;
  std::string _lastRequested;
  bool _loading = false;
  unsigned _generation = 0;  // bumped by every new load and by stopLoading
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  bool _scalesPageToFit = false;
  std::string _jsScheme;
  std::vector<std::string> _scripts;
  ShouldStartLoading _shouldStart;
  ccWebViewCallback _didFinish, _didFail, _jsCallback;
};

}  // namespace ui
}  // namespace engine
