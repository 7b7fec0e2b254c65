#include "grownups/ShelfManager.h"

#include <cstdio>

#include "app/Analytics.h"
#include "app/LocalizationManager.h"
#include "app/ServerSettings.h"
#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/network/Downloader.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/PngHeader.h"
#include "grownups/Md5Digest.h"
#include "grownups/ShelfDocuments.h"

namespace {

const char* const kRequestTag = "shelf";
const char* const kShelfJsonName = "shelf.json";

}  // namespace

ShelfManager* ShelfManager::s_sharedMoManager = nullptr;
rapidjson::Document ShelfManager::_shelfJSON;
std::string ShelfManager::_appBundleId = "com.kelmora.phone";
std::string ShelfManager::_promotedAppBundleId;
std::string ShelfManager::_platform;
std::string ShelfManager::_sizeClass;
std::string ShelfManager::_locale;
int ShelfManager::_numberOfIcons = 0;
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
      rapidjson::Document().Swap(_shelfJSON);
      _promotedAppBundleId.clear();
      _platform.clear();
      _sizeClass.clear();
      _locale.clear();
      _numberOfIcons = 0;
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

void ShelfManager::addEventListener(const Listener& listener) {
  _listener = listener;
  if (isLoaded()) _finalize();
}

bool ShelfManager::isLoaded() const {
  return _queueFinished && _filesValid;
}

void ShelfManager::startLoad() {
  _requestShelfDataHash();
  Analytics::getInstance()->start();
}

void ShelfManager::setTransferLimits(const engine::TransferLimits& limits) {
  _downloader->setTransferLimits(limits);
}

void ShelfManager::_requestShelfDataHash() {
  auto* request = new engine::HttpRequest();
  request->setUrl(ServerSettings::shelfServerUrl() + "/shelf/" + _platform);
  request->setRequestType(engine::HttpRequest::Type::GET);
  request->setResponseCallback([this](engine::HttpClient* client, engine::HttpResponse* response) {
    _onHttpRequestCompleted(client, response);
  });
  request->setTag(kRequestTag);
  engine::HttpClient::getInstance()->send(request);
  request->release();
}

void ShelfManager::_onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
  if (response == nullptr || response->getResponseCode() != 200) return;
  std::vector<char>* body = response->getResponseData();
  if (body->empty()) {
    engine::log("Received empty JSON");
    return;
  }
  if (response->getHttpRequest() == nullptr || response->getHttpRequest()->getTag() != kRequestTag)
    return;
  ShelfDescriptor descriptor;
  switch (readShelfDescriptor(body->data(), body->size(), descriptor)) {
    case ShelfReadResult::PARSE_ERROR:
      engine::log("Can't parse response JSON");
      return;
    case ShelfReadResult::INVALID:
      engine::log("Received invalid JSON");
      return;
    case ShelfReadResult::OK:
      break;
  }
  // The files are fetched from "root" only over http or https.
  if (!isShelfRootUrl(descriptor.root)) {
    engine::logError("Shelf root is not an http or https URL");
    return;
  }
  _rootUrl = descriptor.root + "/";
  _validateShelfDataHash(descriptor.jsonMD5);
}

void ShelfManager::_validateShelfDataHash(std::string md5) {
  if (_fileIsValid(kShelfJsonName, md5)) {
    _buildDownloadQueue();
    return;
  }
  // A freshly downloaded "shelf.json" is used as it is; a stale one shows at the next start.
  _downloadFile(
      kShelfJsonName, [this] { onShelfJsonDownloaded(); }, [this] { onShelfJsonFailed(); });
}

void ShelfManager::onShelfJsonDownloaded() {
  _buildDownloadQueue();
}

void ShelfManager::onShelfJsonFailed() {
  // Without "shelf.json" there is nothing to queue: the shelf stays away for this run.
}

bool ShelfManager::_fileIsValid(std::string name, std::string md5) {
  if (!isSafeShelfFileName(name) || md5.empty()) return false;
  std::string path = _storagePath + name;
  engine::FileUtils* files = engine::FileUtils::getInstance();
  if (!files->isFileExist(path)) return false;
  std::vector<unsigned char> content = files->getDataFromFile(path);
  if (content.empty()) return false;
  return md5Hex(content.data(), content.size()) == md5;
}

