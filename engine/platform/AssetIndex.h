#pragma once

#include <string>
#include <unordered_map>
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
  void forget(const std::string& fullPath);

 private:
  bool vouchesFor(const std::string& fullPath) const;
  using Names = std::unordered_set<std::string>;
  const Names& list(const std::string& folder);

  std::string _root;
  std::string _excluded;
  // The listed folders (full paths ending with '/') and the names of their files: a file's name
  // is mostly short enough to be kept inside its string, so a listing allocates little.
  std::unordered_map<std::string, Names> _folders;
  std::string _folder;  // the look-up's folder and file name (kept: no allocation)
  std::string _name;
};

}  // namespace engine
