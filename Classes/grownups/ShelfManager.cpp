#include "grownups/ShelfManager.h"

#include "app/Analytics.h"
#include "app/LocalizationManager.h"
#include "app/ServerSettings.h"
#include "engine/base/Singletons.h"
#include "engine/network/Downloader.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/platform/FileUtils.h"

ShelfManager* ShelfManager::s_sharedMoManager = nullptr;
std::string ShelfManager::_appBundleId = "com.kelmora.phone";
std::string ShelfManager::_platform;
std::string ShelfManager::_sizeClass;
std::string ShelfManager::_locale;
std::string ShelfManager::_storagePath;

ShelfManager::ShelfManager() : _downloader(std::make_unique<engine::Downloader>()) {
  _storagePath = engine::FileUtils::getInstance()->getWritablePath();
}

ShelfManager::~ShelfManager() = default;

ShelfManager* ShelfManager::getInstance() {
  if (s_sharedMoManager == nullptr) {
    s_sharedMoManager = new ShelfManager();
    engine::registerSingletonReset([] {
      delete s_sharedMoManager;
      s_sharedMoManager = nullptr;
      _platform.clear();
      _sizeClass.clear();
      _locale.clear();
      _storagePath.clear();
    });
    if (!s_sharedMoManager->init()) {
      delete s_sharedMoManager;
      s_sharedMoManager = nullptr;
    }
  }
  return s_sharedMoManager;
}

bool ShelfManager::init() {
  _sizeClass = "medium";
  _platform = "android";
  _locale = LocalizationManager::getLocalizableLanguageCode();
  return true;
}

void ShelfManager::startLoad() {
  _requestShelfDataHash();
  Analytics::getInstance()->start();
}

void ShelfManager::_requestShelfDataHash() {
  auto* request = new engine::HttpRequest();
  request->setUrl(ServerSettings::shelfServerUrl() + "/shelf/" + _platform);
  request->setRequestType(engine::HttpRequest::Type::GET);
  request->setResponseCallback([this](engine::HttpClient* client, engine::HttpResponse* response) {
    _onHttpRequestCompleted(client, response);
  });
  request->setTag("shelf");
  engine::HttpClient::getInstance()->send(request);
  request->release();
}

void ShelfManager::_onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse*) {
  // The descriptor's handling (shelf.json, badge and icons) is built on top of this loader.
}

std::string ShelfManager::getPlatform() {
  return _platform;
}

std::string ShelfManager::getBundleId() {
  return _appBundleId;
}

std::string ShelfManager::getStoragePath() {
  return _storagePath;
}

std::string ShelfManager::getSizeClass() {
  return _sizeClass;
}

std::string ShelfManager::getLocale() {
  return _locale;
}
