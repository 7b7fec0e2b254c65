#pragma once

#include <memory>
#include <string>

namespace engine {
class Downloader;
class HttpClient;
class HttpResponse;
}  // namespace engine

// The loader of the maker's cross-promotion shelf. One instance for the whole run; it also holds
// the app's own bundle id and the platform word that the statistics client sends.
class ShelfManager {
 public:
  // Creates the loader on first use (storage path, downloader, then init()).
  static ShelfManager* getInstance();

  // Size class "medium", platform word "android", locale from the device language.
  virtual bool init();

  // Sends the shelf descriptor request, then the statistics event "openApp". Once per run.
  void startLoad();

  // "android" once the loader exists, "" before.
  static std::string getPlatform();
  static std::string getBundleId();
  static std::string getStoragePath();
  static std::string getSizeClass();
  static std::string getLocale();

  virtual ~ShelfManager();

  static ShelfManager* s_sharedMoManager;
  static std::string _appBundleId;
  static std::string _platform;
  static std::string _sizeClass;
  static std::string _locale;
  static std::string _storagePath;

 private:
  ShelfManager();

  void _requestShelfDataHash();
  void _onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

  std::unique_ptr<engine::Downloader> _downloader;
};
