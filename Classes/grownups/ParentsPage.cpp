/*
 * Shows one web page under a bar with a back button and keeps the app's surroundings in step with
 * it. createScene mutes the music, then init switches hardware acceleration off, builds the bar
 * and starts the load; onParentsBackTouched reverses both settings and pops the scene. The address
 * is kept in the static parentsPageUrl, which init writes and onStartLoad compares with each
 * requested address. A finished load leads through a delayed action to fillParentsPageFields,
 * which writes the form by script.
 */
#include "grownups/ParentsPage.h"

#include <map>

#include "app/Analytics.h"
#include "app/DeviceBridge.h"
#include "app/JavaClasses.h"
#include "app/LocalizationManager.h"
#include "app/ServerSettings.h"
#include "app/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/WebView.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "grownups/JavaScriptString.h"
#include "grownups/ShelfManager.h"

namespace {

// The site's own language codes, by MyLanguageType (lower-case Portuguese and Chinese forms).
const char* const kPageLanguageCodes[kLanguageCount] = {
    "da", "nl", "en", "fi", "fr",      "de",      "el", "it", "nb", "pt-pt", "pt-br", "ru",
    "es", "sv", "vi", "id", "zh-hant", "zh-hans", "ko", "ms", "th", "ja",    "tr"};

// A type outside the table, negative or too large, yields "en", so the array is not read out of
// bounds.
const char* pageLanguageCode(MyLanguageType type) {
  int index = static_cast<int>(type);
  return index >= 0 && index < kLanguageCount ? kPageLanguageCodes[index] : "en";
}

void setHardwareAccelerated(bool enabled) {
  engine::JavaBridge::callStaticVoidMethod(kBaseActivityClass, "setHardwareAccelerated", "(Z)V",
                                           enabled);
}

}  // namespace

std::string ParentsPage::parentsPageUrl;

namespace {

// The address is static and outlives the page that set it; this hands the engine a function that
// empties it.
const engine::StateReset kForgetThePageUrl([] { ParentsPage::parentsPageUrl.clear(); });

}  // namespace

// The volume drops before the page exists. A null page is skipped, so the caller still receives a
// scene, just an empty one.
engine::Scene* ParentsPage::createScene() {
  SoundManager::setBackgroundMusicVolume(0);
  engine::Scene* scene = engine::Scene::create();
  ParentsPage* page = ParentsPage::create();
  if (page != nullptr) scene->addChild(page);
  return scene;
}

ParentsPage* ParentsPage::create() {
  return engine::createAutoreleased<ParentsPage>();
}

bool ParentsPage::init() {
  if (!Layer::init()) return false;
  Analytics::firebase_setScreenName("PARENTS_PANGE");
  // Paired with the call that passes true in onParentsBackTouched; a change to one needs the
  // other.
  setHardwareAccelerated(false);

  engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  float width = visible.width;
  float height = visible.height;

  auto* back = engine::ui::Button::create("parental-back.png");
  if (back == nullptr) return false;
  back->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    onParentsBackTouched(sender, type);
  });

  // The bar's height follows the button: a button 100 high gives a bar of 140, and the web view
  // below gets the screen's height less 140.
  float barHeight = 1.4f * back->getContentSize().height;
  auto* bar = engine::LayerColor::create(engine::Color4B(0, 184, 210, 255), width, barHeight);
  // The anchor must count here: with (0.5, 1) the position names the bar's top centre, which pins
  // it to the screen's top edge.
  bar->setIgnoreAnchorPointForPosition(false);
  bar->setAnchorPoint(engine::Vec2(0.5f, 1));
  bar->setPosition(width / 2, height);
  addChild(bar);
  // The negative anchor acts as a margin: at x = 0 a button 100 wide has its left edge at 30.
  back->setAnchorPoint(engine::Vec2(-0.3f, 0.5f));
  back->setPosition(0, barHeight / 2);
  bar->addChild(back);

  webView = engine::ui::WebView::create();
  webView->setAnchorPoint(engine::Vec2(0.5f, 0));
  webView->setPosition(width / 2, 0);
  webView->setContentSize(engine::Size(width, height - barHeight));

  // Stored before loadURL because onStartLoad lets an address through by comparing it with this
  // value.
  parentsPageUrl = ServerSettings::parentsSiteUrl() + "/" +
                   pageLanguageCode(LocalizationManager::getLanguageType()) + "/parental-control/";
  webView->loadURL(parentsPageUrl);
  webView->setScalesPageToFit(true);
  webView->setOnShouldStartLoading([this](engine::ui::WebView* sender, const std::string& url) {
    return onStartLoad(sender, url);
  });
  webView->setOnDidFinishLoading(
      [this](engine::ui::WebView* sender, const std::string& url) { onFinishLoad(sender, url); });
  webView->setOnJSCallback(
      [this](engine::ui::WebView* sender, const std::string& url) { onJsCompleted(sender, url); });
  addChild(webView);
  return true;
}

