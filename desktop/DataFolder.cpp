/*
 * Turns a path into an absolute folder, creates it with its parents when missing, tests access and
 * takes an exclusive lock without waiting, stopping with a reason at the first step that fails.
 * The lock belongs to the open descriptor, which therefore stays open until the destructor closes
 * it.
 */
#include "DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/platform/FileUtils.h"

DataFolder::~DataFolder() {
  if (_lock >= 0) ::close(_lock);
}

bool DataFolder::open(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  _path = engine::absoluteFolderPath(path);
  // Drops the final slash, so "/a/b/" becomes "/a/b", but keeps a lone "/", which would otherwise
  // become empty.
  const std::string named = _path.size() > 1 ? _path.substr(0, _path.size() - 1) : _path;
  std::error_code code;
  if (std::filesystem::exists(named, code) && !std::filesystem::is_directory(named, code))
    return fail("the data folder " + named + " is a file, not a folder");
  std::filesystem::create_directories(named, code);
  if (!std::filesystem::is_directory(named))
    return fail("cannot make the data folder " + named + ": " + code.message());

  // Asked of the system rather than tried with a file, so a kill here leaves nothing behind.
  if (::access(_path.c_str(), W_OK | X_OK) != 0)
    return fail("cannot write into the data folder " + named + ": " + std::strerror(errno));

  // Close-on-exec: a program the app hands a link to must not keep the folder locked.
  _lock = ::open(_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (_lock < 0) return fail("cannot open the data folder " + named + ": " + std::strerror(errno));
  if (::flock(_lock, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close() may change errno.
    const int why = errno;
    ::close(_lock);
    // Keeps the destructor from closing this number again, when it may belong to another file.
    _lock = -1;
    if (why == EWOULDBLOCK)
      return fail("another toyphone is running on the data folder " + named +
                  "; end it or choose another folder with --data");
    return fail("cannot lock the data folder " + named + ": " + std::strerror(why));
  }
  return true;
}
