#pragma once

#include <string>
#include <unordered_set>

namespace engine {

// The regular files below one read-only folder (the app's assets), each folder listed once when
// a look-up first needs it, so a search through several search paths costs no filesystem probe
// per path. A path the listings cannot vouch for (outside the folder or inside the excluded one,
// or with "." or ".." or empty components) is left to the filesystem.
class AssetIndex {
 public:
  enum class Answer { Present, Absent, Unknown };

  // Forgets every listing; from now on the files below `root` (ending with '/'; empty: none) are
  // listed, except those below `excluded` (a folder below the root, ending with '/'; or empty).
  void reset(const std::string& root, const std::string& excluded);

  Answer lookup(const std::string& fullPath);
  // A file the app removed.
  void forget(const std::string& fullPath) { _files.erase(fullPath); }

 private:
  bool vouchesFor(const std::string& fullPath) const;
  void list(const std::string& folder);

  std::string _root;
  std::string _excluded;
  std::unordered_set<std::string> _listed;  // folders, full paths ending with '/'
  std::unordered_set<std::string> _files;   // full paths of the files in the listed folders
  std::string _folder;                      // the look-up's folder (kept: no allocation)
};

}  // namespace engine
