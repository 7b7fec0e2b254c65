#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <thread>

#include "engine/network/CurlTransfer.h"

namespace engine {

struct DownloadTask {
  static constexpr int ERROR_NO_ERROR = 0;
  static constexpr int ERROR_INVALID_PARAMS = -1;
  static constexpr int ERROR_FILE_OP_FAILED = -2;
  static constexpr int ERROR_IMPL_INTERNAL = -3;  // transfer failed or a status other than 2xx

  std::string identifier;
  std::string requestURL;
  std::string storagePath;
};

// Where the temporary files of a download to `target` are made: the target's folder, then "."
// and a 16-digit tag of the target's name, then ".part-"; six random characters follow. The name
// is 29 bytes for any target, so a target of the longest legal name (255 bytes) can be
// downloaded; the leading dot keeps it apart from file names taken from the network, which
// never start with one.
std::string partFilePrefix(const std::string& target);

// Downloads URLs into files. Each file lands under a temporary name next to its target and is
// renamed over the target only when the whole body arrived with a 2xx status; on any failure
// the temporary file is removed and an older file at the target stays as it was. Callbacks run
// on the main thread, through copies, so a callback may replace the callbacks or start the next
// download. Destroying the downloader cancels its transfers and drops their callbacks.
class Downloader {
 public:
  Downloader();
  explicit Downloader(const TransferLimits& limits);
  ~Downloader();
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

  // Bytes received since the last report, in total, and the expected total (-1 unknown).
  std::function<void(const DownloadTask& task, int64_t bytesReceived, int64_t totalBytesReceived,
                     int64_t totalBytesExpected)>
      onTaskProgress;
  std::function<void(const DownloadTask& task)> onFileTaskSuccess;
  // errorCode is one of DownloadTask::ERROR_*; errorCodeInternal the HTTP status when a reply
  // came, else 0.
  std::function<void(const DownloadTask& task, int errorCode, int errorCodeInternal,
                     const std::string& errorStr)>
      onTaskError;

  std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& srcUrl,
                                                             const std::string& storagePath,
                                                             const std::string& identifier = "");

  void setTransferLimits(const TransferLimits& limits) { _limits = limits; }
  const TransferLimits& getTransferLimits() const { return _limits; }

 private:
  void run(std::shared_ptr<const DownloadTask> task, TransferLimits limits);
  void reportError(std::shared_ptr<const DownloadTask> task, int code, int internal,
                   std::string message);
  void joinFinished();

  struct Worker {
    std::thread thread;
    std::atomic<bool> done{false};
  };

  TransferLimits _limits;
  std::list<Worker> _workers;
  std::atomic<bool> _cancel{false};
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // read on the main thread only
};

}  // namespace engine
