#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/AppHarness.h"

namespace testing_support {

// A scripted whole run of the app (tests/e2e/FORMAT.md): the device, then timed steps and the
// trace expected of them.
struct E2eStep {
  enum class Kind {
    Launch,      // launch
    Wait,        // wait SECONDS
    Frames,      // frames N
    Until,       // until scene NAME SECONDS | until node PATH SECONDS
    Tap,         // tap at X Y | tap node PATH | tap answer right|wrong|close
    Down,        // down FINGER at X Y | down FINGER node PATH
    Move,        // move FINGER at X Y
    Up,          // up FINGER at X Y
    Background,  // background
    Foreground,  // foreground
    Expect,      // expect CHANNEL TEXT
    None,        // none CHANNEL TEXT
    Running,     // running SCENE
    Stack,       // stack N
    Visible,     // visible PATH | hidden PATH
    Hidden,
  };
  Kind kind = Kind::Launch;
  int line = 0;
  double seconds = 0;
  int count = 0;       // frames, finger, stack depth
  float x = 0, y = 0;  // design points
  std::string target;  // "at" (a point), "node", "answer", "scene"
  std::string path;    // node path, scene name, answer kind
  std::string channel;
  std::string text;  // expected trace text; a trailing '*' matches any rest
};

struct E2eScript {
  AppHarness::Device device;  // from the `device` lines
  std::vector<E2eStep> steps;
};

// Parses a script; nothing on the first malformed line, with "line N: why" in `error`.
std::optional<E2eScript> parseE2eScript(const std::string& text, std::string* error);

// Whether a trace text matches an expected one (exact, or a prefix when it ends with '*').
bool traceTextMatches(const std::string& expected, const std::string& actual);

}  // namespace testing_support
