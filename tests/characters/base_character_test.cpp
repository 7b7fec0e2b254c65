/*
 * Drives characters frame by frame through the fixture and checks how animation, sound, music and
 * idling work together. Playing an animation picks an entry of the asked type, puts it on the
 * skeleton's track and starts its sound or music. When the animation completes, the static hook
 * runs and most types fall back to idle, whose timer later starts a talk or a hey. The tests read
 * the character's fields, the log and the sounds started or stopped, and script the random draws
 * where the choice matters.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "characters/Cat.h"
#include "characters/CharacterFixture.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"

namespace {

using character_tests::CharacterTest;
using Files = std::vector<std::string>;

// Hands out scripted rand() values, then zeros.
void scriptRand(std::deque<int> values) {
  // The lambda holds the queue through a shared pointer, so the values outlive this call and
  // copies of the lambda drain the same queue.
  auto queue = std::make_shared<std::deque<int>>(std::move(values));
  engine::setRandSource([queue] {
    // Draws past the end of the script get 0, so a script has to list every other value its test
    // relies on.
    if (queue->empty()) return 0;
    int value = queue->front();
    queue->pop_front();
    return value;
  });
}

// A character with the shared table but no music of its own.
class SilentCat : public BaseCharacter {
 public:
  static SilentCat* create() { return engine::createAutoreleased<SilentCat>(); }
  void setAnimationSet() override {
    fillSharedAnimationSet();
    // Has to come after the fill, which sets the music file along with the table.
    backgroundMusicFile.clear();
  }
  // Borrows Cat's name, so the sounds come from the Cat folder, as in "Cat/kiss.mp3".
  std::string classname() override { return "Cat"; }
};

// A character whose name is no skin of the shared skeleton.
class Stranger : public BaseCharacter {
 public:
  static Stranger* create() { return engine::createAutoreleased<Stranger>(); }
  void setAnimationSet() override { fillSharedAnimationSet(); }
  // The name doubles as the skin name looked up in the skeleton, and this one is not found there.
  std::string classname() override { return "Stranger"; }
};

TEST_F(CharacterTest, FreshCharacterIsReadyAndStill) {
  Cat* cat = add(Cat::createCharacter());
  ASSERT_NE(cat->spine, nullptr);
  EXPECT_EQ(cat->spine->getParent(), cat);
  EXPECT_EQ(cat->spine->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_TRUE(log.contains("BaseCharacter: character created"));
  EXPECT_EQ(cat->currentAnimation.type, ANIM_NONE);
  EXPECT_EQ(cat->backgroundMusicFile, "Cat/background.mp3");
  EXPECT_EQ(cat->animationSets.size(), 16u);

  // Nothing played yet, so the idle timer never starts: no talk after a long wait.
  stepSeconds(20);
  EXPECT_EQ(cat->currentAnimation.type, ANIM_NONE);
  EXPECT_FALSE(cat->idleTimerRunning);
  EXPECT_EQ(playing(cat), "");
  EXPECT_TRUE(takeStarted().empty());
}

TEST_F(CharacterTest, CrossfadesAreSetBetweenAllTableAnimations) {
  Cat* cat = add(Cat::createCharacter());
  const auto& mixes = cat->spine->getState().mixes();
  const auto& data = cat->spine->getSkeleton().data();
  auto mix = [&](const char* from, const char* to) {
    return mixes.getMix(data.findAnimation(from), data.findAnimation(to));
  };
  EXPECT_FLOAT_EQ(mix("Hello", "Rope"), 0.2f);
  EXPECT_FLOAT_EQ(mix("Rope", "Hello"), 0.2f);
  EXPECT_FLOAT_EQ(mix("Dance", "Dance"), 0.2f);
  EXPECT_FLOAT_EQ(mix("Idle", "Kiss"), 0.2f);
  // The table has one Idle entry and so no Idle to Idle pair; a pair without a mix of its own
  // gives 0.
  EXPECT_FLOAT_EQ(mix("Idle", "Idle"), 0.0f);
}

TEST_F(CharacterTest, DancesGoRoundStartingWithTheSecondAndSwitchTheMusic) {
  Cat* cat = add(Cat::createCharacter());
  // The dance index starts at 0 and is advanced before it is used, so the entries played are 1, 2,
  // 0 and 1 again.
  const char* const order[] = {"dance_2.mp3", "dance_3.mp3", "dance_1.mp3", "dance_2.mp3"};
  for (const char* track : order) {
    cat->playAnimation(ANIM_DANCE, true);
    stepFrames(2);
    EXPECT_EQ(playing(cat), "Dance");
    EXPECT_EQ(cat->currentAnimation.soundFile, track);
    EXPECT_EQ(SoundManager::_backgroundMusicFileName, track);
    // A dance entry's sound file is played as the background music, which is why soundIds stays
    // empty below.
    EXPECT_EQ(takeStarted(), Files{track});  // the music, and no effect
    EXPECT_TRUE(cat->soundIds.empty());
  }
}

TEST_F(CharacterTest, OwnMusicComesBackFromItsStartAfterDancingOrSleeping) {
  Cat* cat = add(Cat::createCharacter());
  cat->playBackgroundMusic();
  cat->playAnimation(ANIM_KISS, false);
  stepFrames(2);
  EXPECT_EQ(takeStarted(), (Files{"Cat/background.mp3", "Cat/kiss.mp3"}));

  // Kiss, then dance: the own music stops and the dance track starts.
  const int ownMusic = SoundManager::backgroundMusicId;
  cat->playAnimation(ANIM_DANCE, true);
  stepFrames(2);
  // The id was saved before the dance, so this check names the old track whatever id the dance
  // track gets.
  EXPECT_TRUE(wasStopped(ownMusic));
  EXPECT_EQ(takeStarted(), Files{"dance_2.mp3"});

  // Dance, then kiss: the own music starts again from its beginning.
  cat->playAnimation(ANIM_KISS, false);
  stepFrames(2);
  // takeStarted gives the files started since its previous call, in order: the music comes ahead
  // of the animation's own sound.
  EXPECT_EQ(takeStarted(), (Files{"Cat/background.mp3", "Cat/kiss.mp3"}));
  EXPECT_EQ(SoundManager::_backgroundMusicFileName, "Cat/background.mp3");

  // Sleep brings its own track, and the next animation the own music again.
  cat->playAnimation(ANIM_SLEEP, true);
  stepFrames(2);
  EXPECT_EQ(takeStarted(), (Files{"Cat/sleep_background_2.mp3", "Cat/sleep.mp3"}));
  cat->playAnimation(ANIM_HELLO, false);
  stepFrames(2);
  EXPECT_EQ(takeStarted(), (Files{"Cat/background.mp3", "Cat/hello.mp3"}));

  // An ordinary animation after an ordinary one leaves the music alone.
  cat->playAnimation(ANIM_COLD, false);
  stepFrames(2);
  // The music is changed only on the way into or out of a dance or a sleep, so going from hello to
  // cold starts just the one effect.
  EXPECT_EQ(takeStarted(), Files{"Cat/cold.mp3"});
}

TEST_F(CharacterTest, CharacterWithoutMusicFallsSilentAfterADance) {
  SilentCat* cat = add(SilentCat::create());
  cat->playAnimation(ANIM_DANCE, true);
  stepFrames(2);
  EXPECT_EQ(takeStarted(), Files{"dance_2.mp3"});
  cat->playAnimation(ANIM_KISS, false);
  stepFrames(2);
  EXPECT_EQ(takeStarted(), Files{"Cat/kiss.mp3"});
  // The dance track is stopped although there is nothing to put in its place, which leaves the
  // current music name empty.
  EXPECT_EQ(SoundManager::_backgroundMusicFileName, "");

  // Without music of its own it never stops whatever music plays.
  SoundManager::playBackgroundMusic("Cat/background.mp3", 1.0f);
  cat->stopBackgroundMusic();
  EXPECT_EQ(SoundManager::_backgroundMusicFileName, "Cat/background.mp3");
}

TEST_F(CharacterTest, RandomTalkNeverRepeatsTheLastTalkByName) {
  Cat* cat = add(Cat::createCharacter());
  scriptRand({1});  // Talk_2
  cat->playAnimation(ANIM_TALK, false);
  EXPECT_EQ(cat->lastAnimation.animationName, "Talk_2");

  // Idling in between does not count: the idle never becomes the last animation.
  stepSeconds(2.5f);
  // The two fields part here: falling back to idle updates currentAnimation but leaves
  // lastAnimation at the talk, so the next draw is still compared with Talk_2.
  EXPECT_EQ(cat->currentAnimation.type, ANIM_IDLE);
  EXPECT_EQ(cat->lastAnimation.animationName, "Talk_2");

  // The draw is taken modulo the three talk entries: 1, 4 and 7 all give index 1 and are rejected
  // as repeats, then 2 gives index 2.
  scriptRand({1, 4, 7, 2});  // Talk_2 three times, then Talk_3
  cat->playAnimation(ANIM_TALK, false);
  EXPECT_EQ(cat->currentAnimation.animationName, "Talk_3");

  // Laughs alternate: a draw of the last laugh's name is drawn again.
  scriptRand({0});
  cat->playAnimation(ANIM_LAUGH, false);
  EXPECT_EQ(cat->currentAnimation.animationName, "Laugh_1");
  // With two laughs, 0 and 2 both land on index 0, the laugh just played, and 1 is the first draw
  // accepted.
  scriptRand({0, 2, 1});
  cat->playAnimation(ANIM_LAUGH, false);
  EXPECT_EQ(cat->currentAnimation.animationName, "Laugh_2");
  scriptRand({1, 0});
  cat->playAnimation(ANIM_LAUGH, false);
  EXPECT_EQ(cat->currentAnimation.animationName, "Laugh_1");

  // A type with one entry plays it again right after itself.
  cat->playAnimation(ANIM_HEY, false);
  // The repeat rule must not apply here: with a single entry no further draw could ever bring
  // another name.
  cat->playAnimation(ANIM_HEY, false);
  EXPECT_EQ(cat->currentAnimation.animationName, "Hey");
}

TEST_F(CharacterTest, TypeWithoutEntriesChangesNothing) {
  Cat* cat = add(Cat::createCharacter());
  cat->playAnimation(ANIM_HELLO, false);
  // Emptied so that the check below sees only what the next call logs.
  log.clear();
  // The table has no ANIM_NONE key. The call has to give up before it touches the running
  // animation, so Hello plays on.
  cat->playAnimation(ANIM_NONE, true);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(cat->currentAnimation.animationName, "Hello");
  EXPECT_EQ(playing(cat), "Hello");
}

TEST_F(CharacterTest, OneShotRunsTheHookOnceThenIdles) {
  Cat* cat = add(Cat::createCharacter());
  int calls = 0;
  cat->playAnimation(ANIM_HELLO, false);
  BaseCharacter::callback = [&] { ++calls; };
  stepSeconds(1.5f);
  EXPECT_EQ(calls, 0);
  // Brings the total to 1.75 s, past the 1.6 s at which Hello completes; the 1.5 s before it fell
  // short of that.
  stepSeconds(0.25f);  // Hello lasts 1.6 s
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.contains("not dance and not sleep animation completed, running idle animation"));
  EXPECT_EQ(playing(cat), "Idle");
  EXPECT_EQ(cat->currentAnimation.type, ANIM_IDLE);
  EXPECT_TRUE(cat->idleTimerRunning);
  EXPECT_EQ(cat->lastAnimation.animationName, "Hello");

  // The hook was handed over to a no-op: later idle loops do not reach it.
  ASSERT_TRUE(static_cast<bool>(BaseCharacter::callback));
  // Long enough for two more idle loops of 2 s to complete, and neither may count as another call.
  stepSeconds(4.5f);
  EXPECT_EQ(calls, 1);
}

TEST_F(CharacterTest, LoopingDanceRunsTheHookAtEveryLoopAndNeverIdles) {
  Cat* cat = add(Cat::createCharacter());
  int calls = 0;
  cat->playAnimation(ANIM_DANCE, true);
  BaseCharacter::callback = [&] { ++calls; };
  // 9.7 s in all: three full loops take 9.6 s, and the spare 0.1 s is far too short for a fourth.
  stepSeconds(3.2f * 3 + 0.1f);  // a dance loop lasts 3.2 s
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(cat->currentAnimation.type, ANIM_DANCE);
  EXPECT_FALSE(cat->idleTimerRunning);
  EXPECT_EQ(playing(cat), "Dance");
}

TEST_F(CharacterTest, HookMayReplaceItselfWhileItRuns) {
  Cat* cat = add(Cat::createCharacter());
  int calls = 0;
  cat->playAnimation(ANIM_DANCE, true);
  // Captures enough state that destroying it mid-call would be caught by the sanitizer.
  auto marker = std::make_shared<int>(7);
  BaseCharacter::callback = [&calls, marker] {
    // Clears the static hook from inside itself and then still reads marker, so the caller must
    // keep the running function alive until it returns.
    BaseCharacter::callback = nullptr;
    calls += *marker;
  };
  // Leaves the lambda's copy as the only owner of the number, so destroying the lambda too early
  // would free it.
  marker.reset();
  stepSeconds(3.3f);
  EXPECT_EQ(calls, 7);
  EXPECT_FALSE(static_cast<bool>(BaseCharacter::callback));
  stepSeconds(3.3f);
  // An empty hook is skipped when the next loop completes, and the dance goes on without it.
  EXPECT_EQ(calls, 7);
}

TEST_F(CharacterTest, IdleTimerTalksOnlyAfterMoreThanNineSeconds) {
  Cat* cat = add(Cat::createCharacter());
  cat->playAnimation(ANIM_HELLO, false);
  stepSeconds(1.625f);
  ASSERT_EQ(cat->currentAnimation.type, ANIM_IDLE);
  ASSERT_TRUE(cat->idleTimerRunning);
  // Hello's sound and one looping idle sound, however many idle loops pass.
  while (cat->idleTime < 9.0f)
    stepFrames(1);
  // Exact equality, so it rests on frame steps that add up to 9 without rounding. The limit is
  // strict: at 9.0 the character still idles, and the single frame stepped below tips it over.
  EXPECT_EQ(cat->idleTime, 9.0f);
  EXPECT_EQ(cat->currentAnimation.type, ANIM_IDLE);
  // Hello's id is still listed although its sound belongs to an animation that has ended; ids stay
  // until the sounds are stopped.
  ASSERT_EQ(cat->soundIds.size(), 2u);
  const int idleSound = cat->soundIds.back();

  scriptRand({1});  // r & 3 != 0: talk
  log.clear();
  stepFrames(1);
  EXPECT_TRUE(log.contains("BaseCharacter::stopAllSounds(soundIds.size(2))"));
  EXPECT_TRUE(wasStopped(idleSound));
  EXPECT_EQ(cat->currentAnimation.type, ANIM_TALK);
  // Starting the talk switches the timer off and clears its time, so the next idle counts from
  // zero.
  EXPECT_FALSE(cat->idleTimerRunning);
  EXPECT_EQ(cat->idleTime, 0.0f);
}

TEST_F(CharacterTest, IdleTimerSaysHeyOnceInFour) {
  Cat* cat = add(Cat::createCharacter());
  cat->playAnimation(ANIM_KISS, false);
  stepSeconds(1.7f);
  ASSERT_TRUE(cat->idleTimerRunning);
  scriptRand({4});  // r & 3 == 0: hey
  // The idle had already run for about 0.1 s, since Kiss takes 1.6 of the 1.7 s above. With 9.1 s
  // more it passes the limit, and the hey is still playing at the end.
  stepSeconds(9.1f);
  EXPECT_EQ(cat->currentAnimation.animationName, "Hey");
}

TEST_F(CharacterTest, IdleLoopsDoNotPileUpIdleSounds) {
  Cat* cat = add(Cat::createCharacter());
  cat->playAnimation(ANIM_HELLO, false);
  // Idle starts at about 1.6 s and its loops end near 3.6, 5.6 and 7.6 s, just inside the 7.625 s
  // stepped here.
  stepSeconds(1.625f + 2.0f * 3);  // three idle loops completed
  EXPECT_EQ(countStarts("Cat/idle.mp3"), 1u);
  EXPECT_EQ(cat->soundIds.size(), 2u);

  // Once the sounds are stopped, the next idle loop starts its sound again.
  cat->stopAllSounds();
  EXPECT_TRUE(cat->soundIds.empty());
  stepSeconds(2.0f);
  // The loop that ends near 9.6 s finds soundIds empty and starts the idle sound anew.
  EXPECT_EQ(countStarts("Cat/idle.mp3"), 2u);
}

TEST_F(CharacterTest, CompletionOfTheEntryBeingCrossfadedOutIsIgnored) {
  Cat* cat = add(Cat::createCharacter());
  int calls = 0;
  cat->playAnimation(ANIM_HELLO, false);
  stepSeconds(1.625f);
  ASSERT_EQ(playing(cat), "Idle");
  // The idle loop ends 0.1 s into the kiss's 0.2 s crossfade.
  const float idleStart = cat->spine->getCurrent(BaseCharacter::kTrack)->getTrackTime();
  // idleStart is how long the idle has already played, so this brings it to 1.90625 s of its 2 s
  // loop. The loop then ends about 0.094 s after the kiss begins, while both entries are still
  // active.
  stepSeconds(1.90625f - idleStart);
  cat->playAnimation(ANIM_KISS, false);
  BaseCharacter::callback = [&] { ++calls; };
  stepSeconds(0.25f);
  // If the old idle's completion were taken for the kiss's, the hook would run and the idle would
  // replace the kiss at once.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(cat->currentAnimation.type, ANIM_KISS);
  EXPECT_EQ(playing(cat), "Kiss");
  EXPECT_FALSE(cat->idleTimerRunning);
}

TEST_F(CharacterTest, OnlyTheLastOfTwoQuickAnimationsSounds) {
  Cat* cat = add(Cat::createCharacter());
  cat->playAnimation(ANIM_LAUGH, false);  // its sound waits 0.1 s
  stepFrames(2);
  cat->playAnimation(ANIM_KISS, false);
  stepSeconds(0.5f);
  // 0.5 s is well past the laugh's 0.1 s delay, so its sound was cancelled by the kiss and not
  // merely late.
  EXPECT_EQ(takeStarted(), Files{"Cat/kiss.mp3"});
}

TEST_F(CharacterTest, StoppingSoundsLeavesADelayedSoundToStartLater) {
  Cat* cat = add(Cat::createCharacter());
  cat->playAnimation(ANIM_LAUGH, false);
  cat->endCall();
  // The laugh's sound has no id yet. An id is added only when the sound really starts, which is
  // why the list grows to one below.
  EXPECT_TRUE(cat->soundIds.empty());
  stepSeconds(0.25f);
  EXPECT_EQ(takeStarted().size(), 1u);
  EXPECT_EQ(cat->soundIds.size(), 1u);
}

TEST_F(CharacterTest, EndCallStopsTheSkeletonsActionsAndSoundsOnly) {
  Cat* cat = add(Cat::createCharacter());
  cat->playBackgroundMusic();
  cat->playAnimation(ANIM_KISS, true);
  cat->spine->runAction(engine::FadeIn::create(1.0f));
  stepFrames(2);
  ASSERT_EQ(cat->soundIds.size(), 1u);
  // Both ids are read before endCall, which empties soundIds.
  const int kiss = cat->soundIds[0];
  const int music = SoundManager::backgroundMusicId;
  cat->endCall();
  EXPECT_EQ(cat->spine->getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(wasStopped(kiss));
  EXPECT_FALSE(wasStopped(music));
  EXPECT_EQ(playing(cat), "Kiss");
}

TEST_F(CharacterTest, SleepStartsItsSoundAgainAtEveryLoop) {
  Cat* cat = add(Cat::createCharacter());
  cat->playAnimation(ANIM_SLEEP, true);
  stepFrames(2);
  EXPECT_EQ(takeStarted(), (Files{"Cat/sleep_background_2.mp3", "Cat/sleep.mp3"}));
  ASSERT_EQ(cat->soundIds.size(), 1u);
  const int looping = cat->soundIds[0];
  stepSeconds(4.0f);  // one sleep loop
  EXPECT_TRUE(wasStopped(looping));
  // Only the effect starts again; the sleep track goes on without a restart.
  EXPECT_EQ(takeStarted(), Files{"Cat/sleep.mp3"});
  EXPECT_EQ(cat->currentAnimation.type, ANIM_SLEEP);
  EXPECT_FALSE(cat->idleTimerRunning);
}

TEST_F(CharacterTest, OrdinaryAnimationPlayedLoopingIdlesAfterItsFirstLoop) {
  Cat* cat = add(Cat::createCharacter());
  // The type decides what follows, not the loop flag: other than a dance or a sleep, a looping
  // animation still gives way to idle when its first loop completes.
  cat->playAnimation(ANIM_KISS, true);
  stepSeconds(1.7f);  // Kiss lasts 1.6 s
  EXPECT_EQ(cat->currentAnimation.type, ANIM_IDLE);
}

TEST_F(CharacterTest, DanceWithoutLoopHoldsItsLastPose) {
  Cat* cat = add(Cat::createCharacter());
  cat->playAnimation(ANIM_DANCE, false);
  // Several times the 3.2 s of a dance, so its end is long past and no idle has followed.
  stepSeconds(12.0f);
  EXPECT_EQ(cat->currentAnimation.type, ANIM_DANCE);
  EXPECT_FALSE(cat->idleTimerRunning);
}

TEST_F(CharacterTest, MissingSkinOrSkeletonLeavesAWorkingCharacter) {
  Stranger* stranger = add(Stranger::create());
  EXPECT_TRUE(log.contains("skin Stranger not found"));
  stranger->playAnimation(ANIM_HELLO, false);
  stepSeconds(2.0f);
  EXPECT_EQ(stranger->currentAnimation.type, ANIM_IDLE);

  // The search paths belong to a shared singleton. The Stranger, whose skeleton file must be
  // found, therefore has to be created before they are changed.
  engine::FileUtils::getInstance()->setSearchPaths({"/nonexistent/"});
  Cat* cat = add(Cat::createCharacter());
  ASSERT_NE(cat->spine, nullptr);
  cat->playAnimation(ANIM_DANCE, true);
  cat->playAnimation(ANIM_KISS, false);
  stepSeconds(1.0f);
  EXPECT_EQ(cat->currentAnimation.type, ANIM_KISS);
}

TEST_F(CharacterTest, DestroyingTheCharacterStopsItsSoundsAndPendingSound) {
  Cat* cat = Cat::createCharacter();
  scene->addChild(cat);
  cat->playAnimation(ANIM_KISS, false);
  stepFrames(2);
  ASSERT_EQ(cat->soundIds.size(), 1u);
  const int kiss = cat->soundIds[0];
  // The kiss's id stays in soundIds, so the character now holds one started sound and one still
  // waiting.
  cat->playAnimation(ANIM_LAUGH, false);  // its sound is still waiting
  // Drops the starts so far, as the next line does with the log, so the checks see only what the
  // removal causes.
  takeStarted();
  log.clear();
  // Destroys the character, so cat must not be used from here on; the kiss's id was saved for that
  // reason.
  cat->removeFromParent();
  // Outlasts the 0.1 s delay: a waiting sound that survived the character would start in this time
  // and be listed.
  stepSeconds(0.5f);
  EXPECT_TRUE(log.contains("BaseCharacter::stopAllSounds(soundIds.size(1))"));
  EXPECT_TRUE(wasStopped(kiss));
  EXPECT_TRUE(takeStarted().empty());
}

}  // namespace
