/*
 * Downloads each file on a worker thread of its own and reports back through the main thread's
 * queue. createDownloadFileTask starts the worker, whose run method streams the body into a part
 * file, checks the result and renames the part over the target. Callbacks are never called from
 * the worker: they are posted with a shared alive flag, which lets queued reports outlive the
 * downloader harmlessly. Finished workers are joined when the next task is created, or in the
 * destructor.
 */
#include "engine/network/Downloader.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "engine/network/MainThread.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kPartSuffix = ".part-";
constexpr size_t kRandomLength = 6;  // mkstemp's XXXXXX

// A stable 16-digit tag of a file name (64-bit FNV-1a).
std::string nameTag(const std::string& name) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  // Sixteen hex digits and the closing zero.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return digits;
}

}  // namespace

// For "maps/a.png" the result is "maps/.", the tag of "a.png" and ".part-". A target without a
// slash gives a prefix without a folder.
std::string partFilePrefix(const std::string& target) {
  const size_t slash = target.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return target.substr(0, nameStart) + "." + nameTag(target.substr(nameStart)) + kPartSuffix;
}

namespace {

// A process killed mid-download leaves its part file behind, under a name no later run makes
// again; clearing the target's old parts before each download keeps them from piling up. Parts
// named after the whole target (target + ".part-XXXXXX"), as earlier versions made them, go too.
void removeStaleParts(const std::string& target) {
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
  // Without a slash, npos + 1 wraps to 0 and the whole string is taken as the name.
  const std::string prefixes[] = {partFilePrefix(target).substr(slash + 1),
                                  target.substr(slash + 1) + kPartSuffix};
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    for (const std::string& prefix : prefixes) {
      // The exact length limits the match to a prefix followed by six characters, so longer names
      // that merely start alike are kept.
      if (name.size() == prefix.size() + kRandomLength &&
          name.compare(0, prefix.size(), prefix) == 0)
        ::unlink((folder + "/" + name).c_str());
    }
  }
  ::closedir(dir);
}

// A temporary file in the target's folder, so the final rename never crosses filesystems.
struct PartFile {
  // Owns the file and its descriptor: unless commit succeeds, the destructor deletes the file, so
  // each early return in run cleans up.
  explicit PartFile(const std::string& target)
      : path(partFilePrefix(target) + std::string(kRandomLength, 'X')) {
    // Must precede mkstemp, since the new file would match the stale pattern as well.
    removeStaleParts(target);
    fd = ::mkstemp(path.data());
  }
  ~PartFile() {
    if (fd >= 0) ::close(fd);
    if (!kept) ::unlink(path.c_str());
  }
  bool write(const char* data, size_t size) { return writeFully(fd, data, size); }
  // fsync, close and rename over the target; on failure the file is removed by the destructor.
  bool commit(const std::string& target) {
    // Syncing before the rename keeps a crash from leaving the target's name on contents that
    // never reached the disk.
    bool ok = ::fsync(fd) == 0;
    // The close stands first in the expression so that it runs even after a failed sync. Clearing
    // fd then stops the destructor from closing it again.
    ok = ::close(fd) == 0 && ok;
    fd = -1;
    if (ok && ::rename(path.c_str(), target.c_str()) == 0) kept = true;
    return kept;
  }

  std::string path;
  int fd = -1;
  bool kept = false;
};

}  // namespace

Downloader::Downloader() {
  bindMainThreadQueue();
}

Downloader::Downloader(const TransferLimits& limits) : _limits(limits) {
  bindMainThreadQueue();
}

Downloader::~Downloader() {
  // The order matters: cancelling makes running transfers stop, joining ensures that no worker
  // still uses this object, and clearing the flag silences reports still queued. It must run on
  // the main thread, where the flag is read, and it blocks until the workers end.
  _cancel = true;
  for (Worker& worker : _workers)
    worker.thread.join();
  *_alive = false;
}

