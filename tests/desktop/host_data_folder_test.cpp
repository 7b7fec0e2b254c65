// Whole runs of the host program on its data folder: what one run keeps for the next, a second
// host on the same folder, folders that cannot take files, and runs whose saves fail.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "grownups/Md5Digest.h"
#include "support/ChildProcess.h"
#include "support/RecordingServer.h"
#include "support/TempDir.h"
#include "support/TinyPng.h"

namespace {

using testing_support::ProgramRun;
using testing_support::ProgramStart;
using testing_support::RecordingServer;
using testing_support::TempDir;

// Nothing answers there, whatever else runs on this machine.
const char* const kNoServer = "http://127.0.0.1:9";

// A headless run of `seconds` of app time on the data folder `data` (none: the host's default),
// started in `folder`.
ProgramStart hostRun(const std::string& folder, const std::string& data, const char* seconds,
                     const std::string& shelfUrl = kNoServer,
                     const std::string& statisticsUrl = kNoServer) {
  ProgramStart start{
      {TOYPHONE_HOST_PROGRAM, "--headless", "--size", "540x960", "--lang", "en", "--seconds",
       seconds},
      folder,
      {"TOYPHONE_SHELF_URL=" + shelfUrl, "TOYPHONE_STATISTICS_URL=" + statisticsUrl}};
  if (!data.empty()) start.args.insert(start.args.end(), {"--data", data});
  return start;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A shelf of one other app: its badge and its icon, with their digests.
void publishShelf(RecordingServer& server) {
  const std::string app = "com.kelmora.farm";
  const std::vector<unsigned char> badge = testing_support::makePng(200, 120);
  const std::vector<unsigned char> icon = testing_support::makePng(64, 64);
  const std::string badgeName = app + "-badge-en-medium.png";
  const std::string iconName = app + "-icon-en-medium.png";
  const std::string json = R"({"promotedApp":")" + app + R"(","alternativeApp":")" + app +
                           R"(","appsOrder":["com.kelmora.phone",")" + app + R"("],"links":{")" +
                           app + R"(":{"android":"market://details?id=)" + app +
                           R"("}},"files":{")" + badgeName + R"(":")" +
                           md5Hex(badge.data(), badge.size()) + R"(",")" + iconName + R"(":")" +
                           md5Hex(icon.data(), icon.size()) + R"("}})";
  server.setReply("/shelf/android",
                  {200, R"({"root":")" + server.baseUrl() + R"(/files","jsonMD5":")" +
                            md5Hex(json.data(), json.size()) + R"("})"});
  server.setReply("/files/shelf.json", {200, json});
  server.setReply("/files/" + badgeName, {200, std::string(badge.begin(), badge.end())});
  server.setReply("/files/" + iconName, {200, std::string(icon.begin(), icon.end())});
}

// Run twice from the same folder with a relative data folder (named, or the one the host takes
// when HOME is not absolute), the second run finds what the first one saved: the statistics
// token it was given and the shelf it downloaded.
TEST(HostDataFolderTest, ARelativeFolderKeepsTheSettingsAndTheShelfForTheNextRun) {
  const struct {
    const char* name;
    const char* data;  // "": no --data
    const char* folder;
  } kCases[] = {
      {"--data rel", "rel", "rel/"},
      {"HOME=kid", "", "toyphone-data/"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir work;
    RecordingServer shelf;
    RecordingServer statistics;
    publishShelf(shelf);
    statistics.setReply("/api", {200, R"({"token":"from-the-first-run"})"});
    ProgramStart run = hostRun(work.path(), c.data, "600", shelf.baseUrl(), statistics.baseUrl());
    if (!*c.data) run.environment.insert(run.environment.end(), {"HOME=kid", "XDG_DATA_HOME="});

    const ProgramRun first = testing_support::runProgram(run);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_TRUE(
        TempDir::exists(work.file(c.folder + std::string("com.kelmora.farm-icon-en-medium.png"))))
        << "the first run did not download the shelf";
    const size_t shelfRequests = shelf.requestCount();

    const ProgramRun second = testing_support::runProgram(run);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::vector<RecordingServer::Request> posts = statistics.requests();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].body,
              "deviceToken=from-the-first-run&event=openApp&deviceOs=android&appName=com.kelmora."
              "phone");
    // The shelf's files were found in the folder: only the descriptor is asked for again.
    const std::vector<RecordingServer::Request> gets = shelf.requests();
    ASSERT_GT(gets.size(), shelfRequests);
    for (size_t i = shelfRequests; i < gets.size(); ++i)
      EXPECT_EQ(gets[i].path, "/shelf/android");
  }
}

TEST(HostDataFolderTest, ASecondHostOnTheSameFolderSaysSoAndExits) {
  TempDir work;
  const std::string data = work.file("data");
  const pid_t first = testing_support::startProgram(hostRun("", data, "86400"));
  ASSERT_GT(first, 0);
  // The first host holds the folder once its launch has written the settings.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!TempDir::exists(data + "/UserDefault.json") &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const ProgramRun second = testing_support::runProgram(hostRun("", data, "1"));
  kill(first, SIGTERM);
  waitpid(first, nullptr, 0);

  EXPECT_NE(second.exitCode, 0);
  EXPECT_TRUE(contains(second.output, "another toyphone is running on the data folder " + data))
      << second.output;
  // With the first one gone the folder is free again.
  const ProgramRun third = testing_support::runProgram(hostRun("", data, "1"));
  EXPECT_EQ(third.exitCode, 0) << third.output;
}

TEST(HostDataFolderTest, AFolderThatCannotBeMadeStopsTheHostAtOnce) {
  TempDir work;
  const std::string file = work.write("a-file", "x");
  const struct {
    std::string data;
    std::string message;
  } kCases[] = {
      {file, "the data folder " + file + " is a file, not a folder"},
      {file + "/data", "cannot make the data folder " + file + "/data: Not a directory"},
  };
  for (const auto& c : kCases) {
    const ProgramRun run = testing_support::runProgram(hostRun("", c.data, "1"));
    EXPECT_EQ(run.exitCode, 1) << c.data;
    EXPECT_TRUE(contains(run.output, "toyphone: " + c.message)) << run.output;
    EXPECT_FALSE(contains(run.output, "ran ")) << "the app ran: " << run.output;
  }
}

// A settings file or a log that is a folder: every save of it fails, and the run says so.
TEST(HostDataFolderTest, ARunWhoseSavesFailDoesNotReportSuccess) {
  const struct {
    const char* blocked;
    const char* message;
  } kCases[] = {
      {"UserDefault.json", "the settings could not be saved in "},
      {"firebase.jsonl", "Firebase call(s) could not be appended to "},
  };
  for (const auto& c : kCases) {
    TempDir work;
    std::filesystem::create_directories(work.file(std::string("data/") + c.blocked));
    // Past the intro: the home screen sends its screen name.
    const ProgramRun run = testing_support::runProgram(hostRun("", work.file("data"), "8"));
    EXPECT_EQ(run.exitCode, 1) << c.blocked;
    EXPECT_TRUE(contains(run.output, c.message)) << run.output;
  }
}

}  // namespace
