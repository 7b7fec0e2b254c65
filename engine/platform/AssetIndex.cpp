#include "engine/platform/AssetIndex.h"

#include <dirent.h>
#include <sys/stat.h>

namespace engine {

void AssetIndex::reset(const std::string& root, const std::string& excluded) {
  _root = root;
  _excluded = excluded;
  _listed.clear();
  _files.clear();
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

void AssetIndex::list(const std::string& folder) {
  _listed.insert(folder);
  // A folder that does not exist (or is not one) lists as empty, as every probe in it fails.
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    bool file = entry->d_type == DT_REG;
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      // A link counts as what it points to, as a probe sees it.
      struct stat info;
      file = ::fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
    }
    if (file) _files.insert(folder + entry->d_name);
  }
  ::closedir(dir);
}

AssetIndex::Answer AssetIndex::lookup(const std::string& fullPath) {
  if (!vouchesFor(fullPath)) return Answer::Unknown;
  _folder.assign(fullPath, 0, fullPath.rfind('/') + 1);
  if (!_listed.count(_folder)) list(_folder);
  return _files.count(fullPath) ? Answer::Present : Answer::Absent;
}

}  // namespace engine
