// The settings store against SIGKILL: a real process writing settings is killed at random
// moments, a hundred times; each time the file must load and hold one whole write.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Singletons.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/UserDefault.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

std::set<std::string> filesIn(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(dir);
  }
  return names;
}

// Starts a program with its standard output on a pipe and this process's environment, plus
// `extraEnvironment` ("NAME=value"); its pid, or -1. `out` gets the pipe's reading end.
pid_t spawn(std::vector<std::string> args, int* out,
            std::vector<std::string> extraEnvironment = {}) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (char** variable = environ; *variable != nullptr; ++variable)
    envp.push_back(*variable);
  for (std::string& variable : extraEnvironment)
    envp.push_back(variable.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  *out = pipeEnds[0];
  return pid;
}

// Starts the writer and returns once it has written (its "writing" line); its pid.
pid_t startWriter(const std::string& folder) {
  int out = -1;
  pid_t pid = spawn({TOYPHONE_SETTINGS_WRITER, folder}, &out);
  char buffer[16];
  if (pid > 0 && read(out, buffer, sizeof buffer) <= 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  if (out >= 0) close(out);
  return pid;
}

// The number that every word of a blob "n;n;n;..." holds (the writer writes whole words), or -1
// when they differ.
long uniformNumber(const std::string& blob) {
  if (blob.empty()) return -1;
  const size_t semicolon = blob.find(';');
  const std::string word = blob.substr(0, semicolon + 1);
  for (size_t at = 0; at < blob.size(); at += word.size()) {
    if (blob.compare(at, word.size(), word) != 0) return -1;
  }
  return std::stol(word);
}

TEST(SettingsKill, EveryKillLeavesOneWholeWrite) {
  testing_support::TempDir folder;
  std::mt19937 random(20270101);
  long lastCounter = 0;
  int kills = 0;
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    const pid_t pid = startWriter(folder.path());
    ASSERT_GT(pid, 0) << "cannot start " << TOYPHONE_SETTINGS_WRITER;
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";
    ++kills;

    // Only the settings file and at most one temp file beside it.
    const std::set<std::string> files = filesIn(folder.path());
    for (const std::string& name : files)
      EXPECT_TRUE(name == "UserDefault.json" || name == "UserDefault.json.tmp") << name;

    const std::string text = testing_support::TempDir::read(folder.file("UserDefault.json"));
    rapidjson::Document document;
    std::string error;
    ASSERT_TRUE(engine::parseSettingsDocument(text.data(), text.size(), document, error))
        << error << " in " << text.substr(0, 200);

    // The real store loads it without complaint and sees one whole write.
    testing_support::LogCapture logs;
    engine::resetSingletons();
    engine::FileUtils::getInstance()->setWritablePath(folder.path());
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    EXPECT_EQ(logs.errorCount(), 0u);
    EXPECT_TRUE(settings->getBoolForKey("sound-on", false));
    const long counter = settings->getIntegerForKey("counter", 0);
    const long blob = uniformNumber(settings->getStringForKey("blob"));
    if (counter > 0 || blob > 0) {
      ASSERT_GT(blob, 0) << "the blob is torn or missing";
      EXPECT_TRUE(counter == blob || counter == blob - 1) << counter << " with blob " << blob;
    }
    EXPECT_GE(counter, lastCounter) << "a kill lost settings that were written before";
    lastCounter = counter;
    engine::resetSingletons();
  }
  EXPECT_EQ(kills, 100);
  EXPECT_GT(lastCounter, 0) << "the writer never got through a round";
  std::cout << "settings kill test: " << kills << " kills survived, " << lastCounter
            << " rounds written" << std::endl;
}

#ifdef TOYPHONE_HOST_PROGRAM
// The real app in the headless host, killed at random while its music toggle is tapped over and
// over (every tap writes "sound-on"): its settings file always loads, with the launch's values.
TEST(SettingsKill, TheHeadlessHostKilledWhileItSavesKeepsItsSettings) {
  testing_support::TempDir folder;
  std::string script = "# the music toggle, each tap a settings write\n";
  for (int k = 0; k < 150; ++k)
    script += "at " + std::to_string(4.2 + 0.05 * k) + " tap 810 1421\n";
  const std::string scriptFile = folder.write("toggle.txt", script);
  const std::string data = folder.path() + "data";
  // Nothing answers the host's servers, whatever else runs on this machine.
  const std::vector<std::string> closedServers = {"TOYPHONE_SHELF_URL=http://127.0.0.1:9",
                                                  "TOYPHONE_STATISTICS_URL=http://127.0.0.1:9"};
  std::mt19937 random(7);
  int kills = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    int out = -1;
    const pid_t pid = spawn({TOYPHONE_HOST_PROGRAM, "--headless", "--size", "1080x1920", "--data",
                             data, "--script", scriptFile, "--lang", "en"},
                            &out, closedServers);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(100, 1300)(random)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(out);
    kills += WIFSIGNALED(status);

    for (const std::string& name : filesIn(data))
      EXPECT_TRUE(name == "UserDefault.json" || name == "UserDefault.json.tmp" ||
                  name == "firebase.jsonl")
          << name;
    if (!testing_support::TempDir::exists(data + "/UserDefault.json")) continue;
    const std::string text = testing_support::TempDir::read(data + "/UserDefault.json");
    rapidjson::Document document;
    std::string error;
    ASSERT_TRUE(engine::parseSettingsDocument(text.data(), text.size(), document, error))
        << error << " in " << text;
    ASSERT_TRUE(document.HasMember("sound-on") && document["sound-on"].IsBool()) << text;
  }
  std::cout << "headless host kill test: " << kills << " kills while running" << std::endl;
  EXPECT_GT(kills, 0);
}
#endif

}  // namespace
