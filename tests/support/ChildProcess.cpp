/*
 * Starts child programs through posix_spawn with a chosen folder, environment and output. The
 * three public functions differ in where the output goes: into a string until the child ends, to
 * /dev/null, or onto a pipe handed to the caller. All of them share spawnWithOutput, and each
 * closes its own copy of the writing end once the child has one. Descriptors are opened
 * close-on-exec, so the child keeps only the copies duplicated onto its standard streams.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace testing_support {
namespace {

std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> entries;
  // The name keeps its "=", so "PATH=" does not match "PATHS=".
  auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=') + 1); };
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& wanted : extra)
      replaced = replaced || nameOf(wanted) == nameOf(entry);
    if (!replaced) entries.push_back(entry);
  }
  entries.insert(entries.end(), extra.begin(), extra.end());
  return entries;
}

// The pointers reach into the given strings, which must outlive the result and stay unchanged. The
// closing null is what ends an argument or environment list.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& s : strings)
    pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts the program with its standard output on `outputFd` and its standard error on
// `errorFd` (this process's own when -1).
pid_t spawnWithOutput(const ProgramStart& start, int outputFd, int errorFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  if (errorFd >= 0) posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
  if (!start.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, start.folder.c_str());
  std::vector<std::string> args = start.args;
  std::vector<std::string> environment = environmentWith(start.environment);
  std::vector<char*> argv = pointersTo(args);
  std::vector<char*> envp = pointersTo(environment);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The child starts with no signal blocked or ignored, whatever this test process (SDL, an
  // earlier test) has done to its own: a shell cannot trap a signal it was started ignoring.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (start.ownProcessGroup) {
    flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(&attributes, 0);
  }
  posix_spawnattr_setflags(&attributes, flags);
  pid_t pid = -1;
  // posix_spawn takes argv[0] as a path and does not search PATH. It returns an error number on
  // failure, and the caller then gets -1.
  if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

}  // namespace

ProgramRun runProgram(const ProgramStart& start) {
  ProgramRun run;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return run;
  const pid_t pid = spawnWithOutput(start, ends[1], ends[1]);
  // While this process held a writing end, the read below would never reach the end of the pipe.
  close(ends[1]);
  char buffer[4096];
  // The output is drained before waiting: a child that fills the pipe blocks until someone reads,
  // so waiting first could hang both. An interrupted read is tried again.
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) run.output.append(buffer, static_cast<size_t>(n));
    if (n < 0 && errno != EINTR) break;
  }
  close(ends[0]);
  int status = 0;
  // A failed start or a death by signal leaves the exit code at -1.
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    run.exitCode = WEXITSTATUS(status);
  return run;
}

pid_t startProgram(const ProgramStart& start) {
  const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nothing < 0) return -1;
  const pid_t pid = spawnWithOutput(start, nothing, nothing);
  close(nothing);
  return pid;
}

pid_t startProgramReadingOutput(const ProgramStart& start, int* output) {
  int ends[2];
  *output = -1;
  if (pipe2(ends, O_CLOEXEC) != 0) return -1;
  const pid_t pid = spawnWithOutput(start, ends[1], -1);
  close(ends[1]);
  *output = ends[0];
  // If the start failed, the pid is -1 but the pipe's reading end has still been handed over, so
  // the caller has to close it in that case too.
  return pid;
}

}  // namespace testing_support
