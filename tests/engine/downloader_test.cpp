#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/base/Singletons.h"
#include "engine/network/Downloader.h"
#include "support/LoopbackServer.h"
#include "support/MainThreadPump.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using engine::DownloadTask;
using testing_support::LoopbackServer;
using testing_support::pumpFor;
using testing_support::pumpUntil;
using testing_support::RawTcpServer;
using testing_support::TempDir;

std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class DownloaderTest : public ::testing::Test {
 protected:
  DownloaderTest() : mainThread(std::this_thread::get_id()) {
    downloader = std::make_unique<engine::Downloader>(testing_support::shortTransferLimits());
    downloader->onFileTaskSuccess = [this](const DownloadTask& task) {
      onMain = onMain && std::this_thread::get_id() == mainThread;
      succeeded.push_back(task.identifier);
    };
    downloader->onTaskError = [this](const DownloadTask& task, int code, int, const std::string&) {
      onMain = onMain && std::this_thread::get_id() == mainThread;
      failed.push_back(task.identifier);
      lastErrorCode = code;
    };
  }
  void TearDown() override { engine::resetSingletons(); }

  bool finished(size_t count) {
    return pumpUntil([&] { return succeeded.size() + failed.size() >= count; });
  }

  std::thread::id mainThread;
  std::unique_ptr<engine::Downloader> downloader;
  std::vector<std::string> succeeded, failed;
  int lastErrorCode = 0;
  bool onMain = true;
  TempDir dir;
};

TEST_F(DownloaderTest, SuccessReplacesTheOldFileAndLeavesNothingElse) {
  LoopbackServer server;
  dir.write("icon.png", "old");
  int64_t progressTotal = 0;
  downloader->onTaskProgress = [&](const DownloadTask&, int64_t, int64_t total, int64_t) {
    progressTotal = total;
  };
  auto task = downloader->createDownloadFileTask(server.url("/file/icon.png"), dir.file("icon.png"),
                                                 "icon");
  EXPECT_EQ(task->storagePath, dir.file("icon.png"));
  ASSERT_TRUE(finished(1));
  EXPECT_EQ(succeeded, std::vector<std::string>{"icon"});
  EXPECT_TRUE(onMain);
  EXPECT_EQ(TempDir::read(dir.file("icon.png")), "content of icon.png");
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"icon.png"});
  EXPECT_EQ(progressTotal, 19);  // "content of icon.png", reported before the success
}

// A run killed mid-download leaves a part file; the next download of that file clears it (and
// only the parts of that file), also those that earlier versions named after the whole target.
TEST_F(DownloaderTest, ADownloadClearsThePartsThatAKilledRunLeftOfItsFile) {
  LoopbackServer server;
  const std::string iconPart =
      engine::partFilePrefix(dir.file("icon.png")).substr(dir.path().size());
  const std::string otherPart =
      engine::partFilePrefix(dir.file("other.png")).substr(dir.path().size());
  for (const std::string& left :
       {iconPart + "Ab12Cd", iconPart + "Zz99Yy", otherPart + "Qq11Ww", iconPart + "long-one",
        std::string("icon.png.part-Ab12Cd"), std::string("icon.png.partly")})
    dir.write(left, "half");
  downloader->createDownloadFileTask(server.url("/file/icon.png"), dir.file("icon.png"), "icon");
  ASSERT_TRUE(finished(1));
  EXPECT_EQ(succeeded, std::vector<std::string>{"icon"});
  std::vector<std::string> kept = {"icon.png", "icon.png.partly", iconPart + "long-one",
                                   otherPart + "Qq11Ww"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(filesIn(dir.path()), kept);
}

// The temporary name does not grow with the target's: names up to the longest a folder takes
// (255 bytes) download, next to their target.
TEST_F(DownloaderTest, NamesUpToTheLongestLegalOneDownload) {
  LoopbackServer server;
  EXPECT_EQ(engine::partFilePrefix("/data/" + std::string(255, 'a')).size(), 6 + 23u);
  for (size_t length : {244u, 255u}) {
    const std::string name = std::string(length - 4, 'a') + ".png";
    succeeded.clear();
    downloader->createDownloadFileTask(server.url("/file/" + name), dir.file(name), name);
    ASSERT_TRUE(finished(1)) << length;
    EXPECT_EQ(succeeded, std::vector<std::string>{name}) << length;
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{name}) << length;
    EXPECT_EQ(TempDir::read(dir.file(name)), "content of " + name);
    std::remove(dir.file(name).c_str());
  }
}

