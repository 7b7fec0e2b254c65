#pragma once

#include <string>
#include <vector>

#include "HostOptions.h"
#include "HostScript.h"

// The headless mode: no window and no sound; frames are drawn by a software renderer into an
// offscreen surface on exact steps of 1/60 s, and the script's events run between frames.
class HeadlessHost {
 public:
  static constexpr double kStep = 1.0 / 60;
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  struct Result {
    bool ok = false;
    long frames = 0;
    std::vector<std::string> screenshots;  // written, in order
    std::string error;
  };

  // Runs the script (to its quit, or one second past its last event), or `options.seconds`
  // without one.
  static Result run(const HostOptions& options, const std::vector<ScriptEvent>& script);
  // The frame before which an event at `seconds` runs: events apply between frames, once the
  // frames run so far cover their time.
  static long frameForTime(double seconds);
};
