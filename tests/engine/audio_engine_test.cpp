/*
 * Checks the engine's audio model by stepping director frames with chosen time steps and reading
 * back state, position and instance count. Small WAV and MP3 files generated in a temporary
 * directory give sounds of known length, so the moment a sound ends can be computed exactly. A
 * table of scripts covers a single sound's life under ticks, pauses, stops and background changes.
 * Separate tests cover the instance limit, durations, preloading, the calls an output sink
 * receives, and sounds started in the middle of a frame.
 */
#include <gtest/gtest.h>

#include "engine/base/Singletons.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"
#include "support/TempDir.h"

namespace {

using engine::AudioEngine;
using State = engine::AudioEngine::AudioState;
using testing_support::TempDir;

// One director frame: the scheduler steps the audio model.
void tick(float dt) {
  engine::Director::getInstance()->mainLoop(dt);
}

// Turns sink calls into short text lines so that a whole session can be compared as one vector.
// The vector is borrowed and must outlive the calls the engine makes into the sink.
class RecordingSink : public engine::AudioSink {
 public:
  explicit RecordingSink(std::vector<std::string>* out) : _out(out) {}
  void start(int id, const std::string& path, bool loop, float volume) override {
    // Only the file name after the last slash is kept, because the full path contains the
    // temporary directory. Without a slash, rfind gives npos, adding 1 wraps to 0, and the whole
    // path is used.
    _out->push_back("start " + std::to_string(id) + (loop ? " loop " : " once ") +
                    path.substr(path.rfind('/') + 1));
  }
  void stop(int id) override { _out->push_back("stop " + std::to_string(id)); }
  void pause(int id) override { _out->push_back("pause " + std::to_string(id)); }
  void resume(int id) override { _out->push_back("resume " + std::to_string(id)); }
  void setVolume(int id, float v) override {
    // std::to_string prints six decimals, so four characters keep two of them: 1.0 becomes "1.00".
    _out->push_back("volume " + std::to_string(id) + " " + std::to_string(v).substr(0, 4));
  }

 private:
  std::vector<std::string>* _out;
};

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::resetSingletons();
    dir.write("sounds/half.wav", testing_support::makeWav(4000, 8000));     // 0.5 s
    dir.write("sounds/quarter.wav", testing_support::makeWav(2000, 8000));  // 0.25 s
    dir.write("sounds/beep.mp3", testing_support::makeMp3(5));
    dir.write("sounds/broken.mp3", "not audio at all");
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir.path());
    // With this search path the tests can name files without their directory, as in "half.wav".
    engine::FileUtils::getInstance()->addSearchPath("sounds");
  }
  void TearDown() override { engine::resetSingletons(); }

  TempDir dir;
};

// One step of a script run against a single instance, then what must hold after it.
struct Step {
  enum Op { Tick, Pause, Resume, Stop, Background, Foreground } op;
  // Read only by Tick; the other operations carry 0 here.
  float dt;
  State state;
  // Compared exactly, without a tolerance, so steps and file lengths must be binary fractions.
  float position;
  // A paused sound still counts as an instance; a finished or stopped one does not.
  int instances;
};

struct Script {
  const char* name;
  const char* file;
  bool loop;
  std::vector<Step> steps;
  // Counts natural ends: a stopped sound or a loop that wraps expects 0.
  int finishCalls;
};

class AudioScriptTest : public AudioEngineTest, public ::testing::WithParamInterface<Script> {};

// Plays one sound, applies the steps in order and checks state, position and count after each. The
// finish callback is counted across the run and compared at the end, so a second call on a later
// tick would also be caught.
TEST_P(AudioScriptTest, PositionsStatesAndSlots) {
  const Script& script = GetParam();
  int finished = 0;
  int id = AudioEngine::play2d(script.file, script.loop, 1.0f);
  ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
  AudioEngine::setFinishCallback(id, [&](int doneId, const std::string& file) {
    EXPECT_EQ(doneId, id);
    EXPECT_EQ(file, script.file);
    ++finished;
  });
  EXPECT_EQ(AudioEngine::getCurrentTime(id), 0.0f);
  int index = 0;
  for (const Step& step : script.steps) {
    SCOPED_TRACE("step " + std::to_string(index++));
    switch (step.op) {
      case Step::Tick:
        tick(step.dt);
        break;
      case Step::Pause:
        AudioEngine::pause(id);
        break;
      case Step::Resume:
        AudioEngine::resume(id);
        break;
      case Step::Stop:
        AudioEngine::stop(id);
        break;
      case Step::Background:
        AudioEngine::enterBackground();
        break;
      case Step::Foreground:
        AudioEngine::enterForeground();
        break;
    }
    EXPECT_EQ(AudioEngine::getState(id), step.state);
    EXPECT_EQ(AudioEngine::getCurrentTime(id), step.position);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), step.instances);
  }
  EXPECT_EQ(finished, script.finishCalls);
}

