#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/AssetIndex.h"

namespace engine {

// Finds and reads the app's files. Relative names are looked up in the search paths, in order,
// and last in the resource root itself; relative search paths are taken under the resource root.
// Lookups are cached by name, so a name costs at most one search until the search paths change.
// The resource root holds the read-only assets: each folder below it is listed once, when a
// look-up first needs it, and a search there asks the listings instead of probing the filesystem
// (the writable folder, should it lie below the root, is left out). Files written below the root
// later are seen after purgeCachedEntries. All of it runs on the main thread.
class FileUtils {
 public:
  static FileUtils* getInstance();
  static void destroyInstance();

  // The folder that relative search paths and names are resolved in (the host sets it to the
  // built assets folder). Stored with a trailing '/'.
  void setDefaultResourceRootPath(const std::string& path);
  const std::string& getDefaultResourceRootPath() const { return _resourceRoot; }

  // Search paths as the caller gave them.
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

  // The full path of the first search path that holds the file; an absolute name as it is;
  // "" when no search path has it.
  std::string fullPathForFilename(const std::string& filename) const;
  bool isFileExist(const std::string& filename) const;
  bool isDirectoryExist(const std::string& path) const;
  bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

  // Whole-file reads by name (searched) or absolute path; empty when the file cannot be read.
  std::vector<unsigned char> getDataFromFile(const std::string& filename) const;
  std::string getStringFromFile(const std::string& filename) const;

  // The app's own writable folder, created on first use; ends with '/'. A relative one is taken
  // in the current folder when it is set, so it is always absolute.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& path);
  // The writable folder when none is set: $XDG_DATA_HOME/toyphone/, else $HOME/.local/share/
  // toyphone/, else toyphone-data/ in the current folder.
  static std::string defaultWritablePath();

  bool createDirectory(const std::string& path) const;
  bool removeFile(const std::string& path) const;
  void purgeCachedEntries();

 private:
  FileUtils();
  std::string searchFor(const std::string& filename) const;
  void rebuildSearchFolders();
  bool hasRegularFile(const std::string& fullPath) const;
  void resetAssetIndex();

  std::string _resourceRoot;
  std::vector<std::string> _searchPaths;
  std::vector<std::string>
      _searchFolders;              // where searchFor looks, in order: full, ending with '/'
  mutable std::string _candidate;  // searchFor's buffer (kept: no allocation)
  std::string _writablePath;
  mutable bool _writablePathCreated = false;
  mutable std::unordered_map<std::string, std::string> _fullPathCache;
  mutable AssetIndex _assets;
};

// `path` as an absolute folder ending with '/': a relative one is taken in the current folder.
// Files in it are then named by absolute paths, which are never looked up among the resource
// folders, and a later change of the current folder does not move it.
std::string absoluteFolderPath(const std::string& path);

}  // namespace engine
