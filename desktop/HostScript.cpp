/*
 * Reads a script of "at SECONDS VERB ..." lines into events sorted by time. Lines are split first,
 * then each is checked against the verb table, which gives the event's kind and its operand count.
 * Errors gain context on the way out: a line's reason gets its line number, and loading from a
 * file puts the path in front.
 */
#include "HostScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "LineScript.h"

namespace {

using line_script::parseNumber;

struct Verb {
  const char* name;
  ScriptEvent::Kind kind;
  int operands;  // 2: x y; 1: a path or label; 0: none
};

const Verb kVerbs[] = {
    {"down", ScriptEvent::Kind::Down, 2},
    {"move", ScriptEvent::Kind::Move, 2},
    {"up", ScriptEvent::Kind::Up, 2},
    {"tap", ScriptEvent::Kind::Tap, 2},
    {"background", ScriptEvent::Kind::Background, 0},
    {"foreground", ScriptEvent::Kind::Foreground, 0},
    {"screenshot", ScriptEvent::Kind::Screenshot, 1},
    {"report", ScriptEvent::Kind::Report, 1},
    {"quit", ScriptEvent::Kind::Quit, 0},
};

// The pointer leads into the static table, so it stays valid and must not be freed; null means no
// such verb.
const Verb* verbNamed(const std::string& name) {
  for (const Verb& verb : kVerbs)
    if (name == verb.name) return &verb;
  return nullptr;
}

// One line into its event; the reason when it is malformed.
std::optional<std::string> readEvent(const line_script::Line& line, ScriptEvent* event) {
  const std::vector<std::string>& words = line.words;
  // Three words is the shortest valid line, as in "at 3 quit"; the check also makes the reads of
  // words 1 and 2 safe from running off the end.
  if (words.size() < 3 || words[0] != "at") return "expected: at SECONDS VERB ...";
  event->line = line.number;
  if (!parseNumber(words[1], 0, 86400, &event->time)) return "bad time " + words[1];
  const Verb* verb = verbNamed(words[2]);
  if (!verb) return "unknown event " + words[2];
  // The count must match exactly: "at 1.5 tap 540 960" has 3 + 2 = 5 words. Extra words are an
  // error, and the operand reads below depend on this check.
  if (words.size() != 3u + verb->operands)
    return words[2] + " takes " + std::to_string(verb->operands) + " operand(s)";
  event->kind = verb->kind;
  if (verb->operands == 2) {
    double x = 0, y = 0;
    // Points outside the frame, even negative ones, are accepted; the limits only bound the
    // values.
    if (!parseNumber(words[3], -1e5, 1e5, &x) || !parseNumber(words[4], -1e5, 1e5, &y))
      return "bad point " + words[3] + " " + words[4];
    event->x = static_cast<float>(x);
    event->y = static_cast<float>(y);
  } else if (verb->operands == 1) {
    event->path = words[3];
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<ScriptEvent>> parseHostScript(const std::string& text,
                                                        std::string* error) {
  auto lines = line_script::splitLines(text, line_script::Comments::Anywhere, error);
  if (!lines) return std::nullopt;
  std::vector<ScriptEvent> events;
  for (const line_script::Line& line : *lines) {
    ScriptEvent event;
    if (std::optional<std::string> why = readEvent(line, &event)) {
      if (error) *error = "line " + std::to_string(line.number) + ": " + *why;
      return std::nullopt;
    }
    events.push_back(event);
  }
  // Lines may be written in any time order. The sort has to be stable: a "down" and an "up" at the
  // same second would otherwise be free to swap.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return events;
}

std::optional<std::vector<ScriptEvent>> loadHostScript(const std::string& path,
                                                       std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  auto events = parseHostScript(text.str(), &why);
  if (!events && error) *error = path + ": " + why;
  return events;
}
