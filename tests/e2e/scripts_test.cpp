// Runs every script in tests/e2e/scripts/ through the real app (tests/e2e/FORMAT.md).
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "grownups/CalcPopup.h"
#include "support/AppHarness.h"
#include "support/E2eScript.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using testing_support::AppHarness;
using testing_support::E2eScript;
using testing_support::E2eStep;
using Kind = E2eStep::Kind;

// The trailing slash matters, because callers append a bare file name to this.
const std::string kScriptsDir = std::string(TOYPHONE_FIXTURES_DIR) + "/../e2e/scripts/";

// Lists bare file names, not paths, since they become the test parameters. A folder that cannot be
// opened gives an empty list.
std::vector<std::string> scriptFiles() {
  std::vector<std::string> names;
  if (DIR* dir = opendir(kScriptsDir.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      // Greater than 7 and not equal: a file called just ".script" is left out, as testNameOf
      // would cut its name down to nothing.
      if (name.size() > 7 && name.compare(name.size() - 7, 7, ".script") == 0)
        names.push_back(name);
    }
    closedir(dir);
  }
  // readdir promises no order, so sorting keeps the tests in the same order on every machine.
  std::sort(names.begin(), names.end());
  return names;
}

std::string dump(const std::vector<AppHarness::Entry>& trace, size_t from = 0) {
  std::ostringstream out;
  for (size_t i = from; i < trace.size(); ++i)
    out << "  [" << trace[i].frame << "] " << trace[i].channel << " " << trace[i].text << "\n";
  return out.str();
}

// A button of the gate on stage: its close button, or an answer button whose label is (or is
// not) the question's answer.
engine::Node* gateButton(const std::string& which) {
  // The cast gives null both when no node is found and when the node is of another class.
  auto* gate = dynamic_cast<CalcPopup*>(AppHarness::findNode("CalcPopup"));
  if (!gate) return nullptr;
  if (which == "close") return gate->getCloseButton();
  // Anything other than "close" and "right" asks for a wrong answer.
  const bool right = which == "right";
  // Returns the first button whose label's equality with the answer is the one wanted. With answer
  // "12" and buttons 7, 12 and 15, "right" gives the 12 button and a wrong answer gives the 7
  // button.
  for (engine::ui::Button* button : gate->getAnswerButtons()) {
    for (engine::Node* child : button->getChildren()) {
      auto* label = dynamic_cast<engine::Label*>(child);
      if (label && (label->getString() == gate->getQuestion().answer) == right) return button;
    }
  }
  return nullptr;
}

// Plays one parsed script against an app of its own. Steps act on the app, the app records what
// happens in its trace, and the expect steps search that trace channel by channel.
class ScriptRun {
 public:
  explicit ScriptRun(const E2eScript& script) : _script(script), _app(script.device) {}

  // A failed EXPECT lets the script go on, while a failed ASSERT ends it. The trace is printed
  // after either kind.
  void run() {
    for (const E2eStep& step : _script.steps) {
      SCOPED_TRACE("script line " + std::to_string(step.line));
      runStep(step);
      // An ASSERT in runStep returns from runStep only, so the loop has to look for the failure
      // itself.
      if (::testing::Test::HasFatalFailure()) break;
    }
    if (std::getenv("TOYPHONE_E2E_TRACE") || ::testing::Test::HasFailure())
      std::cout << "trace:\n" << dump(_app.trace());
  }

 private:
  // Turns a step's target into a stage point: literal coordinates, a gate button, or the centre of
  // a node looked up by path.
  engine::Vec2 pointOf(const E2eStep& step) {
    if (step.target == "at") return engine::Vec2(step.x, step.y);
    engine::Node* node =
        step.target == "answer" ? gateButton(step.path) : AppHarness::findNode(step.path);
    if (!node) {
      // ASSERT needs a function returning void, so this failure is not fatal: the touch is still
      // sent, at (-1, -1), and the script goes on.
      ADD_FAILURE() << "no visible node " << step.path << " on " << _app.runningSceneName() << ":\n"
                    << AppHarness::describeTree();
      return engine::Vec2(-1, -1);
    }
    return AppHarness::centreOf(node);
  }

  // The first entry of the channel after its cursor that matches; trace.size() when none.
  size_t find(const E2eStep& step) const {
    const auto& trace = _app.trace();
    auto cursor = _cursors.find(step.channel);
    // A channel without a cursor is searched from the start of the trace.
    for (size_t i = cursor == _cursors.end() ? 0 : cursor->second; i < trace.size(); ++i) {
      if (trace[i].channel == step.channel &&
          testing_support::traceTextMatches(step.text, trace[i].text))
        return i;
    }
    return trace.size();
  }

