#include "HostScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

bool parseNumber(const std::string& text, double min, double max, double* value) {
  char* end = nullptr;
  double parsed = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(parsed) || parsed < min || parsed > max)
    return false;
  *value = parsed;
  return true;
}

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

}  // namespace

std::optional<std::vector<ScriptEvent>> parseHostScript(const std::string& text,
                                                        std::string* error) {
  std::vector<ScriptEvent> events;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(lines, line)) {
    ++number;
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;)
      tokens.push_back(word);
    if (tokens.empty()) continue;

    if (tokens.size() < 3 || tokens[0] != "at") return fail("expected: at SECONDS VERB ...");
    ScriptEvent event;
    event.line = number;
    if (!parseNumber(tokens[1], 0, 86400, &event.time)) return fail("bad time " + tokens[1]);
    const Verb* verb = nullptr;
    for (const Verb& candidate : kVerbs)
      if (tokens[2] == candidate.name) verb = &candidate;
    if (!verb) return fail("unknown event " + tokens[2]);
    if (tokens.size() != 3u + verb->operands)
      return fail(tokens[2] + " takes " + std::to_string(verb->operands) + " operand(s)");
    event.kind = verb->kind;
    if (verb->operands == 2) {
      double x = 0, y = 0;
      if (!parseNumber(tokens[3], -1e5, 1e5, &x) || !parseNumber(tokens[4], -1e5, 1e5, &y))
        return fail("bad point " + tokens[3] + " " + tokens[4]);
      event.x = static_cast<float>(x);
      event.y = static_cast<float>(y);
    } else if (verb->operands == 1) {
      event.path = tokens[3];
    }
    events.push_back(event);
  }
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