// GONE is ERROR because an id whose sound has ended or been stopped is no longer known; its
// position then reads 0.
constexpr State P = State::PLAYING, Z = State::PAUSED, GONE = State::ERROR;
const float q = 0.125f;  // exact binary steps

// Positions follow from the file length. The half-second one-shot goes 0.125, 0.375, then reaches
// 0.5 and is gone. The quarter-second loop goes 0.125, then 0.375 wraps to 0.125, then 0.25 wraps
// to 0, and a step of 0.625 passes two full rounds and lands on 0.125. Foreground resumes what the
// background paused, while a sound paused by its own call stays paused. The last argument uses the
// script's name as the test name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioScriptTest,
    ::testing::Values(
        Script{"oneShotEndsAndFreesItsSlot",
               "half.wav",
               false,
               {{Step::Tick, q, P, q, 1},
                {Step::Tick, 2 * q, P, 3 * q, 1},
                {Step::Tick, q, GONE, 0, 0},
                {Step::Tick, q, GONE, 0, 0}},
               1},
        Script{
            "longFrameEndsAOneShotAtOnce", "quarter.wav", false, {{Step::Tick, 1, GONE, 0, 0}}, 1},
        Script{"loopWraps",
               "quarter.wav",
               true,
               {{Step::Tick, q, P, q, 1},
                {Step::Tick, 2 * q, P, q, 1},
                {Step::Tick, q, P, 0, 1},
                {Step::Tick, 5 * q, P, q, 1}},
               0},
        Script{"pauseHoldsThePosition",
               "half.wav",
               false,
               {{Step::Tick, q, P, q, 1},
                {Step::Pause, 0, Z, q, 1},
                {Step::Tick, 1, Z, q, 1},
                {Step::Resume, 0, P, q, 1},
                {Step::Tick, q, P, 2 * q, 1}},
               0},
        Script{
            "stopFreesTheSlotWithoutFinishing",
            "half.wav",
            false,
            {{Step::Tick, q, P, q, 1}, {Step::Stop, 0, GONE, 0, 0}, {Step::Resume, 0, GONE, 0, 0}},
            0},
        Script{"backgroundPausesForegroundResumes",
               "half.wav",
               true,
               {{Step::Tick, q, P, q, 1},
                {Step::Background, 0, Z, q, 1},
                {Step::Tick, q, Z, q, 1},
                {Step::Foreground, 0, P, q, 1},
                {Step::Tick, q, P, 2 * q, 1}},
               0},
        Script{"foregroundLeavesAnOwnPauseAlone",
               "half.wav",
               false,
               {{Step::Pause, 0, Z, 0, 1},
                {Step::Background, 0, Z, 0, 1},
                {Step::Foreground, 0, Z, 0, 1},
                {Step::Tick, q, Z, 0, 1}},
               0}),
    [](const ::testing::TestParamInfo<Script>& p) { return std::string(p.param.name); });

TEST_F(AudioEngineTest, InstanceLimitRefusesAndAFinishedOneShotFreesASlot) {
  EXPECT_EQ(AudioEngine::getMaxAudioInstance(), 24);
  // A limit of zero is rejected; the limit of two set next is small enough to fill with two
  // sounds.
  EXPECT_FALSE(AudioEngine::setMaxAudioInstance(0));
  ASSERT_TRUE(AudioEngine::setMaxAudioInstance(2));
  int shortOne = AudioEngine::play2d("quarter.wav");
  int looping = AudioEngine::play2d("half.wav", true);
  EXPECT_NE(shortOne, AudioEngine::INVALID_AUDIO_ID);
  EXPECT_NE(looping, AudioEngine::INVALID_AUDIO_ID);
  EXPECT_NE(shortOne, looping);
  // Both slots are taken, so this play is refused instead of pushing out an older sound.
  EXPECT_EQ(AudioEngine::play2d("half.wav"), AudioEngine::INVALID_AUDIO_ID);
  tick(0.25f);  // the quarter-second one-shot ends
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);
  EXPECT_NE(AudioEngine::play2d("half.wav"), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioEngineTest, DurationsComeFromTheFileAndBadFilesDoNotPlay) {
  int wav = AudioEngine::play2d("half.wav");
  int mp3 = AudioEngine::play2d("beep.mp3");
  EXPECT_FLOAT_EQ(AudioEngine::getDuration(wav), 0.5f);
  // The MP3 has 5 frames of 1152 samples at 44100 Hz, about 0.131 s.
  EXPECT_FLOAT_EQ(AudioEngine::getDuration(mp3), static_cast<float>(5 * 1152 / 44100.0));
  EXPECT_EQ(AudioEngine::getDuration(12345), AudioEngine::TIME_UNKNOWN);

  testing_support::LogCapture logs;
  EXPECT_EQ(AudioEngine::play2d("missing.mp3"), AudioEngine::INVALID_AUDIO_ID);
  EXPECT_EQ(AudioEngine::play2d("broken.mp3"), AudioEngine::INVALID_AUDIO_ID);
  EXPECT_EQ(logs.errorCount(), 1u);  // the undecodable one; a missing file is only noted
  // Calls with unknown ids do nothing.
  AudioEngine::stop(-1);
  AudioEngine::pause(-1);
  AudioEngine::setVolume(-1, 0.5f);
  // Getters answer for an unknown id as they do for a finished sound.
  EXPECT_EQ(AudioEngine::getCurrentTime(-1), 0.0f);
  EXPECT_EQ(AudioEngine::getState(-1), State::ERROR);
}

