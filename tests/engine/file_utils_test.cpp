#include <gtest/gtest.h>

#include <filesystem>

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

TEST_F(FileUtilsTest, HitsAreCachedMissesAreNot) {
  files->addSearchPath("sounds");
  EXPECT_FALSE(files->isFileExist("late.mp3"));
  root.write("sounds/late.mp3", "x");
  EXPECT_TRUE(files->isFileExist("late.mp3"));  // a miss is looked up again

  std::filesystem::remove(root.file("sounds/late.mp3"));
  EXPECT_TRUE(files->isFileExist("late.mp3"));  // served from the cache, no new search
  files->purgeCachedEntries();
  EXPECT_FALSE(files->isFileExist("late.mp3"));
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

}  // namespace
