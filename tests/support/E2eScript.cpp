#include "support/E2eScript.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace testing_support {
namespace {

using Kind = E2eStep::Kind;

const std::set<std::string> kChannels = {"scene", "sound", "event",   "screen",
                                         "java",  "stat",  "setting", "url"};
const std::set<std::string> kPlatforms = {"android", "iphone", "ipad", "linux"};

bool number(const std::string& text, double min, double max, double* value) {
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(parsed) || parsed < min || parsed > max)
    return false;
  *value = parsed;
  return true;
}

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

struct Line {
  std::vector<std::string> words;
  // The text after the first `skip` words.
  std::string restAfter(size_t skip, const std::string& raw) const {
    std::istringstream in(raw);
    std::string word;
    for (size_t i = 0; i < skip && in >> word; ++i) {
    }
    std::string rest;
    std::getline(in, rest);
    return trimmed(rest);
  }
};

}  // namespace

bool traceTextMatches(const std::string& expected, const std::string& actual) {
  if (!expected.empty() && expected.back() == '*')
    return actual.compare(0, expected.size() - 1, expected, 0, expected.size() - 1) == 0;
  return expected == actual;
}

std::optional<E2eScript> parseE2eScript(const std::string& text, std::string* error) {
  E2eScript script;
  std::istringstream lines(text);
  std::string raw;
  int number_ = 0;
  bool launched = false;
  auto fail = [&](const std::string& reason) {
    if (error) *error = "line " + std::to_string(number_) + ": " + reason;
    return std::nullopt;
  };
  while (std::getline(lines, raw)) {
    ++number_;
    if (const size_t hash = raw.find(" #"); hash != std::string::npos) raw.erase(hash);
    if (!raw.empty() && raw[0] == '#') continue;
    std::istringstream in(raw);
    std::vector<std::string> w;
    for (std::string word; in >> word;)
      w.push_back(word);
    if (w.empty()) continue;
    const std::string& verb = w[0];
    E2eStep step;
    step.line = number_;
    auto point = [&](size_t at) {  // "at X Y" from w[at]
      double x = 0, y = 0;
      if (w.size() != at + 3 || w[at] != "at" || !number(w[at + 1], -1e5, 1e5, &x) ||
          !number(w[at + 2], -1e5, 1e5, &y))
        return false;
      step.target = "at";
      step.x = static_cast<float>(x);
      step.y = static_cast<float>(y);
      return true;
    };
    auto finger = [&]() {
      double f = 0;
      if (w.size() < 2 || !number(w[1], 0, 9, &f) || f != std::floor(f)) return false;
      step.count = static_cast<int>(f);
      return true;
    };

    if (verb == "device" || verb == "setting") {
      if (launched) return fail(verb + " must come before launch");
      for (size_t i = 1; i < w.size(); ++i) {
        const size_t eq = w[i].find('=');
        if (eq == std::string::npos || eq == 0) return fail("expected KEY=VALUE, got " + w[i]);
        const std::string key = w[i].substr(0, eq), value = w[i].substr(eq + 1);
        if (verb == "setting") {
          script.device.settings[key] = value;
          continue;
        }
        double n = 0;
        if (key == "lang") {
          script.device.language = value;
        } else if (key == "platform" && kPlatforms.count(value)) {
          script.device.platform = value;
        } else if (key == "shelf" &&
                   (value == "on" || value == "off" || value == "missing" || value == "corrupt")) {
          script.device.shelf = value;
        } else if (key == "network" && (value == "up" || value == "down")) {
          script.device.network = value == "up";
        } else if (key == "seed" && number(value, 0, 4e9, &n)) {
          script.device.seed = static_cast<unsigned>(n);
        } else if (key == "frame" && value.find('x') != std::string::npos) {
          double width = 0, height = 0;
          const size_t x = value.find('x');
          if (!number(value.substr(0, x), 1, 10000, &width) ||
              !number(value.substr(x + 1), 1, 10000, &height))
            return fail("bad frame " + value);
          script.device.width = static_cast<float>(width);
          script.device.height = static_cast<float>(height);
        } else {
          return fail("bad device setting " + w[i]);
        }
      }
      if (w.size() < 2) return fail(verb + " needs KEY=VALUE");
      continue;
    }
    if (verb == "launch") {
      if (launched || w.size() != 1) return fail("launch stands alone, once");
      launched = true;
      step.kind = Kind::Launch;
      script.steps.push_back(step);
      continue;
    }
    if (!launched) return fail(verb + " before launch");

    if (verb == "wait") {
      step.kind = Kind::Wait;
      if (w.size() != 2 || !number(w[1], 0, 86400, &step.seconds)) return fail("wait SECONDS");
    } else if (verb == "frames") {
      double n = 0;
      if (w.size() != 2 || !number(w[1], 0, 1e7, &n) || n != std::floor(n)) return fail("frames N");
      step.kind = Kind::Frames;
      step.count = static_cast<int>(n);
    } else if (verb == "until") {
      step.kind = Kind::Until;
      if (w.size() != 4 || (w[1] != "scene" && w[1] != "node") ||
          !number(w[3], 0, 86400, &step.seconds))
        return fail("until scene NAME SECONDS | until node PATH SECONDS");
      step.target = w[1];
      step.path = w[2];
    } else if (verb == "tap") {
      step.kind = Kind::Tap;
      if (w.size() == 3 && w[1] == "node") {
        step.target = "node";
        step.path = w[2];
      } else if (w.size() == 3 && w[1] == "answer" &&
                 (w[2] == "right" || w[2] == "wrong" || w[2] == "close")) {
        step.target = "answer";
        step.path = w[2];
      } else if (!point(1)) {
        return fail("tap at X Y | tap node PATH | tap answer right|wrong|close");
      }
    } else if (verb == "down" || verb == "move" || verb == "up") {
      step.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
      if (!finger()) return fail(verb + " FINGER at X Y");
      if (w.size() == 4 && w[2] == "node") {
        step.target = "node";
        step.path = w[3];
      } else if (!point(2)) {
        return fail(verb + " FINGER at X Y | " + verb + " FINGER node PATH");
      }
    } else if (verb == "background" || verb == "foreground") {
      if (w.size() != 1) return fail(verb + " stands alone");
      step.kind = verb == "background" ? Kind::Background : Kind::Foreground;
    } else if (verb == "expect" || verb == "none") {
      step.kind = verb == "expect" ? Kind::Expect : Kind::None;
      if (w.size() < 3 || !kChannels.count(w[1])) return fail(verb + " CHANNEL TEXT");
      step.channel = w[1];
      step.text = Line{w}.restAfter(2, raw);
    } else if (verb == "running") {
      if (w.size() != 2) return fail("running SCENE");
      step.kind = Kind::Running;
      step.path = w[1];
    } else if (verb == "stack") {
      double n = 0;
      if (w.size() != 2 || !number(w[1], 0, 1000, &n)) return fail("stack N");
      step.kind = Kind::Stack;
      step.count = static_cast<int>(n);
    } else if (verb == "visible" || verb == "hidden") {
      if (w.size() != 2) return fail(verb + " PATH");
      step.kind = verb == "visible" ? Kind::Visible : Kind::Hidden;
      step.path = w[1];
    } else {
      return fail("unknown step " + verb);
    }
    script.steps.push_back(step);
  }
  if (!launched) {
    number_ = 0;
    return fail("no launch");
  }
  return script;
}

}  // namespace testing_support