  // Must return void for the ASSERT macros to compile.
  void runStep(const E2eStep& step) {
    switch (step.kind) {
      case Kind::Launch:
        ASSERT_TRUE(_app.launch());
        break;
      case Kind::Wait:
        // Rounds up to whole frames. The small subtraction absorbs division error: a quotient of
        // 30.0000000001 stays 30 frames instead of becoming 31, while 30.2 still gives 31.
        _app.stepFrames(static_cast<int>(std::ceil(step.seconds / AppHarness::kStep - 1e-9)));
        break;
      case Kind::Frames:
        _app.stepFrames(step.count);
        break;
      case Kind::Until: {
        const bool held = _app.stepUntil(
            [&] {
              return step.target == "scene" ? _app.runningSceneName() == step.path
                                            : AppHarness::findNode(step.path) != nullptr;
            },
            static_cast<float>(step.seconds));
        ASSERT_TRUE(held) << step.target << " " << step.path << " not there after " << step.seconds
                          << " s; running " << _app.runningSceneName();
        break;
      }
      case Kind::Tap:
        _app.tap(pointOf(step));
        break;
      case Kind::Down:
        // For touches, count holds the touch's number ("down 1 ..." gives 1). In a Frames step it
        // is the number of frames, and in a Stack step the number of scenes.
        _app.touchBegan(step.count, pointOf(step));
        break;
      case Kind::Move:
        _app.touchMoved(step.count, pointOf(step));
        break;
      case Kind::Up:
        _app.touchEnded(step.count, pointOf(step));
        break;
      case Kind::Background:
        _app.enterBackground();
        break;
      case Kind::Foreground:
        _app.enterForeground();
        break;
      // Matches must come in script order within a channel, but channels are independent of each
      // other.
      case Kind::Expect: {
        size_t at = find(step);
        // Statistics requests arrive on the server's own thread: take each one still to come.
        while (at == _app.trace().size() && step.channel == "stat" &&
               _app.waitForUnrecordedStatistics(2000))
          at = find(step);
        auto cursor = _cursors.find(step.channel);
        ASSERT_LT(at, _app.trace().size())
            << "expected " << step.channel << " " << step.text << " after trace entry "
            << (cursor == _cursors.end() ? 0 : cursor->second);
        // The next expect on this channel starts behind the match. A match at entry 3 sets the
        // cursor to 4, so earlier entries of the channel that were passed over can no longer be
        // matched.
        _cursors[step.channel] = at + 1;
        break;
      }
      // Looks from the channel's cursor to the end of the trace as it is now. It neither waits nor
      // moves the cursor, so what an earlier expect matched does not count.
      case Kind::None:
        EXPECT_EQ(find(step), _app.trace().size())
            << "unexpected " << step.channel << " " << step.text;
        break;
      case Kind::Running:
        EXPECT_EQ(_app.runningSceneName(), step.path);
        break;
      case Kind::Stack:
        EXPECT_EQ(engine::Director::getInstance()->getSceneCount(),
                  static_cast<size_t>(step.count));
        break;
      // Visible and Hidden judge the present moment. A script that has to wait for a node uses
      // Until first.
      case Kind::Visible:
        EXPECT_NE(AppHarness::findNode(step.path), nullptr) << step.path;
        break;
      case Kind::Hidden:
        EXPECT_EQ(AppHarness::findNode(step.path), nullptr) << step.path;
        break;
    }
  }

  // Held by reference, so the parsed script must outlive the run.
  const E2eScript& _script;
  AppHarness _app;
  // For each channel, the index of the first trace entry its next search looks at.
  std::map<std::string, size_t> _cursors;
};

// The parameter is a script's file name without its folder.
class E2eScriptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(E2eScriptTest, RunsAsExpected) {
  const std::string text = testing_support::TempDir::read(kScriptsDir + GetParam());
  ASSERT_FALSE(text.empty()) << kScriptsDir + GetParam();
  std::string error;
  const auto script = testing_support::parseE2eScript(text, &error);
  ASSERT_TRUE(script) << GetParam() << ": " << error;
  // Created before the app so that it is already in place at launch.
  testing_support::LogCapture logs;
  // The temporary ends with this statement, so the app is gone before the logs are printed.
  ScriptRun(*script).run();
  if (std::getenv("TOYPHONE_E2E_LOGS")) {
    for (const auto& line : logs.lines())
      std::cout << "log: " << line.text << "\n";
  }
}

// gtest accepts only letters, digits and underscores here, so "gate-close.script" becomes
// "gate_close". Names must stay unique after this: "a-b.script" and "a_b.script" would collide.
std::string testNameOf(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(0, info.param.size() - 7);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// The folder is read when gtest registers the tests, so a new script becomes a test without a
// change here.
INSTANTIATE_TEST_SUITE_P(Scripts, E2eScriptTest, ::testing::ValuesIn(scriptFiles()), testNameOf);

TEST(E2eScriptFormat, MalformedLinesAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"wait 1\n", "line 1: wait before launch"},
      {"launch\ndevice lang=en\n", "line 2: device must come before launch"},
      {"launch\nwait -1\n", "line 2: wait SECONDS"},
      {"launch\nwait 1x\n", "line 2: wait SECONDS"},
      {"launch\ntap at 1\n", "line 2: tap at X Y"},
      {"launch\nexpect colour red\n", "line 2: expect CHANNEL TEXT"},
      {"launch\nfly away\n", "line 2: unknown step fly"},
      {"device frame=0x5\nlaunch\n", "line 1: bad frame 0x5"},
      {"# nothing\n", "line 0: no launch"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(testing_support::parseE2eScript(c.text, &error)) << c.text;
    // rfind from position 0 is a "starts with" check, so a message may say more after the expected
    // text.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
  }
  // A well-formed script: the "#" comment is dropped, device and setting lines fill the device and
  // are not steps, and an expect text keeps its spaces and brackets.
  std::string error;
  const auto script = testing_support::parseE2eScript(
      "device lang=de frame=640x960 seed=3 # a small phone\nsetting callTimes=5\nlaunch\n"
      "expect sound Fairy/Hey_1 (2).mp3\ndown 1 node PhoneGameScene/#5\n",
      &error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->device.language, "de");
  EXPECT_EQ(script->device.width, 640);
  EXPECT_EQ(script->device.seed, 3u);
  EXPECT_EQ(script->device.settings.at("callTimes"), "5");
  // Fatal, because the lines below index into the steps: launch is 0, expect 1 and down 2.
  ASSERT_EQ(script->steps.size(), 3u);
  EXPECT_EQ(script->steps[1].text, "Fairy/Hey_1 (2).mp3");
  EXPECT_EQ(script->steps[2].count, 1);
  EXPECT_EQ(script->steps[2].path, "PhoneGameScene/#5");
}

}  // namespace
