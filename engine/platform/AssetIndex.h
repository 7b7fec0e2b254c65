#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// The regular files below one read-only folder (the app's assets), each folder listed once when
// a look-up first needs it, so a search through several search paths costs no filesystem probe
// per path. Paths are relative to the folder. A path the listings cannot vouch for (one with
// "." or ".." or empty components, or through a linked folder or the excluded one) is left to
// the filesystem.
class AssetIndex {
 public:
  enum class Answer { Present, Absent, Unknown };

  // Forgets every listing; from now on `root` (ending with '/') is listed, without the folder
  // `excluded` (relative, ending with '/'; empty for none).
  void reset(const std::string& root, const std::string& excluded);

  Answer lookup(const std::string& relativePath);
  // A file removed by the app.
  void forget(const std::string& relativePath);

 private:
  struct Folder {
    std::unordered_set<std::string> files;
    std::unordered_set<std::string> folders;
    std::unordered_set<std::string> linkedFolders;
  };
  const Folder& folder(const std::string& relativeFolder);

  std::string _root;
  std::string _excluded;
  std::unordered_map<std::string, Folder> _folders;  // by relative path, ending with '/' ("" root)
};

}  // namespace engine