void ShelfManager::_buildDownloadQueue() {
  std::string path = _storagePath + kShelfJsonName;
  engine::FileUtils* files = engine::FileUtils::getInstance();
  if (!files->isFileExist(path)) {
    engine::log("Can't read shelf.json. File does not exists");
    return;
  }
  std::vector<unsigned char> content = files->getDataFromFile(path);
  switch (readShelfJson(reinterpret_cast<const char*>(content.data()), content.size(), _appBundleId,
                        _platform, _shelfJSON)) {
    case ShelfReadResult::PARSE_ERROR:
      _shelfJSON.SetObject();
      engine::log("Can't parse shelf.json");
      return;
    case ShelfReadResult::INVALID:
      _shelfJSON.SetObject();
      engine::log("Received invalid shelf.json");
      return;
    case ShelfReadResult::OK:
      break;
  }
  // Every entry of this app goes, so the list and the icon count agree.
  dropFromAppsOrder(_shelfJSON, _appBundleId);
  ShelfQueue queue = buildShelfQueue(_shelfJSON, _appBundleId, _locale + "-" + _sizeClass + ".png");
  _promotedAppBundleId = queue.promotedAppBundleId;
  _downloadQueue.assign(queue.files.begin(), queue.files.end());
  _digests = ShelfDigests(_shelfJSON);
  _apps.clear();
  auto order = _shelfJSON.FindMember("appsOrder");
  if (order != _shelfJSON.MemberEnd()) {
    for (const auto& app : order->value.GetArray())  // checked: an array of strings
      _apps.emplace_back(app.GetString(), app.GetStringLength());
  }
  _numberOfIcons = _downloadQueue.size() < 2 ? 0 : static_cast<int>(_downloadQueue.size()) - 1;
  _filesValid = true;
  _downloadNextItem();
}

std::string ShelfManager::fileDigest(const std::string& name) const {
  return _digests.of(name);
}

void ShelfManager::_downloadNextItem() {
  while (true) {
    if (_downloadQueue.empty()) {
      _queueFinished = true;
      _finalize();
      return;
    }
    std::string name = _downloadQueue.front();
    engine::log("Start download %s", name.c_str());
    _downloadQueue.pop_front();
    // A name unfit for the storage folder is never valid, and _downloadFile fails it.
    if (_fileIsValid(name, fileDigest(name))) {
      if (refuseOversizedImage(name)) {
        onShelfFileFailed(name);
        return;
      }
      engine::log("File %s is already downloaded and valid. Skipping...", name.c_str());
      continue;
    }
    _downloadFile(
        name, [this, name] { onShelfFileDownloaded(name); },
        [this, name] { onShelfFileFailed(name); });
    return;
  }
}

void ShelfManager::onShelfFileDownloaded(const std::string& name) {
  engine::log("Successfully downloaded %s", name.c_str());
  if (refuseOversizedImage(name)) {
    onShelfFileFailed(name);
    return;
  }
  _filesValid = _filesValid && _fileIsValid(name, fileDigest(name));
  // A file that fails its digest does not stop the queue.
  _downloadNextItem();
}

bool ShelfManager::refuseOversizedImage(const std::string& name) {
  std::string path = _storagePath + name;
  engine::PngHeader header;
  engine::ImageCheck check = engine::checkPngFile(path, header);
  if (check != engine::ImageCheck::TOO_LARGE) return false;
  engine::logError("Shelf image %s is refused and removed: %s", name.c_str(),
                   engine::imageRefusal(check, header).c_str());
  std::remove(path.c_str());
  return true;
}

void ShelfManager::onShelfFileFailed(const std::string& name) {
  engine::log("Can't download %s", name.c_str());
  _filesValid = false;
}

void ShelfManager::_downloadFile(std::string name, const std::function<void()>& onSuccess,
                                 const std::function<void()>& onError) {
  // Every file is written only inside the storage folder, under a name checked first.
  if (!isSafeShelfFileName(name)) {
    onError();
    return;
  }
  auto onDownloadProgress = [](const engine::DownloadTask&, int64_t, int64_t, int64_t) {};
  auto onDownloadSucceeded = [onSuccess](const engine::DownloadTask&) { onSuccess(); };
  auto onDownloadFailed = [onError](const engine::DownloadTask&, int, int, const std::string&) {
    onError();
  };
  _downloader->onTaskProgress = onDownloadProgress;
  _downloader->onFileTaskSuccess = onDownloadSucceeded;
  _downloader->onTaskError = onDownloadFailed;
  _downloader->createDownloadFileTask(_rootUrl + name, _storagePath + name, "");
}

void ShelfManager::_finalize() {
  if (!_listener) return;
  Listener listener = _listener;  // the listener may replace itself
  listener(nullptr,
           _storagePath + _promotedAppBundleId + "-badge-" + _locale + "-" + _sizeClass + ".png",
           true);
}

std::string ShelfManager::getBundleAtIndex(unsigned int i) const {
  return i < _apps.size() ? _apps[i] : "";
}

std::string ShelfManager::getIconAtIndex(unsigned int i) const {
  return _storagePath + getBundleAtIndex(i) + "-icon-" + _locale + "-" + _sizeClass + ".png";
}

std::string ShelfManager::getLinkAtIndex(unsigned int i) const {
  const rapidjson::Value* links = objectMember(_shelfJSON, "links");
  const rapidjson::Value* app =
      links == nullptr ? nullptr : objectMember(*links, getBundleAtIndex(i));
  return app == nullptr ? "" : stringMember(*app, _platform);
}

std::string ShelfManager::getPlatform() {
  return _platform;
}

std::string ShelfManager::getBundleId() {
  return _appBundleId;
}

rapidjson::Document* ShelfManager::getShelfJSON() {
  return &_shelfJSON;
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

int ShelfManager::getNumberOfIcons() {
  return _numberOfIcons;
}