// The view's callbacks hold a bare pointer to this page, so loading is stopped and the view
// detached before the page is gone.
ParentsPage::~ParentsPage() {
  if (webView != nullptr) {
    webView->stopLoading();
    webView->removeFromParentAndCleanup(true);
    webView = nullptr;
  }
}

// Returning false keeps the view on its current page. The comparison is exact, so the same address
// with a fragment or a query added counts as another page and goes to the browser.
bool ParentsPage::onStartLoad(engine::ui::WebView*, std::string url) {
  engine::log("onStartLoad, url is %s", url.c_str());
  if (url == parentsPageUrl) return true;
  // Every other page opens in the platform's browser, never inside the app.
  if (engine::Application* application = engine::Application::getInstance())
    application->openURL(url);
  return false;
}

// Each finished load starts its own delay, so a page that loads again is filled again.
void ParentsPage::onFinishLoad(engine::ui::WebView* sender, std::string url) {
  engine::log("onFinishLoad, url is %s", url.c_str());
  runAction(engine::Sequence::create(
      engine::DelayTime::create(1.0f),
      engine::CallFunc::create([this, sender] { fillParentsPageFields(this, sender); })));
}

void ParentsPage::onJsCompleted(engine::ui::WebView*, std::string url) {
  engine::log("onJsCompleted, url is %s", url.c_str());
}

void ParentsPage::onParentsBackTouched(engine::Ref* sender,
                                       engine::ui::Widget::TouchEventType type) {
  if (type != engine::ui::Widget::TouchEventType::ENDED) return;
  auto* back = static_cast<engine::ui::Button*>(sender);
  // A second touch end finds the button disabled and returns, so popScene runs once and no further
  // scene is popped.
  if (!back->isEnabled()) return;
  back->setEnabled(false);
  back->setBright(true);
  setHardwareAccelerated(true);
  SoundManager::playButtonClick();
  SoundManager::setBackgroundMusicVolume(1);
  engine::Director::getInstance()->popScene();
}

// Without an application object the version and locale are sent as empty text.
void ParentsPage::fillParentsPageFields(ParentsPage*, engine::ui::WebView* view) {
  engine::Application* application = engine::Application::getInstance();
  std::map<std::string, std::string> fields = {
      {"app_bundle", ShelfManager::getBundleId()},
      {"app_version", application != nullptr ? application->getVersion() : ""},
      {"device", getDeviceModel()},
      {"locale", application != nullptr ? application->getCurrentLanguageCode() : ""},
      {"os", getSystemVersion()},
      {"platform", "android"},
  };
  // Each field gets a script of its own: if the page has no element of that name, indexing [0]
  // fails in that script and the other fields are still written.
  for (const auto& field : fields) {
    // The values are written as string literals, so a quote in a device name stays text.
    std::string script = "javascript:(function(){document.getElementsByName('" + field.first +
                         "')[0].value = '" + javaScriptStringBody(field.second) + "';})()";
    engine::log("%s", script.c_str());
    view->evaluateJS(script);
  }
}
