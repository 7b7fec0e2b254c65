// The settings store against SIGKILL: a real process writing settings is killed at random
// moments, and the real headless host while it saves; each time the file must be, byte for
// byte, one whole save. Each test says how many kills fell inside a save.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Singletons.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tools/SettingsWriterBlob.h"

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

// Starts the writer and returns once it has written (its "writing" line); its pid.
pid_t startWriter(const std::string& folder) {
  int out = -1;
  pid_t pid = testing_support::startProgramReadingOutput(
      {{TOYPHONE_SETTINGS_WRITER, folder}, "", {}, false}, &out);
  std::string output;
  char buffer[256];
  ssize_t n = 0;
  while (pid > 0 && output.find("writing\n") == std::string::npos &&
         (n = read(out, buffer, sizeof buffer)) > 0)
    output.append(buffer, static_cast<size_t>(n));
  if (pid > 0 && output.find("writing\n") == std::string::npos) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  if (out >= 0) close(out);
  return pid;
}

// A temp file of the settings store's (a save under way when the writer died), by the name the
// store gives it beside "UserDefault.json".
bool isSettingsTemp(const std::string& name) {
  return name != "UserDefault.json" && name.find("UserDefault.json") != std::string::npos;
}

// The settings temp files in `folder`, which are then removed: a kill mid-save leaves one, and
// the next round must show its own.
int takeSettingsTemps(const std::string& folder) {
  int temps = 0;
  for (const std::string& name : filesIn(folder)) {
    if (!isSettingsTemp(name)) continue;
    ++temps;
    unlink((folder + "/" + name).c_str());
  }
  return temps;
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

// The settings file exactly as the writer's save of that state writes it: "sound-on", then the
// blob of round `blob` (none when 0), then "counter" (none when negative).
std::string writerVersion(long blob, long counter) {
  std::string text = "{\"sound-on\":true";
  if (blob > 0) text += ",\"blob\":\"" + settingsWriterBlob(blob) + "\"";
  if (counter >= 0) text += ",\"counter\":" + std::to_string(counter);
  return text + "}";
}

TEST(SettingsKill, EveryKillLeavesOneWholeWrite) {
  testing_support::TempDir folder;
  std::mt19937 random(20270101);
  long lastCounter = 0;
  int kills = 0;
  int liveSaves = 0;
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
    for (const std::string& name : filesIn(folder.path()))
      EXPECT_TRUE(name == "UserDefault.json" || isSettingsTemp(name)) << name;
    const int temps = takeSettingsTemps(folder.path());
    EXPECT_LE(temps, 1);
    liveSaves += temps > 0;

    // The real store loads it without complaint.
    testing_support::LogCapture logs;
    engine::resetSingletons();
    engine::FileUtils::getInstance()->setWritablePath(folder.path());
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    EXPECT_EQ(logs.errorCount(), 0u);
    const bool hasCounter = settings->getIntegerForKey("counter", -1) >= 0;
    const long counter = settings->getIntegerForKey("counter", 0);
    const long blob = uniformNumber(settings->getStringForKey("blob"));
    engine::resetSingletons();
    // It is byte for byte one of the writer's saves: the one a save under way would replace,
    // or that save's.
    if (counter > 0 || blob > 0) {
      ASSERT_GT(blob, 0) << "the blob is torn or missing";
      EXPECT_TRUE(counter == blob || counter == blob - 1) << counter << " with blob " << blob;
    }
    const std::string text = testing_support::TempDir::read(folder.file("UserDefault.json"));
    EXPECT_TRUE(text == writerVersion(std::max(blob, 0L), hasCounter ? counter : -1))
        << "not one whole save: " << text.substr(0, 80) << "..." << text.size() << " bytes";
    EXPECT_GE(counter, lastCounter) << "a kill lost settings that were written before";
    lastCounter = counter;
  }
  EXPECT_EQ(kills, 100);
  EXPECT_GT(lastCounter, 0) << "the writer never got through a round";
  std::cout << "settings kill test: " << kills << " kills, " << liveSaves
            << " of them during a save, " << lastCounter << " rounds written" << std::endl;
}

#ifdef TOYPHONE_HOST_PROGRAM
// Whether a settings temp file shows in `folder` within `millis` (a save has begun).
bool settingsTempAppears(const std::string& folder, int millis) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
  while (std::chrono::steady_clock::now() < end) {
    for (const std::string& name : filesIn(folder))
      if (isSettingsTemp(name)) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  return false;
}

// The real app in the headless host, killed while it saves. Its music toggle is tapped every
// frame for minutes of app time (every tap saves "sound-on"), and a large setting makes each
// save take a while. Once a toggle is saved, the kill waits for the next save's temp file and
// falls a random moment after it shows: inside the save mostly, sometimes just after it. The
// file is then, byte for byte, the version that save would replace or the one it writes.
TEST(SettingsKill, TheHeadlessHostKilledWhileItSavesKeepsOneWholeVersion) {
  testing_support::TempDir folder;
  std::string script = "# the music toggle, each tap a settings save\n";
  for (int k = 0; k < 12000; ++k)
    script += "at " + std::to_string(4.2 + k / 60.0) + " tap 810 1421\n";
  const std::string scriptFile = folder.write("toggle.txt", script);
  const std::string data = folder.path() + "data";
  const std::string settingsFile = data + "/UserDefault.json";
  // The store keeps the keys in the file's order and writes them compactly.
  const std::string padding(4 << 20, 'p');
  auto version = [&](bool soundOn) {
    return std::string("{\"sound-on\":") + (soundOn ? "true" : "false") +
           ",\"theme-language\":\"English\",\"padding\":\"" + padding + "\"}";
  };
  const std::string on = version(true), off = version(false);
  // Nothing answers the host's servers, whatever else runs on this machine.
  const std::vector<std::string> closedServers = {"TOYPHONE_SHELF_URL=http://127.0.0.1:9",
                                                  "TOYPHONE_STATISTICS_URL=http://127.0.0.1:9"};
  std::mt19937 random(7);
  int kills = 0;
  int liveSaves = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    folder.write("data/UserDefault.json", on);
    const pid_t pid =
        testing_support::startProgram({{TOYPHONE_HOST_PROGRAM, "--headless", "--size", "1080x1920",
                                        "--data", data, "--script", scriptFile, "--lang", "en"},
                                       "",
                                       closedServers,
                                       false});
    ASSERT_GT(pid, 0);
    // The first tap's save is in place when the file has grown by a byte.
    bool toggled = false;
    for (int waited = 0; !toggled && waited < 120000; ++waited) {
      struct stat info {};
      toggled =
          stat(settingsFile.c_str(), &info) == 0 && static_cast<size_t>(info.st_size) == off.size();
      if (!toggled) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const bool saving = toggled && settingsTempAppears(data, 10000);
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 10000)(random)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(toggled) << "the host never saved the toggle";
    ASSERT_TRUE(saving) << "the host saved no more";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the host ended before the kill";
    ++kills;

    for (const std::string& name : filesIn(data))
      EXPECT_TRUE(name == "UserDefault.json" || name == "firebase.jsonl" || isSettingsTemp(name))
          << name;
    liveSaves += takeSettingsTemps(data) > 0;
    const std::string text = testing_support::TempDir::read(settingsFile);
    EXPECT_TRUE(text == on || text == off)
        << "not one whole save: " << text.substr(0, 80) << "..." << text.size() << " bytes";
  }
  std::cout << "headless host kill test: " << kills << " kills while it ran, " << liveSaves
            << " of them during a save" << std::endl;
  EXPECT_GT(liveSaves, 0) << "no kill hit a save";
}
#endif

}  // namespace
