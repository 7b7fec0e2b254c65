/*
 * Resolves file names, reads whole files and manages the writable folder for one shared object. A
 * relative name goes through fullPathForFilename to the path cache and then to searchFor, which
 * tries each search folder, the resource root last. hasRegularFile answers from the asset listings
 * where they apply and asks the filesystem otherwise. Whatever changes the root, the search paths
 * or the writable folder must also refresh what is derived from them: the joined folders, the path
 * cache or the listings.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/Singletons.h"

namespace engine {
namespace {

FileUtils* s_instance = nullptr;

std::string withTrailingSlash(std::string path) {
  // An empty path stays empty; adding a slash would turn it into the filesystem root.
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

bool isRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// One sized read instead of a byte-by-byte copy: the intro reads hundreds of sounds at launch.
// Plain system calls: stdio would stat the file a second time and allocate a buffer for it.
template <class Container>
bool readWholeFile(const std::string& path, Container& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (ok) {
    out.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    // A file that changed size meanwhile gives what it holds when the read ends.
    char more[4096];
    for (;;) {
      // Once the expected size is filled, reads go to the spare buffer. A 10-byte file takes one
      // read for its bytes and a second that returns 0 and proves the end; anything that was
      // appended is added to the container.
      const bool inPlace = got < out.size();
      char* into = inPlace ? reinterpret_cast<char*>(&out[got]) : more;
      const ssize_t n = ::read(fd, into, inPlace ? out.size() - got : sizeof more);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      if (!inPlace) out.insert(out.end(), more, more + n);
      got += static_cast<size_t>(n);
    }
    // Trims the container when the file turned out shorter than fstat said.
    out.resize(got);
  }
  ::close(fd);
  return ok;
}

}  // namespace

// Makes the path independent of later changes of the current folder: "save" in "/data" becomes
// "/data/save/". An empty path stays empty.
std::string absoluteFolderPath(const std::string& path) {
  if (path.empty() || path[0] == '/') return withTrailingSlash(path);
  char* current = ::getcwd(nullptr, 0);
  if (!current) {
    logError("FileUtils: cannot tell the current folder for %s", path.c_str());
    return withTrailingSlash(path);
  }
  std::string absolute = withTrailingSlash(current) + path;
  std::free(current);
  return withTrailingSlash(absolute);
}

FileUtils* FileUtils::getInstance() {
  if (!s_instance) {
    s_instance = new FileUtils();
    registerSingletonReset(&FileUtils::destroyInstance);
  }
  return s_instance;
}

void FileUtils::destroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

std::string FileUtils::defaultWritablePath() {
  // Relative values are ignored, as the XDG rules say.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return withTrailingSlash(xdg) + "toyphone/";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return withTrailingSlash(home) + ".local/share/toyphone/";
  // The last resort is relative; the constructor makes it absolute.
  return "toyphone-data/";
}

FileUtils::FileUtils() : _writablePath(absoluteFolderPath(defaultWritablePath())) {
  rebuildSearchFolders();
  resetAssetIndex();
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
  _resourceRoot = withTrailingSlash(path);
  rebuildSearchFolders();
  // Cached full paths and listings belong to the old root, so both are dropped.
  purgeCachedEntries();
}

void FileUtils::purgeCachedEntries() {
  _fullPathCache.clear();
  resetAssetIndex();
}

// Sets what the listings cover. With the root "/app/assets/" and the writable folder
// "/app/assets/save/", files below "save/" are checked on disk each time, since the app may create
// them at any moment.
void FileUtils::resetAssetIndex() {
  // No root, or the filesystem's own root: nothing to list. The writable folder is left out.
  const bool listable = _resourceRoot.size() > 1;
  const bool writableBelow =
      listable && _writablePath.compare(0, _resourceRoot.size(), _resourceRoot) == 0;
  _assets.reset(listable ? _resourceRoot : "", writableBelow ? _writablePath : "");
}

// A listing's answer is final: a file added below the resource root after its folder was listed
// counts as absent until the listings are reset.
bool FileUtils::hasRegularFile(const std::string& fullPath) const {
  switch (_assets.lookup(fullPath)) {
    case AssetIndex::Answer::Present:
      return true;
    case AssetIndex::Answer::Absent:
      return false;
    case AssetIndex::Answer::Unknown:
      break;
  }
  return isRegularFile(fullPath);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  _searchPaths = paths;
  rebuildSearchFolders();
  // The same name may now resolve to another folder. The listings stay, as they do not depend on
  // the search order.
  _fullPathCache.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  if (front) {
    _searchPaths.insert(_searchPaths.begin(), path);
  } else {
    _searchPaths.push_back(path);
  }
  rebuildSearchFolders();
  _fullPathCache.clear();
}

// Joins each search path to the resource root unless it is absolute. The root itself goes last, so
// a file in a search path wins over one of the same name there.
void FileUtils::rebuildSearchFolders() {
  _searchFolders.clear();
  for (const std::string& searchPath : _searchPaths)
    _searchFolders.push_back(
        withTrailingSlash(isAbsolutePath(searchPath) ? searchPath : _resourceRoot + searchPath));
  _searchFolders.push_back(_resourceRoot);
}

std::string FileUtils::searchFor(const std::string& filename) const {
  // The launch looks up hundreds of sounds, each in several folders: the candidate is built in
  // one buffer instead of new strings for every folder.
  for (const std::string& folder : _searchFolders) {
    // The buffer is a member shared by all look-ups, so two threads must not search at the same
    // time.
    _candidate.assign(folder).append(filename);
    if (hasRegularFile(_candidate)) return _candidate;
  }
  return std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  if (filename.empty()) return "";
  // Absolute paths come back unchecked; the file may not exist.
  if (isAbsolutePath(filename)) return filename;
  auto cached = _fullPathCache.find(filename);
  if (cached != _fullPathCache.end()) return cached->second;
  std::string found = searchFor(filename);
  // Only hits are cached: a file that appears later (a download) must still be found.
  if (!found.empty()) _fullPathCache.emplace(filename, found);
  return found;
}

bool FileUtils::isFileExist(const std::string& filename) const {
  // Needs its own check, because fullPathForFilename returns an absolute path whether or not the
  // file exists.
  if (isAbsolutePath(filename)) return hasRegularFile(filename);
  return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
  std::string full = isAbsolutePath(path) ? path : _resourceRoot + path;
  struct stat info;
  return ::stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
  std::vector<unsigned char> data;
  std::string path = fullPathForFilename(filename);
  // A failed read may leave some bytes behind, so they are cleared: the caller gets the whole file
  // or nothing. An empty file and a failure look the same.
  if (path.empty() || !readWholeFile(path, data)) data.clear();
  return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
  std::string text;
  std::string path = fullPathForFilename(filename);
  if (path.empty() || !readWholeFile(path, text)) text.clear();
  return text;
}

// Creates the folder when it is first asked for. After a failure the flag stays unset, so the next
// call tries again; the path is returned either way.
std::string FileUtils::getWritablePath() const {
  if (!_writablePathCreated) {
    if (createDirectory(_writablePath)) {
      _writablePathCreated = true;
    } else {
      logError("FileUtils: cannot create the writable folder %s", _writablePath.c_str());
    }
  }
  return _writablePath;
}

void FileUtils::setWritablePath(const std::string& path) {
  _writablePath = absoluteFolderPath(path);
  // The new folder may not exist yet, so the next getWritablePath() creates it.
  _writablePathCreated = false;
  // The listings leave the writable folder out.
  resetAssetIndex();
}

bool FileUtils::createDirectory(const std::string& path) const {
  if (path.empty()) return false;
  // mkdir -p: create each missing component in turn.
  std::string partial;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    partial = path.substr(0, slash);
    // For "/a/b/" the steps are "" (skipped), "/a", "/a/b" and "/a/b/"; components that already
    // exist give EEXIST and are passed over.
    if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    start = slash + 1;
  }
  struct stat info;
  // EEXIST is also what a plain file of that name gives, so the result is checked to be a folder.
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileUtils::removeFile(const std::string& path) const {
  if (::unlink(path.c_str()) != 0) return false;
  // Without this, a listing made earlier would still report the file as present.
  _assets.forget(path);
  return true;
}

}  // namespace engine
