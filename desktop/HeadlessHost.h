#pragma once

#include <string>
#include <vector>

#include "HostOptions.h"
#include "HostScript.h"

// The headless mode: no window and no sound; frames run on exact steps of 1/60 s, the script's
// events run between frames, and a screenshot paints the last frame with a software renderer
// into an offscreen surface.
class HeadlessHost {
 public:
  static constexpr double kStep = 1.0 / 60;
  // A 1080 x 1920 phone, like the window's default frame.
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  struct Result {
    bool ok = false;
    long frames = 0;
    std::vector<std::string> screenshots;  // written, in order
    std::vector<std::string> reports;      // the lines the script's reports printed
    std::string error;
  };

  // Runs the script (to its quit, or one second past its last event), or `options.seconds`
  // without one. Not ok when a screenshot cannot be written or the run could not save its
  // settings or its Firebase log.
  static Result run(const HostOptions& options, const std::vector<ScriptEvent>& script);
  // The frame before which an event at `seconds` runs: events apply between frames, once the
  // frames run so far cover their time.
  static long frameForTime(double seconds);
};
