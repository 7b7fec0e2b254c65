/*
 * Drives the static SoundManager against the headless audio engine and checks both sides: the
 * instances AudioEngine reports, and the id, file name and start volume that SoundManager stores
 * for its music. Those three values and the engine's instances are global state, so the fixture
 * starts from the engine test base, then points FileUtils at temporary folders. Playback time
 * moves only when a test steps frames, which makes positions and delays exact. The tests follow
 * music through start, pause, restart and stop, then turn to effects, delayed effects and the end
 * of a session.
 */
#include <gtest/gtest.h>

#include "app/SoundManager.h"
#include "engine/base/Singletons.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/EngineTest.h"
#include "support/MediaFixtures.h"
#include "support/TempDir.h"

namespace {

using engine::AudioEngine;

// A clean engine, sound files in a temporary resource root and no stored music.
class SoundManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    assets.write("music.mp3", testing_support::makeMp3(200));  // about 5.2 s
    assets.write("other.mp3", testing_support::makeMp3(200));
    assets.write("click.mp3", testing_support::makeMp3(10));
    assets.write("boing.mp3", testing_support::makeMp3(10));
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets.path());
    engine::FileUtils::getInstance()->setWritablePath(writable.path());
  }
  // The audio model advances with the app's frames.
  void advanceAudio(float seconds) { stepSeconds(seconds); }

  // Fixture members are destroyed after TearDown, so both folders exist for as long as a test body
  // and its teardown run.
  testing_support::TempDir assets;
  testing_support::TempDir writable;
};

TEST_F(SoundManagerTest, NoMusicStoredMeansNothingPlays) {
  EXPECT_FALSE(SoundManager::isBackgroundMusicPlaying());
  SoundManager::pauseBackgroundMusic();
  SoundManager::resumeBackgroundMusic();
  SoundManager::restartBackgroundMusic();
  SoundManager::setBackgroundMusicVolume(0.3f);
  // None of the calls above may create an instance when no track is stored; -1 is the id that
  // stands for no music.
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
  EXPECT_EQ(SoundManager::backgroundMusicId, -1);
}

TEST_F(SoundManagerTest, MusicStateTable) {
  // none -> playing
  SoundManager::playBackgroundMusic("music.mp3", 0.6f);
  int first = SoundManager::backgroundMusicId;
  ASSERT_NE(first, -1);
  EXPECT_EQ(SoundManager::_backgroundMusicFileName, "music.mp3");
  EXPECT_FLOAT_EQ(SoundManager::_backgroundMusicVolume, 0.6f);
  EXPECT_TRUE(AudioEngine::isLoop(first));
  EXPECT_FLOAT_EQ(AudioEngine::getVolume(first), 0.6f);
  // Just started, its position is still 0: not counted as playing yet.
  EXPECT_FALSE(SoundManager::isBackgroundMusicPlaying());
  advanceAudio(0.5f);
  EXPECT_TRUE(SoundManager::isBackgroundMusicPlaying());

  // playing -> paused -> playing: same instance, same position.
  SoundManager::pauseBackgroundMusic();
  EXPECT_EQ(AudioEngine::getState(first), AudioEngine::AudioState::PAUSED);
  // Paused time does not count: the position checked after the resume is still the 0.5 s reached
  // before the pause.
  advanceAudio(1.0f);
  EXPECT_TRUE(SoundManager::isBackgroundMusicPlaying());  // paused past its start
  SoundManager::resumeBackgroundMusic();
  EXPECT_EQ(AudioEngine::getState(first), AudioEngine::AudioState::PLAYING);
  EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(first), 0.5f);

  // The volume change leaves the stored start volume; a restart brings that back.
  SoundManager::setBackgroundMusicVolume(0);
  EXPECT_FLOAT_EQ(AudioEngine::getVolume(first), 0);
  // The getter gives the stored start volume, not the live one, so it still says 0.6 while the
  // instance plays at 0.
  EXPECT_FLOAT_EQ(SoundManager::getBackgroundMusicVolume(), 0.6f);
  SoundManager::pauseBackgroundMusic();
  SoundManager::restartBackgroundMusic();
  int restarted = SoundManager::backgroundMusicId;
  EXPECT_NE(restarted, first);
  // A restart does not rewind the old instance but replaces it; the engine answers ERROR for an id
  // it no longer plays.
  EXPECT_EQ(AudioEngine::getState(first), AudioEngine::AudioState::ERROR);
  EXPECT_FLOAT_EQ(AudioEngine::getVolume(restarted), 0.6f);
  EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(restarted), 0);
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);

  // The same track asked for again starts anew; one instance stays.
  advanceAudio(0.25f);
  SoundManager::playBackgroundMusic("music.mp3", 0.6f);
  EXPECT_NE(SoundManager::backgroundMusicId, restarted);
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);

  // playing -> none; a restart plays nothing, the last volume stays readable.
  SoundManager::stopBackgroundMusic();
  EXPECT_EQ(SoundManager::_backgroundMusicFileName, "");
  EXPECT_EQ(SoundManager::backgroundMusicId, -1);
  EXPECT_FALSE(SoundManager::isBackgroundMusicPlaying());
  SoundManager::restartBackgroundMusic();
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
  EXPECT_FLOAT_EQ(SoundManager::getBackgroundMusicVolume(), 0.6f);
}

