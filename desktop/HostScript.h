#pragma once

#include <optional>
#include <string>
#include <vector>

// A host run's script: timed touches, lifecycle events, screenshots and reports
// (desktop/SCRIPT.md).
struct ScriptEvent {
  enum class Kind { Down, Move, Up, Tap, Background, Foreground, Screenshot, Report, Quit };
  double time = 0;  // seconds of game time
  Kind kind = Kind::Quit;
  float x = 0, y = 0;  // frame pixels, origin at the top left
  std::string path;    // screenshot file; a report's label
  int line = 0;        // where it stands in the script
};

// Events in time order (ties keep their script order). Gives nothing on the first malformed line
// and writes "line N: why" into `error`.
std::optional<std::vector<ScriptEvent>> parseHostScript(const std::string& text,
                                                        std::string* error);

// Reads and parses a script file.
std::optional<std::vector<ScriptEvent>> loadHostScript(const std::string& path, std::string* error);
