#pragma once

#include <rapidjson/document.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grownups/ShelfDocuments.h"

namespace engine {
class Downloader;
class HttpClient;
class HttpResponse;
class Ref;
struct TransferLimits;
}  // namespace engine

// The loader of the maker's cross-promotion shelf. One instance for the whole run; it also holds
// the app's own bundle id and the platform word that the statistics client sends.
//
// At launch it asks the shelf server for a descriptor ("root" and "jsonMD5"), reuses the local
// "shelf.json" when its digest matches or downloads it, queues the promoted app's badge and the
// other apps' icons, and fetches them one at a time into the writable folder, skipping every
// file whose local copy matches its digest. At the end of the queue it tells its listener where
// the badge lies. Files stay from run to run, so an unchanged shelf costs one request per start.
class ShelfManager final {
 public:
  // sender (always null), the badge image's local path, true.
  using Listener = std::function<void(engine::Ref*, std::string, bool)>;

  // Creates the loader on first use (storage path, downloader, then init()).
  static ShelfManager* getInstance();

  // Size class "medium", platform word "android", locale from the device language.
  virtual bool init();
  // Replaces the listener; calls it at once when the shelf is already loaded.
  virtual void addEventListener(const Listener& listener);

  // Sends the shelf descriptor request, then the statistics event "openApp". Once per run.
  void startLoad();
  // The whole queue was fetched and every file matched its digest.
  bool isLoaded() const;

  // "android" once the loader exists, "" before.
  static std::string getPlatform();
  static std::string getBundleId();
  static rapidjson::Document* getShelfJSON();
  static std::string getStoragePath();
  static std::string getSizeClass();
  static std::string getLocale();
  static int getNumberOfIcons();

  // Apps of the shelf in "appsOrder" order (this app left out); i below _numberOfIcons.
  std::string getBundleAtIndex(unsigned int i) const;
  // The local path of app i's icon.
  std::string getIconAtIndex(unsigned int i) const;
  // The shelf's link of app i for this platform, "" when it lists none.
  std::string getLinkAtIndex(unsigned int i) const;

  // Time-outs and size cap of the shelf file downloads.
  void setTransferLimits(const engine::TransferLimits& limits);

  static ShelfManager* s_sharedMoManager;
  static rapidjson::Document _shelfJSON;
  static std::string _appBundleId;
  static std::string _promotedAppBundleId;
  static std::string _platform;
  static std::string _sizeClass;
  static std::string _locale;
  static int _numberOfIcons;
  static std::string _storagePath;

  // Never set; read only by the shelf scene's banner link.
  std::string _bannerLink;

 private:
  ShelfManager();
  ~ShelfManager();

  void _requestShelfDataHash();
  void _onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
  void _validateShelfDataHash(std::string md5);
  bool _fileIsValid(std::string name, std::string md5);
  void _buildDownloadQueue();
  void _downloadNextItem();
  void _downloadFile(std::string name, const std::function<void()>& onSuccess,
                     const std::function<void()>& onError);
  void _finalize();

  void onShelfJsonDownloaded();
  void onShelfJsonFailed();
  void onShelfFileDownloaded(const std::string& name);
  void onShelfFileFailed(const std::string& name);
  // An image whose header asks for more than the image bounds could never be shown: it is
  // deleted, so the next start does not meet it again, and counts as a failed download.
  bool refuseOversizedImage(const std::string& name);
  std::string fileDigest(const std::string& name) const;

  Listener _listener;
  std::string _rootUrl;
  std::unique_ptr<engine::Downloader> _downloader;
  std::deque<std::string> _downloadQueue;
  // Of the "shelf.json" read: its digests, and the apps of "appsOrder" (this app left out),
  // copied out so that per-file and per-banner look-ups do not scan the document.
  ShelfDigests _digests;
  std::vector<std::string> _apps;
  bool _queueFinished = false;
  bool _filesValid = false;
};