// The audio engine's reset starts its ids again: the music of the last run must not name the
// next run's first effect.
TEST_F(SoundManagerTest, TheEnginesResetForgetsTheMusic) {
  SoundManager::playBackgroundMusic("music.mp3", 0.6f);
  // The reset also affects where files are looked up, so the resource root is set again before a
  // sound is played.
  engine::resetSingletons();
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets.path());
  EXPECT_EQ(SoundManager::backgroundMusicId, -1);
  EXPECT_EQ(SoundManager::_backgroundMusicFileName, "");
  EXPECT_FLOAT_EQ(SoundManager::_backgroundMusicVolume, 1.0f);

  // Looped, so it cannot run out by itself: if it is gone below, a music call has stopped it
  // through a stale id.
  const int effect = SoundManager::playEffect("boing.mp3", 1.0f, true);
  ASSERT_NE(effect, -1);
  SoundManager::stopBackgroundMusic();
  SoundManager::restartBackgroundMusic();
  EXPECT_EQ(AudioEngine::getState(effect), AudioEngine::AudioState::PLAYING);
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);
}

TEST_F(SoundManagerTest, ARefusedStartKeepsTheTrackForTheNextRestart) {
  // No such file has been written yet, so the start fails. The id stays -1, but the name is stored
  // before success is known.
  SoundManager::playBackgroundMusic("later.mp3", 0.6f);
  EXPECT_EQ(SoundManager::backgroundMusicId, -1);
  EXPECT_EQ(SoundManager::_backgroundMusicFileName, "later.mp3");
  EXPECT_FALSE(SoundManager::isBackgroundMusicPlaying());

  assets.write("later.mp3", testing_support::makeMp3(200));
  // Cached lookups have to go once the file appears, so that the restart resolves the name afresh.
  engine::FileUtils::getInstance()->purgeCachedEntries();
  SoundManager::restartBackgroundMusic();
  EXPECT_NE(SoundManager::backgroundMusicId, -1);
}

TEST_F(SoundManagerTest, EffectsPlayWhateverSoundOnHolds) {
  engine::UserDefault::getInstance()->setBoolForKey("sound-on", false);
  int id = SoundManager::playEffect("boing.mp3", 0.4f, false);
  ASSERT_NE(id, -1);
  EXPECT_FALSE(AudioEngine::isLoop(id));
  EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.4f);
  SoundManager::playButtonClick();
  // The effect and the click both count because no time has passed since they started.
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 2);
  SoundManager::stopEffect(id);
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);
  EXPECT_EQ(SoundManager::playEffect("missing.mp3", 1.0f, true), -1);
  // The -1 of a failed start may be handed straight to stopEffect.
  SoundManager::stopEffect(-1);

  SoundManager::playBackgroundMusic("music.mp3", 1.0f);
  // Stops the music instance too, yet keeps the track's name, whereas stopBackgroundMusic and
  // endSession clear it.
  SoundManager::stopAllEffects();
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
  EXPECT_EQ(SoundManager::_backgroundMusicFileName, "music.mp3");
}

TEST_F(SoundManagerTest, EndSessionForgetsTheMusicAndStopsEverything) {
  SoundManager::playBackgroundMusic("music.mp3", 0.6f);
  SoundManager::playEffect("boing.mp3", 1.0f, true);
  SoundManager::endSession();
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
  EXPECT_EQ(SoundManager::_backgroundMusicFileName, "");
  EXPECT_EQ(SoundManager::backgroundMusicId, -1);
}

TEST_F(SoundManagerTest, DelayedEffectsPlayAfterTheirDelayAndRaiseTheLimit) {
  EXPECT_EQ(AudioEngine::getMaxAudioInstance(), AudioEngine::kDefaultMaxInstances);
  runEmptyScene();
  SoundManager::playEffectAfterDelay("music.mp3", 0.5f, 1.0f, false);
  SoundManager::playEffectAfterDelay("other.mp3", 1.0f, 1.0f, true);
  EXPECT_EQ(AudioEngine::getMaxAudioInstance(), 32);
  // One frame short of the first delay nothing may play; the single frame that follows completes
  // 0.5 s and starts it.
  stepSeconds(0.5f - kStep);
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
  stepFrames(1);
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);
  // Now 1.0 s have passed and the second sound starts. The first does not loop but lasts about 5.2
  // s, so both are counted.
  stepSeconds(0.5f);
  EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 2);
}

}  // namespace
