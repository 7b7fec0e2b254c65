#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/Singletons.h"

namespace engine {
namespace {

std::function<bool(const std::string&)>& interruptHook() {
  static std::function<bool(const std::string&)> hook;
  return hook;
}

const StateReset kResetInterruptHook([] { interruptHook() = nullptr; });

void syncParentFolder(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

void setAtomicWriteInterruptHook(std::function<bool(const std::string&)> hook) {
  interruptHook() = std::move(hook);
}

bool writeFileAtomically(const std::string& path, const std::string& contents) {
  const std::string tempPath = path + ".tmp";
  int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    logError("cannot write %s: %s", tempPath.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = writeFully(fd, contents.data(), contents.size()) && ::fsync(fd) == 0;
  int savedErrno = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    logError("cannot write %s: %s", tempPath.c_str(), std::strerror(savedErrno));
    ::unlink(tempPath.c_str());
    return false;
  }
  if (interruptHook() && !interruptHook()(tempPath)) return false;
  if (::rename(tempPath.c_str(), path.c_str()) != 0) {
    logError("cannot replace %s: %s", path.c_str(), std::strerror(errno));
    ::unlink(tempPath.c_str());
    return false;
  }
  syncParentFolder(path);
  return true;
}

}  // namespace engine
