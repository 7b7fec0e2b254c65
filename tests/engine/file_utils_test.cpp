#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Singletons.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

namespace {

using engine::FileUtils;
using testing_support::TempDir;

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::resetSingletons();
    files = FileUtils::getInstance();
    files->setDefaultResourceRootPath(root.path());
  }
  void TearDown() override { engine::resetSingletons(); }

  TempDir root;
  FileUtils* files = nullptr;
};

TEST_F(FileUtilsTest, FirstSearchPathThatHoldsTheFileWins) {
  root.write("sounds/click.mp3", "sounds");
  root.write("sd/click.mp3", "sd");
  root.write("top.txt", "root");
  files->addSearchPath("generic");
  files->addSearchPath("sounds");
  files->addSearchPath("sd");

  EXPECT_EQ(files->fullPathForFilename("click.mp3"), root.file("sounds/click.mp3"));
  EXPECT_EQ(files->getStringFromFile("click.mp3"), "sounds");
  EXPECT_EQ(files->fullPathForFilename("top.txt"), root.file("top.txt"));
  EXPECT_EQ(files->fullPathForFilename("missing.mp3"), "");
  EXPECT_FALSE(files->isFileExist("missing.mp3"));

  files->addSearchPath("sd", /*front=*/true);
  EXPECT_EQ(files->getStringFromFile("click.mp3"), "sd");
  EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"sd", "generic", "sounds", "sd"}));

  files->setSearchPaths({"sounds"});
  EXPECT_EQ(files->getSearchPaths(), std::vector<std::string>{"sounds"});
  EXPECT_EQ(files->getStringFromFile("click.mp3"), "sounds");
}

TEST_F(FileUtilsTest, AbsolutePathsAreTakenAsTheyAre) {
  TempDir elsewhere;
  std::string path = elsewhere.write("a.bin", std::string("\0\1\2", 3));
  EXPECT_EQ(files->fullPathForFilename(path), path);
  EXPECT_TRUE(files->isFileExist(path));
  EXPECT_EQ(files->getDataFromFile(path), (std::vector<unsigned char>{0, 1, 2}));
  EXPECT_FALSE(files->isFileExist(elsewhere.file("b.bin")));
  EXPECT_TRUE(files->getDataFromFile(elsewhere.file("b.bin")).empty());
}

// The look-up order, answered from the listing of the asset root, is the one that probing each
// search path in turn gives, also for names the listing cannot vouch for.
TEST_F(FileUtilsTest, ListedAssetsAreFoundAsProbingFindsThem) {
  TempDir elsewhere;
  root.write("sounds/click.mp3", "sounds");
  root.write("sd/click.mp3", "sd");
  root.write("sd/sub/deep.png", "deep");
  root.write("sd/dir.png/inside.png", "a folder named like a file");
  root.write("top.txt", "root");
  elsewhere.write("abs.png", "outside the root");
  elsewhere.write("shared/linked.png", "behind a linked folder");
  std::filesystem::create_directory_symlink(elsewhere.file("shared"), root.file("linked"));
  std::filesystem::create_symlink("../top.txt", root.file("sd/alias.png"));
  files->setSearchPaths({"generic", "sounds", "sd/", "linked", elsewhere.path()});

  const struct {
    const char* name;
    std::string found;
  } cases[] = {
      {"click.mp3", root.file("sounds/click.mp3")},
      {"sub/deep.png", root.file("sd/sub/deep.png")},
      {"top.txt", root.file("top.txt")},
      {"missing.png", ""},
      {"dir.png", ""},
      {"alias.png", root.file("sd/alias.png")},
      {"linked.png", root.file("linked/linked.png")},
      {"abs.png", elsewhere.file("abs.png")},
      {"../top.txt", root.file("sounds/../top.txt")},
      {"./click.mp3", root.file("sounds/./click.mp3")},
      {"sub//deep.png", root.file("sd/sub//deep.png")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(files->fullPathForFilename(c.name), c.found) << c.name;
    EXPECT_EQ(files->isFileExist(c.name), !c.found.empty()) << c.name;
  }
  EXPECT_TRUE(files->isFileExist(root.file("sd/sub/deep.png")));
  EXPECT_FALSE(files->isFileExist(root.file("sd/sub/none.png")));
}

TEST_F(FileUtilsTest, FilesWrittenLaterAreFoundOutsideTheListedAssets) {
  TempDir downloads;
  files->setWritablePath(root.path() + "data");
  files->setSearchPaths({"sounds", "data", downloads.path()});
  EXPECT_FALSE(files->isFileExist("late.mp3"));
  // The writable folder and folders outside the root are asked again: a miss is not kept.
  root.write("data/late.mp3", "x");
  EXPECT_TRUE(files->isFileExist("late.mp3"));
  downloads.write("later.mp3", "x");
  EXPECT_TRUE(files->isFileExist("later.mp3"));
  // Hits are kept: a removed file is still named until the caches are dropped.
  std::filesystem::remove(root.file("data/late.mp3"));
  EXPECT_TRUE(files->isFileExist("late.mp3"));
  files->purgeCachedEntries();
  EXPECT_FALSE(files->isFileExist("late.mp3"));

  // The assets are listed once: one written there afterwards shows after the caches are dropped.
  root.write("sounds/added.mp3", "x");
  EXPECT_FALSE(files->isFileExist("added.mp3"));
  files->purgeCachedEntries();
  EXPECT_TRUE(files->isFileExist("added.mp3"));
  // Removing through FileUtils keeps the listing true.
  EXPECT_TRUE(files->removeFile(root.file("sounds/added.mp3")));
  files->setSearchPaths({"sounds"});
  EXPECT_FALSE(files->isFileExist("added.mp3"));
}

TEST_F(FileUtilsTest, WritablePathIsCreatedOnFirstUseAndEndsWithSlash) {
  std::string wanted = root.path() + "data/nested";
  files->setWritablePath(wanted);
  EXPECT_FALSE(files->isDirectoryExist(wanted));
  EXPECT_EQ(files->getWritablePath(), wanted + "/");
  EXPECT_TRUE(files->isDirectoryExist(wanted));
}

// A relative folder is the one in the current folder when it is set; its files are found by
// their full paths there, not looked up among the resource folders.
TEST_F(FileUtilsTest, ARelativeWritableFolderIsTakenInTheCurrentFolderOnce) {
  TempDir work;
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(work.path());
  files->setWritablePath("data");
  std::filesystem::current_path(saved);

  EXPECT_EQ(files->getWritablePath(), work.path() + "data/");
  work.write("data/shelf.json", "{}");
  const std::string kept = files->getWritablePath() + "shelf.json";
  EXPECT_TRUE(files->isFileExist(kept));
  EXPECT_EQ(files->getStringFromFile(kept), "{}");
}

TEST(DefaultWritableFolderTest, FollowsXdgThenHomeThenTheCurrentFolder) {
  std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_DATA_HOME", "/xdg", 1);
  setenv("HOME", "/home/kid", 1);
  EXPECT_EQ(engine::FileUtils::defaultWritablePath(), "/xdg/toyphone/");
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as the XDG rules say
  EXPECT_EQ(engine::FileUtils::defaultWritablePath(), "/home/kid/.local/share/toyphone/");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(engine::FileUtils::defaultWritablePath(), "/home/kid/.local/share/toyphone/");
  setenv("HOME", "kid", 1);
  EXPECT_EQ(engine::FileUtils::defaultWritablePath(), "toyphone-data/");
  if (savedXdg.empty())
    unsetenv("XDG_DATA_HOME");
  else
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
