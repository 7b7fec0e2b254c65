/*
 * Replaces files through a synced temp file and a rename, and clears away temp files that earlier
 * writes left. writeFileAtomically sends the bytes through writeFully, syncs and closes the temp
 * file, asks the optional hook, renames, then syncs the folder. The order matters: a rename before
 * the sync could put the name on bytes that are not on disk yet. removeLeftoverTempFiles finds its
 * files by the same temp mark.
 */
#include "engine/platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Singletons.h"

namespace engine {
namespace {

std::function<bool(const std::string&, const std::string&)>& interruptHook() {
  static std::function<bool(const std::string&, const std::string&)> hook;
  return hook;
}

const StateReset kResetInterruptHook([] { interruptHook() = nullptr; });

constexpr const char* kTempMark = ".tmp";

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// Errors are ignored: the rename has already replaced the file, so the write still counts as done.
void syncParentFolder(const std::string& path) {
  int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool writeFully(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // After a short write, 4 of 10 bytes for example, the loop goes on with the remaining 6.
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

void setAtomicWriteInterruptHook(
    std::function<bool(const std::string& path, const std::string& tempPath)> hook) {
  interruptHook() = std::move(hook);
}

bool writeFileAtomically(const std::string& path, const std::string& contents) {
  // A new name for every write, made by mkostemp (O_EXCL, so no link is followed): two writers
  // never share a temp file, and nothing planted under a temp name is written through.
  std::string tempPath = path + kTempMark + "-XXXXXX";
  // mkostemp writes the chosen name over the X's, so it gets the string's own buffer.
  int fd = ::mkostemp(&tempPath[0], O_CLOEXEC);
  if (fd < 0) {
    logError("cannot write %s: %s", tempPath.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = writeFully(fd, contents.data(), contents.size()) && ::fsync(fd) == 0;
  // Kept for the log message, as close may overwrite errno.
  int savedErrno = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    logError("cannot write %s: %s", tempPath.c_str(), std::strerror(savedErrno));
    ::unlink(tempPath.c_str());
    return false;
  }
  if (interruptHook() && !interruptHook()(path, tempPath)) return false;
  if (::rename(tempPath.c_str(), path.c_str()) != 0) {
    logError("cannot replace %s: %s", path.c_str(), std::strerror(errno));
    ::unlink(tempPath.c_str());
    return false;
  }
  syncParentFolder(path);
  return true;
}

void removeLeftoverTempFiles(const std::string& path) {
  const size_t slash = path.rfind('/');
  // For "saves/game.dat" the prefix is "game.dat.tmp", which matches "game.dat.tmp-a1B2c3" in
  // "saves/".
  const std::string prefix =
      (slash == std::string::npos ? path : path.substr(slash + 1)) + kTempMark;
  const std::string folder = folderOf(path);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  // Names are gathered first, so the folder does not change while readdir walks it.
  std::vector<std::string> leftovers;
  while (dirent* entry = ::readdir(dir)) {
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0)
      leftovers.push_back(entry->d_name);
  }
  ::closedir(dir);
  for (const std::string& name : leftovers)
    ::unlink((folder + name).c_str());
}

}  // namespace engine
