/*
 * Turns the text of an end-to-end script into a device and a list of steps, or into one message
 * about the first malformed line. Lines are split elsewhere and handed in order to readLine, which
 * sends device and setting lines to the device and looks other verbs up in a table of readers. A
 * single `launched` flag divides the script: device lines are accepted before the launch and steps
 * after it. A reader returns nothing when the line is good and otherwise the usage text, to which
 * parseE2eScript adds the line number.
 */
#include "support/E2eScript.h"

#include <set>

#include "LineScript.h"

namespace testing_support {
namespace {

using Kind = E2eStep::Kind;
using line_script::Line;
using line_script::parseNumber;
using line_script::parseWholeNumber;
// Why a line is malformed; nothing when it reads.
using Why = std::optional<std::string>;

// The names must match the channels the harness records under, or a check on a valid channel would
// be refused.
const std::set<std::string> kChannels = {"scene", "sound", "event",   "screen",
                                         "java",  "stat",  "setting", "url"};
const std::set<std::string> kPlatforms = {"android", "iphone", "ipad", "linux"};
const std::set<std::string> kShelves = {"on", "off", "missing", "corrupt"};

// "at X Y" from word `at` on, to the line's end.
bool readPoint(const Line& line, size_t at, E2eStep& step) {
  // The size must fit exactly, so trailing words are refused: "tap at 10 20" has 4 words with `at`
  // 1, "down 0 at 10 20" has 5 with `at` 2. The step is changed only once both numbers have been
  // read.
  const std::vector<std::string>& w = line.words;
  double x = 0, y = 0;
  if (w.size() != at + 3 || w[at] != "at" || !parseNumber(w[at + 1], -1e5, 1e5, &x) ||
      !parseNumber(w[at + 2], -1e5, 1e5, &y))
    return false;
  step.target = "at";
  step.x = static_cast<float>(x);
  step.y = static_cast<float>(y);
  return true;
}

// The step goes unused; the parameter is there to fit the signature the verb table needs.
Why readAlone(const Line& line, E2eStep&) {
  if (line.words.size() != 1) return line.words[0] + " stands alone";
  return std::nullopt;
}

Why readWait(const Line& line, E2eStep& step) {
  if (line.words.size() != 2 || !parseNumber(line.words[1], 0, 86400, &step.seconds))
    return "wait SECONDS";
  return std::nullopt;
}

Why readFrames(const Line& line, E2eStep& step) {
  long n = 0;
  // The upper limit also keeps the cast to int below from losing anything.
  if (line.words.size() != 2 || !parseWholeNumber(line.words[1], 0, 10000000, &n))
    return "frames N";
  step.count = static_cast<int>(n);
  return std::nullopt;
}

Why readUntil(const Line& line, E2eStep& step) {
  const std::vector<std::string>& w = line.words;
  // Exactly four words, so a scene name or node path cannot contain a space.
  if (w.size() != 4 || (w[1] != "scene" && w[1] != "node") ||
      !parseNumber(w[3], 0, 86400, &step.seconds))
    return "until scene NAME SECONDS | until node PATH SECONDS";
  step.target = w[1];
  step.path = w[2];
  return std::nullopt;
}

Why readTap(const Line& line, E2eStep& step) {
  const std::vector<std::string>& w = line.words;
  // The node and answer forms have three words and the point form four, so the forms cannot be
  // mistaken for each other.
  if (w.size() == 3 && w[1] == "node") {
    step.target = "node";
    step.path = w[2];
  } else if (w.size() == 3 && w[1] == "answer" &&
             (w[2] == "right" || w[2] == "wrong" || w[2] == "close")) {
    step.target = "answer";
    step.path = w[2];
  } else if (!readPoint(line, 1, step)) {
    return "tap at X Y | tap node PATH | tap answer right|wrong|close";
  }
  return std::nullopt;
}

// down, move and up: a finger, then a point or a node.
Why readFinger(const Line& line, E2eStep& step) {
  const std::vector<std::string>& w = line.words;
  long finger = 0;
  if (w.size() < 2 || !parseWholeNumber(w[1], 0, 9, &finger)) return w[0] + " FINGER at X Y";
  // The finger's number travels in `count`, the field that holds the number of frames or the stack
  // depth for other verbs.
  step.count = static_cast<int>(finger);
  if (w.size() == 4 && w[2] == "node") {
    step.target = "node";
    step.path = w[3];
  } else if (!readPoint(line, 2, step)) {
    return w[0] + " FINGER at X Y | " + w[0] + " FINGER node PATH";
  }
  return std::nullopt;
}

// expect and none: a channel, then the rest of the line as it stands.
Why readTraceCheck(const Line& line, E2eStep& step) {
  if (line.words.size() < 3 || !kChannels.count(line.words[1]))
    return line.words[0] + " CHANNEL TEXT";
  step.channel = line.words[1];
  // Takes the rest of the line instead of single words, so the expected text may contain spaces,
  // as in "expect event NAME PARAMS".
  step.text = line.restAfter(2);
  return std::nullopt;
}

// running, visible and hidden: one scene name or node path.
Why readName(const Line& line, E2eStep& step) {
  if (line.words.size() != 2)
    return line.words[0] + (step.kind == Kind::Running ? " SCENE" : " PATH");
  step.path = line.words[1];
  return std::nullopt;
}

Why readStack(const Line& line, E2eStep& step) {
  long n = 0;
  if (line.words.size() != 2 || !parseWholeNumber(line.words[1], 0, 1000, &n)) return "stack N";
  step.count = static_cast<int>(n);
  return std::nullopt;
}

// Ties a verb to its kind and to the function that reads its words. Several verbs may share a
// reader, which then tells them apart by the kind or the first word.
struct StepVerb {
  const char* name;
  Kind kind;
  Why (*read)(const Line&, E2eStep&);
};

// The steps after the launch.
const StepVerb kStepVerbs[] = {
    {"wait", Kind::Wait, readWait},
    {"frames", Kind::Frames, readFrames},
    {"until", Kind::Until, readUntil},
    {"tap", Kind::Tap, readTap},
    {"down", Kind::Down, readFinger},
    {"move", Kind::Move, readFinger},
    {"up", Kind::Up, readFinger},
    {"background", Kind::Background, readAlone},
    {"foreground", Kind::Foreground, readAlone},
    {"expect", Kind::Expect, readTraceCheck},
    {"none", Kind::None, readTraceCheck},
    {"running", Kind::Running, readName},
    {"stack", Kind::Stack, readStack},
    {"visible", Kind::Visible, readName},
    {"hidden", Kind::Hidden, readName},
};

// A known key with a bad value fails its condition and falls to the last branch, so
// "platform=windows" gives "bad device setting platform=windows". The language is taken as it
// stands, without a check.
Why readDeviceSetting(const std::string& key, const std::string& value,
                      AppHarness::Device& device) {
  long n = 0, width = 0, height = 0;
  if (key == "lang") {
    device.language = value;
  } else if (key == "platform" && kPlatforms.count(value)) {
    device.platform = value;
  } else if (key == "shelf" && kShelves.count(value)) {
    device.shelf = value;
  } else if (key == "network" && (value == "up" || value == "down")) {
    device.network = value == "up";
  } else if (key == "seed" && parseWholeNumber(value, 0, 4294967295L, &n)) {
    // The range ends at the largest 32-bit unsigned value, so the cast keeps the number whole.
    device.seed = static_cast<unsigned>(n);
  } else if (key == "frame" && value.find('x') != std::string::npos) {
    // A value without an x never gets here and is reported as a bad device setting; "0x1920" does
    // get here and is a bad frame, since a side must be 1 to 10000.
    if (!line_script::parseSize(value, 1, 10000, &width, &height)) return "bad frame " + value;
    device.width = static_cast<float>(width);
    device.height = static_cast<float>(height);
  } else {
    return "bad device setting " + key + "=" + value;
  }
  return std::nullopt;
}

// device and setting: KEY=VALUE words, before the launch.
Why readDevice(const Line& line, AppHarness::Device& device) {
  const std::string& verb = line.words[0];
  if (line.words.size() < 2) return verb + " needs KEY=VALUE";
  for (size_t i = 1; i < line.words.size(); ++i) {
    std::string key, value;
    if (!line_script::parseKeyValue(line.words[i], &key, &value))
      return "expected KEY=VALUE, got " + line.words[i];
    if (verb == "setting") {
      // A setting may have any key, and a repeated one keeps its last value.
      device.settings[key] = value;
    } else if (Why why = readDeviceSetting(key, value, device)) {
      return why;
    }
  }
  return std::nullopt;
}

// One line into the script; `launched` says whether the launch has come.
Why readLine(const Line& line, bool& launched, E2eScript& script) {
  const std::string& verb = line.words[0];
  if (verb == "device" || verb == "setting") {
    if (launched) return verb + " must come before launch";
    return readDevice(line, script.device);
  }
  E2eStep step;
  step.line = line.number;
  if (verb == "launch") {
    if (launched || line.words.size() != 1) return "launch stands alone, once";
    launched = true;
    step.kind = Kind::Launch;
    script.steps.push_back(step);
    return std::nullopt;
  }
  if (!launched) return verb + " before launch";
  for (const StepVerb& candidate : kStepVerbs) {
    if (verb != candidate.name) continue;
    // The kind is set before the reader runs because readName words its message by it.
    step.kind = candidate.kind;
    if (Why why = candidate.read(line, step)) return why;
    script.steps.push_back(step);
    return std::nullopt;
  }
  return "unknown step " + verb;
}

}  // namespace

// A closing * makes the rest a prefix: "open*" matches "opened" and "open" but not "ope", and "*"
// alone matches anything. A * elsewhere is an ordinary character, and without a closing one the
// texts must be equal.
bool traceTextMatches(const std::string& expected, const std::string& actual) {
  if (!expected.empty() && expected.back() == '*')
    return actual.compare(0, expected.size() - 1, expected, 0, expected.size() - 1) == 0;
  return expected == actual;
}

// Stops at the first malformed line and returns no partial script. `error` may be null for the
// messages written here.
std::optional<E2eScript> parseE2eScript(const std::string& text, std::string* error) {
  auto lines = line_script::splitLines(text, line_script::Comments::AtWordStart, error);
  if (!lines) return std::nullopt;
  E2eScript script;
  bool launched = false;
  for (const Line& line : *lines) {
    if (Why why = readLine(line, launched, script)) {
      if (error) *error = "line " + std::to_string(line.number) + ": " + *why;
      return std::nullopt;
    }
  }
  if (!launched) {
    if (error) *error = "line 0: no launch";
    return std::nullopt;
  }
  return script;
}

}  // namespace testing_support