// Joins only workers that have set done, so it does not wait for a transfer. The join must precede
// the erase, because destroying a joinable thread ends the process.
void Downloader::joinFinished() {
  for (auto it = _workers.begin(); it != _workers.end();) {
    if (it->done) {
      it->thread.join();
      it = _workers.erase(it);
    } else {
      ++it;
    }
  }
}

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(
    const std::string& srcUrl, const std::string& storagePath, const std::string& identifier) {
  auto task = std::make_shared<DownloadTask>(DownloadTask{identifier, srcUrl, storagePath});
  joinFinished();
  bindMainThreadQueue();
  if (srcUrl.empty() || storagePath.empty() || storagePath.back() == '/') {
    // A refused request starts no worker but still yields a task, and its error takes the same
    // route as others.
    reportError(task, DownloadTask::ERROR_INVALID_PARAMS, 0, "no URL or no file path");
    return task;
  }
  // The list keeps this reference valid while other workers come and go. The limits are copied, so
  // a later setTransferLimits affects only new tasks.
  Worker& worker = _workers.emplace_back();
  worker.thread = std::thread([this, task, limits = _limits, &worker] {
    run(task, limits);
    worker.done = true;
  });
  return task;
}

void Downloader::reportError(std::shared_ptr<const DownloadTask> task, int code, int internal,
                             std::string message) {
  postToMainThread([this, alive = _alive, task, code, internal, message] {
    // Checked before any member is touched, as the downloader may be gone by now.
    if (!*alive) return;
    auto callback = onTaskError;  // a copy: the callback may replace it
    if (callback) callback(*task, code, internal, message);
  });
}

void Downloader::run(std::shared_ptr<const DownloadTask> task, TransferLimits limits) {
  PartFile part(task->storagePath);
  if (part.fd < 0) {
    reportError(task, DownloadTask::ERROR_FILE_OP_FAILED, 0,
                "cannot create a file next to " + task->storagePath + ": " + std::strerror(errno));
    return;
  }
  bool writeFailed = false;
  BodyWriter writer = [&](const char* data, size_t size) {
    // Remembered so that a disk error can be told from a network error after the transfer fails.
    writeFailed = !part.write(data, size);
    return !writeFailed;
  };
  // Progress goes to the main thread at most every 50 ms, and only when bytes came in.
  int64_t reported = 0;
  Clock::time_point lastReport;
  ProgressReporter progress = [&](int64_t received, int64_t expected) {
    Clock::time_point now = Clock::now();
    if (received == reported || now - lastReport < std::chrono::milliseconds(50)) return;
    // The delta counts from the last report sent, not from the last call: reports at 1000 and 2500
    // bytes give 1500. Bytes that arrive after the final report are in no delta, so the success
    // callback marks the end.
    int64_t delta = received - reported;
    reported = received;
    lastReport = now;
    postToMainThread([this, alive = _alive, task, delta, received, expected] {
      if (!*alive) return;
      auto callback = onTaskProgress;
      if (callback) callback(*task, delta, received, expected);
    });
  };

  TransferRequest request;
  request.url = task->requestURL;
  // Blocks until the transfer ends. The writer and the reporter run inside this call on this
  // thread, so the locals they share need no lock.
  TransferResult result = performTransfer(request, limits, writer, progress, &_cancel);
  if (!result.completed) {
    // A cancelled, stalled or oversized transfer gets the internal code, with status 0 if no reply
    // came.
    int code = writeFailed ? DownloadTask::ERROR_FILE_OP_FAILED : DownloadTask::ERROR_IMPL_INTERNAL;
    reportError(task, code, static_cast<int>(result.statusCode), result.error);
    return;
  }
  // The body of an error reply has gone into the part file too; returning here discards it and
  // leaves the target alone.
  if (result.statusCode < 200 || result.statusCode >= 300) {
    reportError(task, DownloadTask::ERROR_IMPL_INTERNAL, static_cast<int>(result.statusCode),
                "HTTP status " + std::to_string(result.statusCode));
    return;
  }
  if (!part.commit(task->storagePath)) {
    reportError(task, DownloadTask::ERROR_FILE_OP_FAILED, static_cast<int>(result.statusCode),
                "cannot move the download to " + task->storagePath);
    return;
  }
  // Posted after the rename, so the callback finds the finished file at its target.
  postToMainThread([this, alive = _alive, task] {
    if (!*alive) return;
    auto callback = onFileTaskSuccess;
    if (callback) callback(*task);
  });
}

}  // namespace engine