TEST_F(DownloaderTest, EveryFailureLeavesTheOldFileAndNoTemporaryFile) {
  LoopbackServer server;
  RawTcpServer truncated("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part", false);
  RawTcpServer silent("", true);
  std::string refused = "http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort());
  struct Case {
    std::string name, url;
  };
  std::vector<Case> cases = {
      {"notFound", server.url("/missing")}, {"serverError", server.url("/error")},
      {"oversized", server.url("/big")},    {"oversizedChunked", server.url("/big-chunked")},
      {"truncated", truncated.url("/")},    {"stalled", server.url("/trickle")},
      {"silent", silent.url("/")},          {"refused", refused + "/x"}};
  for (const Case& c : cases) {
    dir.write(c.name + ".kept", "old");
    downloader->createDownloadFileTask(c.url, dir.file(c.name + ".kept"), c.name);
    downloader->createDownloadFileTask(c.url, dir.file(c.name + ".new"), c.name + "New");
  }
  ASSERT_TRUE(finished(cases.size() * 2));
  pumpFor(50ms);
  EXPECT_TRUE(succeeded.empty());
  EXPECT_EQ(failed.size(), cases.size() * 2);
  EXPECT_TRUE(onMain);
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(TempDir::read(dir.file(c.name + ".kept")), "old") << c.name;
    expected.push_back(c.name + ".kept");
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(filesIn(dir.path()), expected);
}

TEST_F(DownloaderTest, ACallbackMayReplaceTheCallbacksAndStartTheNextDownload) {
  LoopbackServer server;
  std::vector<std::string> order;
  std::function<void(int)> startItem = [&](int index) {
    if (index == 3) return;
    std::string name = "item" + std::to_string(index);
    // Each start installs fresh callbacks, as a download queue does.
    downloader->onFileTaskSuccess = [&, index, name](const DownloadTask& task) {
      order.push_back(task.identifier);
      startItem(index + 1);
    };
    downloader->createDownloadFileTask(server.url("/file/" + name), dir.file(name), name);
  };
  startItem(0);
  ASSERT_TRUE(pumpUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<std::string>{"item0", "item1", "item2"}));
  EXPECT_EQ(TempDir::read(dir.file("item2")), "content of item2");
}

TEST_F(DownloaderTest, UnusableTargetsFailWithoutTouchingTheNetwork) {
  downloader->createDownloadFileTask("http://127.0.0.1:1/x", dir.file("no/such/folder/f"),
                                     "folder");
  ASSERT_TRUE(finished(1));
  EXPECT_EQ(lastErrorCode, DownloadTask::ERROR_FILE_OP_FAILED);
  downloader->createDownloadFileTask("", dir.file("f"), "noUrl");
  ASSERT_TRUE(finished(2));
  EXPECT_EQ(lastErrorCode, DownloadTask::ERROR_INVALID_PARAMS);
  EXPECT_TRUE(filesIn(dir.path()).empty());
}

TEST_F(DownloaderTest, DestroyingTheDownloaderCancelsAndDropsCallbacks) {
  RawTcpServer silent("", true);
  downloader->createDownloadFileTask(silent.url("/"), dir.file("f"), "cancelled");
  std::this_thread::sleep_for(100ms);
  auto start = std::chrono::steady_clock::now();
  downloader.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  pumpFor(50ms);
  EXPECT_TRUE(failed.empty());
  EXPECT_TRUE(filesIn(dir.path()).empty());
}

}  // namespace
