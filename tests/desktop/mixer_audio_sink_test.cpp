// The mixer sink on SDL's dummy audio driver: real decoding and real mixer channels, no sound
// card needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "MixerAudioSink.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

const std::string kSounds = std::string(TOYPHONE_BUILD_ASSETS_DIR) + "/sounds/";

class MixerAudioSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its audio subsystem starts, so it has to be set before the next
    // line.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    _sink = MixerAudioSink::open();
    ASSERT_NE(_sink, nullptr);
  }
  void TearDown() override {
    // The sink goes first, so that it does not outlive the audio subsystem it was opened on.
    _sink.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // With -1, Mix_Playing counts the busy channels of the whole mixer. A paused channel still
  // counts, so this number cannot show whether pause worked.
  static int playingChannels() { return Mix_Playing(-1); }

  std::unique_ptr<MixerAudioSink> _sink;
};

TEST_F(MixerAudioSinkTest, PreloadsDecodeOnTheWorkerOncePerFile) {
  const std::string click = kSounds + "click.mp3";
  const std::string ring = kSounds + "calling.mp3";
  _sink->preload(click);
  _sink->preload(ring);
  _sink->preload(click);
  // Decoding runs in the background, so the count is settled only after this wait. Three requests
  // for two files leave two decoded sounds.
  _sink->waitForPreloads();
  EXPECT_EQ(_sink->decodedCount(), 2u);
  _sink->uncache(click);
  EXPECT_EQ(_sink->decodedCount(), 1u);
}

TEST_F(MixerAudioSinkTest, InstancesMapToChannelsThroughStopPauseAndVolume) {
  const std::string ring = kSounds + "calling.mp3";
  // The first argument is the caller's number for this playback. Two playbacks of one file take
  // two channels but share one decoded sound.
  _sink->start(1, ring, true, 0.5f);
  _sink->start(2, ring, false, 1.0f);
  EXPECT_EQ(playingChannels(), 2);
  EXPECT_EQ(_sink->decodedCount(), 1u);  // decoded on the spot, once
  _sink->pause(1);
  _sink->setVolume(1, 0.25f);
  _sink->resume(1);
  _sink->stop(2);
  EXPECT_EQ(playingChannels(), 1);
  _sink->stop(2);   // again: nothing
  _sink->stop(42);  // unknown: nothing
  _sink->stop(1);
  EXPECT_EQ(playingChannels(), 0);
}

TEST_F(MixerAudioSinkTest, UncachingAPlayingSoundStopsItFirst) {
  const std::string ring = kSounds + "calling.mp3";
  _sink->start(7, ring, true, 1.0f);
  ASSERT_EQ(playingChannels(), 1);
  // A mixer channel plays straight from the decoded samples, so it must be halted before they are
  // released.
  _sink->uncache(ring);
  EXPECT_EQ(playingChannels(), 0);
  // Playback 7 lost its channel to uncache, and stopping it now must be harmless.
  _sink->stop(7);
  // Playing again decodes it again.
  _sink->start(8, ring, false, 1.0f);
  EXPECT_EQ(playingChannels(), 1);
}

TEST_F(MixerAudioSinkTest, UndecodableFilesAreLoggedAndSilent) {
  testing_support::TempDir dir;
  std::string junk = dir.write("junk.mp3", "not a sound at all");
  testing_support::LogCapture log;
  _sink->start(1, junk, false, 1.0f);
  _sink->start(2, dir.file("missing.mp3"), false, 1.0f);
  EXPECT_EQ(playingChannels(), 0);
  EXPECT_EQ(log.errorCount(), 2u);
  // The preload comes after the error count is checked, so whatever it logs does not disturb the
  // expected two, one for each failed start.
  _sink->preload(junk);
  _sink->waitForPreloads();
  _sink->stop(1);
}

}  // namespace
