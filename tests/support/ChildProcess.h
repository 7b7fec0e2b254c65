#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

// A program run to its end: how it exited and what it wrote.
struct ProgramRun {
  int exitCode = -1;   // -1 when it did not exit by itself (a signal)
  std::string output;  // standard output and standard error together
};

// What a program is started with: `args[0]` is its path; it runs in `folder` (the current one
// when empty) with the environment of this process plus `environment` ("NAME=value", later
// ones win).
struct ProgramStart {
  std::vector<std::string> args;
  std::string folder;
  std::vector<std::string> environment;
  // In a process group of its own (its pid is the group's id), so that everything it started
  // can be ended together.
  bool ownProcessGroup = false;
};

// Runs the program and waits for it.
ProgramRun runProgram(const ProgramStart& start);
// Starts it with its output discarded; its pid, or -1. The caller waits for it.
pid_t startProgram(const ProgramStart& start);
// Starts it with its standard output on a pipe whose reading end goes to `output` (the caller
// closes it) and its standard error on this process's; its pid, or -1. The caller waits for it.
pid_t startProgramReadingOutput(const ProgramStart& start, int* output);

}  // namespace testing_support