TEST_F(AudioEngineTest, PreloadReportsInTheNextUpdate) {
  std::vector<std::pair<std::string, bool>> reports;
  for (const char* file : {"half.wav", "missing.mp3", "broken.mp3"}) {
    // The file name is captured by value because the loop variable changes before the callbacks
    // run; the reports vector is captured by reference.
    AudioEngine::preload(file, [&, file](bool ok) { reports.emplace_back(file, ok); });
  }
  AudioEngine::preload("beep.mp3");  // no callback
  EXPECT_TRUE(reports.empty());
  // A frame with no elapsed time is enough to deliver the reports, which come in the order of the
  // requests.
  tick(0);
  EXPECT_EQ(reports, (std::vector<std::pair<std::string, bool>>{
                         {"half.wav", true}, {"missing.mp3", false}, {"broken.mp3", false}}));
}

TEST_F(AudioEngineTest, TheSinkHearsEveryChange) {
  std::vector<std::string> calls;
  // The engine takes ownership of the sink, while the test keeps the vector it writes to.
  AudioEngine::setSink(std::make_unique<RecordingSink>(&calls));
  int music = AudioEngine::play2d("half.wav", true, 0.6f);
  int effect = AudioEngine::play2d("quarter.wav");
  AudioEngine::setVolume(music, 2.0f);  // clamped
  AudioEngine::enterBackground();
  AudioEngine::enterForeground();
  // This ends the quarter-second effect, and the sink hears a stop for a natural end too. The
  // half-second loop is still running, so stopAll then stops the music alone.
  tick(0.25f);
  AudioEngine::stopAll();
  std::string m = std::to_string(music), e = std::to_string(effect);
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "start " + m + " loop half.wav", "start " + e + " once quarter.wav",
                       "volume " + m + " 1.00", "pause " + m, "pause " + e, "resume " + m,
                       "resume " + e, "stop " + e, "stop " + m}));
}

TEST_F(AudioEngineTest, ASoundStartedDuringAFrameAdvancesFromTheNextOne) {
  int early = AudioEngine::play2d("half.wav");
  int late = AudioEngine::INVALID_AUDIO_ID;
  engine::Director::getInstance()->getScheduler()->scheduleOnce(
      [&](float) { late = AudioEngine::play2d("half.wav"); }, &late, 0, "start");
  tick(0.125f);  // the timer fires in this frame's timer step, after the audio step
  ASSERT_NE(late, AudioEngine::INVALID_AUDIO_ID);
  EXPECT_EQ(AudioEngine::getCurrentTime(late), 0.0f);
  EXPECT_EQ(AudioEngine::getCurrentTime(early), 0.125f);
  tick(0.125f);
  EXPECT_EQ(AudioEngine::getCurrentTime(late), 0.125f);
  EXPECT_EQ(AudioEngine::getCurrentTime(early), 0.25f);
}

TEST_F(AudioEngineTest, FinishCallbackMayStartTheNextSound) {
  int first = AudioEngine::play2d("quarter.wav");
  int second = AudioEngine::INVALID_AUDIO_ID;
  // The callback calls back into the engine while the tick that ended the first sound is still in
  // progress. The new sound must start at 0 and not receive that tick's 0.25 s.
  AudioEngine::setFinishCallback(
      first, [&](int, const std::string&) { second = AudioEngine::play2d("quarter.wav"); });
  tick(0.25f);
  ASSERT_NE(second, AudioEngine::INVALID_AUDIO_ID);
  EXPECT_EQ(AudioEngine::getCurrentTime(second), 0.0f);
  tick(0.125f);
  EXPECT_EQ(AudioEngine::getCurrentTime(second), 0.125f);
}

}  // namespace
