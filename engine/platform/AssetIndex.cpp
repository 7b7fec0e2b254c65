#include "engine/platform/AssetIndex.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

void AssetIndex::reset(const std::string& root, const std::string& excluded) {
  _root = root;
  _excluded = excluded;
  _folders.clear();
}

bool AssetIndex::vouchesFor(const std::string& fullPath) const {
  if (_root.empty() || fullPath.size() <= _root.size() ||
      fullPath.compare(0, _root.size(), _root) != 0)
    return false;
  if (!_excluded.empty() && fullPath.compare(0, _excluded.size(), _excluded) == 0) return false;
  // Only names spelled the way the filesystem resolves them.
  size_t start = _root.size();
  while (start <= fullPath.size()) {
    size_t slash = fullPath.find('/', start);
    if (slash == std::string::npos) slash = fullPath.size();
    const size_t length = slash - start;
    if (length == 0) return false;
    if (length <= 2 && fullPath.compare(start, length, "..", length) == 0) return false;
    start = slash + 1;
  }
  return true;
}

const AssetIndex::Names& AssetIndex::list(const std::string& folder) {
  Names& names = _folders[folder];
  // A folder that does not exist (or is not one) lists as empty, as every probe in it fails.
  // Read with getdents64 into a buffer on the stack: opendir would also stat the folder and
  // allocate a buffer, and the launch lists most of the asset folders.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return names;
  alignas(struct dirent64) char buffer[8192];
  ssize_t got;
  while ((got = ::getdents64(fd, buffer, sizeof buffer)) > 0) {
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      at += entry->d_reclen;
      bool file = entry->d_type == DT_REG;
      if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
        // A link counts as what it points to, as a probe sees it.
        struct stat info;
        file = ::fstatat(fd, entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
      }
      if (file) names.insert(entry->d_name);
    }
  }
  ::close(fd);
  return names;
}

AssetIndex::Answer AssetIndex::lookup(const std::string& fullPath) {
  if (!vouchesFor(fullPath)) return Answer::Unknown;
  const size_t nameStart = fullPath.rfind('/') + 1;
  _folder.assign(fullPath, 0, nameStart);
  auto listed = _folders.find(_folder);
  const Names& names = listed != _folders.end() ? listed->second : list(_folder);
  _name.assign(fullPath, nameStart, std::string::npos);
  return names.count(_name) ? Answer::Present : Answer::Absent;
}

void AssetIndex::forget(const std::string& fullPath) {
  const size_t nameStart = fullPath.rfind('/') + 1;
  auto listed = _folders.find(fullPath.substr(0, nameStart));
  if (listed != _folders.end()) listed->second.erase(fullPath.substr(nameStart));
}

}  // namespace engine
