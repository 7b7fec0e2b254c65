/*
 * Checks the parts of the host that can be tested as plain calls: reading the command line,
 * reading a script, and the arithmetic for frame numbers, window size and frame pacing. No session
 * is launched and no window opened, and time values are passed in as numbers, so results don't
 * depend on the machine's speed or display. Both parsers report failure through an empty result
 * plus a message in the caller's error string. Failure tests look for a fragment of that message,
 * which leaves the rest of the wording free to change.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "FramePacer.h"
#include "HostOptions.h"
#include "HostScript.h"

namespace {

using Platform = engine::Application::Platform;

// With no error string, a null pointer reaches the parser, so a caller that omits it learns of a
// failure only from the empty result.
std::optional<HostOptions> parse(std::vector<std::string> args, std::string* error = nullptr) {
  return parseHostOptions(args, error);
}

TEST(HostOptionsTest, EveryOptionReadsIntoItsField) {
  auto options = parse({"--headless", "--size", "720x1280", "--platform", "android", "--lang",
                        "pt-BR", "--assets", "/a", "--data", "/d", "--script", "s.txt", "--seconds",
                        "2.5", "--open-urls", "--mute", "--clock", "09:41"});
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->frameWidth, 720);
  EXPECT_EQ(options->frameHeight, 1280);
  EXPECT_EQ(options->platform, Platform::OS_ANDROID);
  EXPECT_EQ(options->languageCode, "pt-BR");
  EXPECT_EQ(options->resourceRoot, "/a");
  EXPECT_EQ(options->writablePath, "/d");
  EXPECT_EQ(options->scriptFile, "s.txt");
  EXPECT_DOUBLE_EQ(options->seconds, 2.5);
  EXPECT_TRUE(options->openUrls);
  EXPECT_TRUE(options->mute);
  // The clock is held as minutes since midnight: 09:41 becomes 9 * 60 + 41 = 581.
  EXPECT_EQ(options->clockMinutes, 9 * 60 + 41);
}

TEST(HostOptionsTest, DefaultsLeaveEverythingToTheMode) {
  auto options = parse({});
  ASSERT_TRUE(options);
  EXPECT_FALSE(options->headless);
  EXPECT_EQ(options->frameWidth, 0);
  EXPECT_FALSE(options->platform);
  EXPECT_TRUE(options->languageCode.empty());
  EXPECT_FALSE(options->openUrls);
  // -1 lies outside the minutes of a day, so an unset clock can't be confused with midnight, which
  // is 0.
  EXPECT_EQ(options->clockMinutes, -1);
}

TEST(HostOptionsTest, BadCommandLinesAreRefusedWithTheReason) {
  // Several rows sit just past a rule: "10x10" is well formed but still refused as a size, 24:00
  // is one minute after the last valid time, and "nan" would slip through a bare "less than zero"
  // test.
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } kCases[] = {
      {{"--size"}, "needs a value"},
      {{"--size", "720"}, "WxH"},
      {{"--size", "10x10"}, "WxH"},
      {{"--size", "720x1280x3"}, "WxH"},
      {{"--platform", "amiga"}, "unknown platform"},
      {{"--lang", "en;rm -rf"}, "language code"},
      {{"--lang", ""}, "language code"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--frobnicate"}, "unknown option"},
      {{"--clock", "24:00"}, "HH:MM"},
      {{"--clock", "9:5"}, "HH:MM"},
      {{"--clock", "0941"}, "HH:MM"},
  };
  for (const auto& c : kCases) {
    std::string error;
    // The failure message reads args[0], so every row needs at least one argument.
    EXPECT_FALSE(parse(c.args, &error)) << c.args[0];
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(HostScriptTest, EventsParseInTimeOrderWithCommentsAndBlankLines) {
  std::string error;
  auto events = parseHostScript(
      "# a dialled number\n"
      "\n"
      "at 3.5 tap 320 480\n"
      "at 1 down 10 20   # press\n"
      "at 1 move 11 21\n"
      "at 1.25 up 12 22\n"
      "at 4 background\n"
      "at 5 foreground\n"
      "at 6 screenshot home.png\n"
      "at 7 report home\n"
      "at 10 quit\n",
      &error);
  ASSERT_TRUE(events) << error;
  // Stops the test on a wrong count, since the checks below index up to the ninth event.
  ASSERT_EQ(events->size(), 9u);
  using Kind = ScriptEvent::Kind;
  const Kind kinds[] = {Kind::Down,       Kind::Move,       Kind::Up,
                        Kind::Tap,        Kind::Background, Kind::Foreground,
                        Kind::Screenshot, Kind::Report,     Kind::Quit};
  for (size_t i = 0; i < 9; ++i)
    EXPECT_EQ((*events)[i].kind, kinds[i]) << i;
  // Equal times keep their order in the script.
  EXPECT_EQ((*events)[0].line, 4);
  EXPECT_EQ((*events)[1].line, 5);
  EXPECT_FLOAT_EQ((*events)[3].x, 320);
  EXPECT_FLOAT_EQ((*events)[3].y, 480);
  EXPECT_DOUBLE_EQ((*events)[3].time, 3.5);
  // One field serves two kinds of event: the file of a screenshot and the label of a report.
  EXPECT_EQ((*events)[6].path, "home.png");
  EXPECT_EQ((*events)[7].path, "home");
}

TEST(HostScriptTest, MalformedLinesNameTheirLine) {
  // The last row shows that a blank line and a comment advance the line number, and that lines
  // after a quit are still checked.
  const struct {
    const char* text;
    const char* reason;
  } kCases[] = {
      {"tap 1 2", "line 1: expected"},
      {"at\n", "line 1: expected"},
      {"at x tap 1 2", "bad time"},
      {"at -1 quit", "bad time"},
      {"at inf quit", "bad time"},
      {"at 1 jump", "unknown event"},
      {"at 1 tap 1", "takes 2"},
      {"at 1 tap 1 2 3", "takes 2"},
      {"at 1 tap one 2", "bad point"},
      {"at 1 screenshot", "takes 1"},
      {"at 1 quit now", "takes 0"},
      {"at 1 report", "takes 1"},
      {"\n# fine\nat 1 quit\nat 2 whistle", "line 4"},
  };
  for (const auto& c : kCases) {
    std::string error;
    EXPECT_FALSE(parseHostScript(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(HostScriptTest, AMissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(loadHostScript("/nonexistent/script.txt", &error));
  EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
}

}  // namespace

#include "HeadlessHost.h"
#include "WindowHost.h"

namespace {

// A time between two frames goes to the later one: 0.01 s is 0.6 of a frame and gives 1. A time
// exactly on a frame must not be pushed on by floating-point error, so 3.5 s stays at 210.
TEST(HostFrameTest, ScriptTimesFallBeforeTheFrameThatReachesThem) {
  const struct {
    double seconds;
    long frame;
  } kCases[] = {{0, 0}, {1.0 / 60, 1}, {0.01, 1}, {0.5, 30}, {3.5, 210}, {10, 600}};
  for (const auto& c : kCases)
    EXPECT_EQ(HeadlessHost::frameForTime(c.seconds), c.frame) << c.seconds;
}

TEST(HostFrameTest, TheWindowShowsTheFrameScaledToFitTheScreen) {
  // In the first row 90% of 1050 is 945, and 945 * 1080 / 1920 = 531.56 is cut to 531. In the
  // narrow row 90% of 400 is 360, which gives a height of 640. The frame is never enlarged in
  // these cases.
  const struct {
    engine::Size frame, usable, window;
  } kCases[] = {
      {{1080, 1920}, {1920, 1050}, {531, 945}},    // a landscape desktop: 90% of the height
      {{1080, 1920}, {2560, 4000}, {1080, 1920}},  // a tall screen: the frame as it is
      {{1080, 1920}, {400, 1000}, {360, 640}},     // narrow: the width decides
      {{540, 960}, {1920, 1080}, {540, 960}},      // a small frame fits
  };
  for (const auto& c : kCases) {
    engine::Size window = WindowHost::windowSize(c.frame, c.usable);
    EXPECT_EQ(window.width, c.window.width) << c.usable.width << "x" << c.usable.height;
    EXPECT_EQ(window.height, c.window.height) << c.usable.width << "x" << c.usable.height;
  }
}

TEST(HostFrameTest, RealClockDeltasAreClampedAfterAStall) {
  EXPECT_FLOAT_EQ(WindowHost::frameDelta(1.0 / 60), 1.0f / 60);
  EXPECT_FLOAT_EQ(WindowHost::frameDelta(5), 0.25f);
  // A clock that steps back yields a zero step, so app time doesn't run backwards.
  EXPECT_FLOAT_EQ(WindowHost::frameDelta(-0.1), 0);
}

// Deadlines one interval apart from the first, whenever each frame ended: a minute of frames
// that each finish early or a little late ends on its 3600th deadline (no drift, no rounding of
// the sleep to milliseconds); after a stall the schedule starts again from the stall's end.
TEST(HostFrameTest, ThePacerKeepsAbsoluteDeadlinesAndRestartsAfterAStall) {
  using Clock = FramePacer::Clock;
  const Clock::duration interval = FramePacer::toDuration(1.0 / 60);
  // A fixed starting point instead of a clock reading keeps the run repeatable.
  const Clock::time_point start{};
  Clock::time_point deadline = start;
  for (int frame = 1; frame <= 3600; ++frame) {
    // Every third frame ends 5 ms past its deadline, the others 3 ms into their interval.
    const Clock::time_point now = frame % 3 == 0 ? deadline + std::chrono::milliseconds(5)
                                                 : deadline + std::chrono::milliseconds(3);
    // Each result feeds the next call. Counting from the frame's end instead would add 3 or 5 ms
    // every time, 13.2 s over the whole loop.
    deadline = FramePacer::next(deadline, now, interval);
  }
  // Compared with 3600 intervals, not 60 seconds: the truncated interval makes the total 2.4
  // microseconds shorter than a minute.
  EXPECT_EQ(deadline, start + 3600 * interval);

  // At 20 ms late the next deadline, 16.7 ms, has already passed but is still returned, so the
  // schedule can catch up. At 40 ms the missed deadlines are dropped and the result is the current
  // time.
  const struct {
    std::chrono::milliseconds lateBy;  // past the deadline just passed
    bool keepsSchedule;
  } kCases[] = {{std::chrono::milliseconds(0), true},
                {std::chrono::milliseconds(20), true},
                {std::chrono::milliseconds(40), false},
                {std::chrono::milliseconds(250), false}};
  for (const auto& c : kCases) {
    const Clock::time_point now = start + c.lateBy;
    const Clock::time_point next = FramePacer::next(start, now, interval);
    EXPECT_EQ(next, c.keepsSchedule ? start + interval : now) << c.lateBy.count() << " ms";
  }
  // 1/60 s is 16666666.67 ns; the fraction is cut off, not rounded up.
  EXPECT_EQ(FramePacer::toDuration(1.0 / 60), std::chrono::nanoseconds(16666666));
}

}  // namespace
