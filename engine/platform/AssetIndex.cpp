#include "engine/platform/AssetIndex.h"

#include <dirent.h>
#include <sys/stat.h>

namespace engine {
namespace {

// Only names that the listings spell the way the filesystem resolves them.
bool isPlainRelativePath(const std::string& path) {
  if (path.empty() || path[0] == '/') return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    const size_t length = slash - start;
    if (length == 0) return false;
    if (length <= 2 && path.compare(start, length, std::string(length, '.')) == 0) return false;
    start = slash + 1;
  }
  return true;
}

}  // namespace

void AssetIndex::reset(const std::string& root, const std::string& excluded) {
  _root = root;
  _excluded = excluded;
  _folders.clear();
}

const AssetIndex::Folder& AssetIndex::folder(const std::string& relativeFolder) {
  auto known = _folders.find(relativeFolder);
  if (known != _folders.end()) return known->second;
  Folder& listed = _folders[relativeFolder];
  DIR* dir = ::opendir((_root + relativeFolder).c_str());
  if (!dir) return listed;
  while (const dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    unsigned char type = entry->d_type;
    if (type == DT_LNK || type == DT_UNKNOWN) {
      // A linked file counts as what it points to, as a probe sees it; a linked folder is left
      // to probes.
      struct stat info;
      if (::fstatat(dirfd(dir), entry->d_name, &info, 0) != 0) continue;
      if (S_ISREG(info.st_mode)) {
        type = DT_REG;
      } else if (S_ISDIR(info.st_mode)) {
        type = type == DT_LNK ? DT_LNK : DT_DIR;
      } else {
        continue;
      }
    }
    if (type == DT_REG) {
      listed.files.insert(std::move(name));
    } else if (type == DT_DIR) {
      listed.folders.insert(std::move(name));
    } else if (type == DT_LNK) {
      listed.linkedFolders.insert(std::move(name));
    }
  }
  ::closedir(dir);
  return listed;
}

AssetIndex::Answer AssetIndex::lookup(const std::string& relativePath) {
  if (_root.empty() || !isPlainRelativePath(relativePath)) return Answer::Unknown;
  if (!_excluded.empty() && relativePath.compare(0, _excluded.size(), _excluded) == 0)
    return Answer::Unknown;
  std::string at;  // the folder reached so far
  size_t start = 0;
  for (size_t slash; (slash = relativePath.find('/', start)) != std::string::npos;
       start = slash + 1) {
    const std::string name = relativePath.substr(start, slash - start);
    const Folder& here = folder(at);
    if (here.linkedFolders.count(name)) return Answer::Unknown;
    if (!here.folders.count(name)) return Answer::Absent;
    at += name;
    at += '/';
  }
  return folder(at).files.count(relativePath.substr(start)) ? Answer::Present : Answer::Absent;
}

void AssetIndex::forget(const std::string& relativePath) {
  const size_t slash = relativePath.rfind('/');
  const std::string at = slash == std::string::npos ? "" : relativePath.substr(0, slash + 1);
  auto known = _folders.find(at);
  if (known != _folders.end()) known->second.files.erase(relativePath.substr(slash + 1));
}

}  // namespace engine
