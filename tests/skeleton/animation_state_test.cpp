/*
 * Plays the hero skeleton's animations through an AnimationState in fixed frames and checks which
 * events arrive, when, and what pose results. Harness feeds each frame to the state, and its
 * listeners store every start, interrupt, complete and end with the time of that frame. Tests then
 * look events up by text such as "end walk". A pose has to be asked for separately, since run()
 * advances time without touching the skeleton. The expected times follow from the animation
 * lengths: idle and jump last 1 s, touch 0.75 s and walk 0.5 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonFixtures.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "support/LogCapture.h"

namespace {

using skeleton::AnimationState;
using skeleton::TrackEntry;

// A power of two, so summed frame times are exact in a float and the tests can compare them with
// EXPECT_EQ.
constexpr float kStep = 1.0f / 64;
constexpr int kTrack = 1;  // the game plays on track 1 alone

struct Seen {
  std::string what;  // "start idle", "complete walk", ...
  float time;
  // This and the lookup below are taken inside the listener, because the entry may be replaced or
  // released by the time a test looks.
  bool current;          // entry->isCurrent() when delivered
  bool currentByLookup;  // getCurrent(track) == entry when delivered
};

// Steps a state in 1/64 s frames and records every event it delivers.
struct Harness {
  // Must stay the first member: skeleton and state are built from it, and members are initialised
  // in the order they are declared.
  std::shared_ptr<skeleton::SkeletonData> data = skeleton_fixtures::hero();
  skeleton::Skeleton skeleton{data};
  AnimationState state{data};
  std::vector<Seen> seen;
  float time = 0;

  Harness() {
    // Builds one listener per event kind. The listeners keep a pointer to this Harness, so it must
    // stay where it was constructed.
    auto record = [this](const char* kind) {
      return [this, kind](TrackEntry* entry) {
        seen.push_back({std::string(kind) + " " + entry->getAnimationName(), time,
                        entry->isCurrent(), state.getCurrent(entry->getTrackIndex()) == entry});
      };
    };
    state.setStartListener(record("start"));
    state.setInterruptListener(record("interrupt"));
    state.setCompleteListener(record("complete"));
    state.setEndListener(record("end"));
  }

  void run(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame: 0.1875 s gives 12 frames.
    for (int frames = static_cast<int>(seconds / kStep + 0.5f); frames > 0; --frames) {
      // The clock moves before the update, so an event carries the time at the end of the frame
      // that delivered it.
      time += kStep;
      state.update(kStep);
    }
  }
  void pose() {
    // Starts from the setup pose, so nothing from an earlier pose() is left in bones that the
    // animations do not key.
    skeleton.setToSetupPose();
    state.apply(skeleton);
    skeleton.updateWorldTransform();
  }
  // The pointers lead into seen and hold until the next event is recorded, so ask again after each
  // run().
  std::vector<const Seen*> all(const std::string& what) const {
    std::vector<const Seen*> out;
    for (auto& s : seen) {
      if (s.what == what) out.push_back(&s);
    }
    return out;
  }
  float headRotation() { return skeleton.bones()[data->findBone("head")].rotation; }
};

TEST(AnimationState, LoopCompletesAtEachLoop) {
  Harness h;
  TrackEntry* idle = h.state.setAnimation(kTrack, "idle", true);
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(h.state.getCurrent(0), nullptr);
  EXPECT_EQ(h.state.getCurrent(kTrack), idle);
  h.run(3.5f);
  auto completes = h.all("complete idle");
  ASSERT_EQ(completes.size(), 3u);
  EXPECT_EQ(completes[0]->time, 1.0f);
  EXPECT_EQ(completes[1]->time, 2.0f);
  EXPECT_EQ(completes[2]->time, 3.0f);
  EXPECT_TRUE(completes[2]->current);
  EXPECT_TRUE(h.all("end idle").empty());
  // The track time of 3.5 s is wrapped by the 1 s loop.
  EXPECT_FLOAT_EQ(idle->getAnimationTime(), 0.5f);
}

TEST(AnimationState, OneShotCompletesOnceAndHoldsItsLastPose) {
  Harness h;
  TrackEntry* touch = h.state.setAnimation(kTrack, "touch", false);
  h.run(3.0f);
  auto completes = h.all("complete touch");
  ASSERT_EQ(completes.size(), 1u);
  EXPECT_EQ(completes[0]->time, 0.75f);
  EXPECT_EQ(h.state.getCurrent(kTrack), touch);
  EXPECT_TRUE(touch->isCurrent());
  EXPECT_TRUE(touch->isComplete());
  // Completing is not ending: a one-shot stays current until something replaces it or its track is
  // cleared.
  EXPECT_TRUE(h.all("end touch").empty());
  h.pose();
  EXPECT_FLOAT_EQ(h.headRotation(), -30);
}

TEST(AnimationState, SetAnimationDuringAMixInterruptsAndLaterEndsTheOutgoingEntries) {
  Harness h;
  ASSERT_TRUE(h.state.setMix("idle", "walk", 0.5f));
  ASSERT_TRUE(h.state.setMix("walk", "touch", 0.5f));
  h.state.setAnimation(kTrack, "idle", true);
  // Sets up overlapping crossfades: walk starts at 0.875 s and touch at 0.9375 s, when walk's 0.5
  // s mix from idle has barely begun.
  h.run(0.875f);
  h.state.setAnimation(kTrack, "walk", true);
  h.run(0.0625f);
  TrackEntry* touch = h.state.setAnimation(kTrack, "touch", false);
  ASSERT_EQ(h.all("interrupt idle").size(), 1u);
  ASSERT_EQ(h.all("interrupt walk").size(), 1u);
  // The new entry is already in place when the interrupt is delivered.
  EXPECT_FALSE(h.all("interrupt walk")[0]->current);
  ASSERT_NE(touch->getMixingFrom(), nullptr);
  EXPECT_EQ(touch->getMixingFrom()->getAnimationName(), "walk");
  h.run(1.0f);

  // Both outgoing entries kept advancing and completed, each reported as no longer current.
  auto idleCompletes = h.all("complete idle");
  ASSERT_EQ(idleCompletes.size(), 1u);
  EXPECT_EQ(idleCompletes[0]->time, 1.0f);
  EXPECT_FALSE(idleCompletes[0]->current);
  EXPECT_FALSE(idleCompletes[0]->currentByLookup);
  auto walkCompletes = h.all("complete walk");
  ASSERT_EQ(walkCompletes.size(), 1u);
  // Walk started at 0.875 s and lasts 0.5 s. Its next loop would complete at 1.875 s, but the
  // entry has ended by then.
  EXPECT_EQ(walkCompletes[0]->time, 1.375f);
  EXPECT_FALSE(walkCompletes[0]->current);

  // Each ends when the crossfade above it is over: idle's into walk, walk's into touch.
  ASSERT_EQ(h.all("end idle").size(), 1u);
  // Idle ends at 0.875 + 0.5 s and walk at 0.9375 + 0.5 s: interrupting walk does not cut short
  // its own mix from idle.
  EXPECT_EQ(h.all("end idle")[0]->time, 1.375f);
  ASSERT_EQ(h.all("end walk").size(), 1u);
  EXPECT_EQ(h.all("end walk")[0]->time, 1.4375f);
  EXPECT_EQ(touch->getMixingFrom(), nullptr);
  EXPECT_TRUE(h.all("end touch").empty());
}

TEST(AnimationState, QueuedEntryStartsSoTheCrossfadeEndsWithThePreviousEntry) {
  Harness h;
  h.state.setMix("jump", "idle", 0.2f);
  TrackEntry* jump = h.state.setAnimation(kTrack, "jump", false);
  TrackEntry* idle = h.state.addAnimation(kTrack, "idle", true, 0);
  ASSERT_NE(idle, nullptr);
  // Delay 0 means the previous entry's length less the mix: 1.0 - 0.2 = 0.8 s.
  EXPECT_FLOAT_EQ(idle->getDelay(), 0.8f);
  EXPECT_EQ(jump->getNext(), idle);
  // This is 51 frames, just short of 0.8 s. Frame 52, at 0.8125 s, is the first one past it.
  h.run(0.796875f);
  EXPECT_TRUE(h.all("start idle").empty());
  h.run(kStep);
  auto starts = h.all("start idle");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0]->time, 0.8125f);
  EXPECT_TRUE(starts[0]->current);
  EXPECT_NEAR(idle->getTrackTime(), 0.0125f, 1e-5f);  // the surplus past 0.8 s
  ASSERT_EQ(h.all("interrupt jump").size(), 1u);
  // Twelve more frames reach 1.0 s. Because idle started with the surplus of 0.0125 s, its mix
  // time is then the full 0.2 s.
  h.run(0.1875f);
  // At 1.0 s the jump completes (no longer current) and the crossfade is over.
  ASSERT_EQ(h.all("complete jump").size(), 1u);
  EXPECT_EQ(h.all("complete jump")[0]->time, 1.0f);
  EXPECT_FALSE(h.all("complete jump")[0]->current);
  ASSERT_EQ(h.all("end jump").size(), 1u);
  EXPECT_EQ(h.all("end jump")[0]->time, 1.0f);
}

TEST(AnimationState, QueueDelaysAndEmptyTracks) {
  Harness h;
  // An empty track starts the entry at once.
  TrackEntry* walk = h.state.addAnimation(kTrack, "walk", true, 2.0f);
  EXPECT_EQ(h.state.getCurrent(kTrack), walk);
  ASSERT_EQ(h.all("start walk").size(), 1u);
  // A positive delay counts from the previous entry's start.
  h.state.addAnimation(kTrack, "touch", false, 0.25f);
  h.run(0.25f);
  ASSERT_EQ(h.all("start touch").size(), 1u);
  EXPECT_EQ(h.all("start touch")[0]->time, 0.25f);

  // After a loop, delay 0 waits for the end of the current loop (no mix: at 0.5 s of play).
  Harness loop;
  loop.state.setAnimation(kTrack, "walk", true);
  loop.run(0.625f);
  TrackEntry* queued = loop.state.addAnimation(kTrack, "touch", false, 0);
  // At 0.625 s walk is in its second loop, which ends at 1.0 s. The delay counts from walk's
  // start, not from the moment of queueing.
  EXPECT_FLOAT_EQ(queued->getDelay(), 1.0f);
  loop.run(0.375f);
  ASSERT_EQ(loop.all("start touch").size(), 1u);
  EXPECT_EQ(loop.all("start touch")[0]->time, 1.0f);
}

TEST(AnimationState, SetAnimationDropsTheQueue) {
  Harness h;
  h.state.setAnimation(kTrack, "touch", false);
  // The RefPtr keeps the entry readable after the state has dropped it. An entry that was queued
  // but not yet started is still marked as ended.
  engine::RefPtr<TrackEntry> queued = h.state.addAnimation(kTrack, "walk", true, 0);
  h.state.setAnimation(kTrack, "jump", false);
  EXPECT_TRUE(queued->hasEnded());
  h.run(2.0f);
  EXPECT_TRUE(h.all("start walk").empty());
  EXPECT_EQ(h.state.getCurrent(kTrack)->getAnimationName(), "jump");
}

TEST(AnimationState, MixTableLaterSetOverwritesDefaultIsZero) {
  Harness h;
  EXPECT_TRUE(h.state.setMix("idle", "walk", 0.3f));
  EXPECT_TRUE(h.state.setMix("idle", "walk", 0.1f));
  // An unknown animation name is refused and leaves the table as it was.
  EXPECT_FALSE(h.state.setMix("idle", "nope", 0.1f));
  h.state.setAnimation(kTrack, "idle", true);
  EXPECT_FLOAT_EQ(h.state.setAnimation(kTrack, "walk", true)->getMixDuration(), 0.1f);
  // walk -> idle was never set: no crossfade, the old entry ends at once.
  TrackEntry* idle = h.state.setAnimation(kTrack, "idle", true);
  EXPECT_EQ(idle->getMixDuration(), 0);
  EXPECT_EQ(idle->getMixingFrom(), nullptr);
  // The end arrives within setAnimation() itself; no update has run in this test.
  EXPECT_EQ(h.all("end walk").size(), 1u);
}

TEST(AnimationState, CrossfadeBlendsTheOutgoingPoseIntoTheNewOne) {
  Harness h;
  h.state.setMix("touch", "idle", 0.5f);
  h.state.setAnimation(kTrack, "touch", false);
  h.run(1.0f);  // held at -30 degrees
  h.state.setAnimation(kTrack, "idle", true);
  h.run(0.25f);  // half way: idle shows 5 degrees
  h.pose();
  // Halfway through the 0.5 s mix both poses weigh the same: -15 + 2.5 = -12.5 degrees.
  EXPECT_NEAR(h.headRotation(), 0.5f * -30 + 0.5f * 5, 1e-3f);
  h.run(0.25f);
  h.pose();
  EXPECT_NEAR(h.headRotation(), 10, 1e-3f);  // idle alone at 0.5 s
}

TEST(AnimationState, ListenerMaySetAnimationsInsideACompletion) {
  Harness h;
  std::vector<std::string> completed;
  int calls = 0;
  h.state.setCompleteListener([&](TrackEntry* entry) {
    ++calls;
    // Replacing the completing entry (no mix: it ends and is released right here) must leave
    // the entry readable for the rest of this call.
    TrackEntry* next = h.state.setAnimation(kTrack, calls % 2 ? "walk" : "touch", false);
    EXPECT_NE(next, nullptr);
    EXPECT_TRUE(entry->hasEnded());
    EXPECT_FALSE(entry->isCurrent());
    completed.push_back(entry->getAnimationName());
    if (calls == 3) {
      // Clearing also removes the walk set a moment ago in this same call, and idle then starts at
      // once on the empty track.
      h.state.clearTracks();
      h.state.addAnimation(kTrack, "idle", true, 0);
    }
  });
  h.state.setAnimation(kTrack, "touch", false);
  // The lengths put the completions near 0.75, 1.25, 2 and 3 s, so the four needed below fit into
  // 4 s.
  h.run(4.0f);
  ASSERT_GE(completed.size(), 4u);
  EXPECT_EQ(completed[0], "touch");
  EXPECT_EQ(completed[1], "walk");
  EXPECT_EQ(completed[2], "touch");
  // After the third, idle took over and is itself replaced at each of its loops.
  EXPECT_EQ(completed[3], "idle");
}

TEST(AnimationState, EntriesOutliveTheStateWhenRetained) {
  engine::RefPtr<TrackEntry> kept;
  {
    Harness h;
    kept = h.state.setAnimation(kTrack, "idle", true);
    EXPECT_TRUE(kept->isCurrent());
  }
  // The state went with the inner scope. The retained entry is marked as ended and can still give
  // its name.
  EXPECT_TRUE(kept->hasEnded());
  EXPECT_EQ(kept->getAnimationName(), "idle");
}

TEST(AnimationState, UserEventsFireAtTheirKeysOnEveryLoop) {
  Harness h;
  std::vector<std::pair<float, int>> fired;
  h.state.setEventListener(
      [&](TrackEntry*, const skeleton::EventData& data, const skeleton::EventKey& key) {
        EXPECT_EQ(data.name, "land");
        fired.push_back({h.time, key.intValue});
      });
  h.state.setAnimation(kTrack, "jump", true);
  h.run(2.0f);
  // Two loops of 1 s, each passing the keys at 0.5 s and 0.75 s.
  ASSERT_EQ(fired.size(), 4u);
  EXPECT_EQ(fired[0], std::make_pair(0.5f, 1));
  EXPECT_EQ(fired[1], std::make_pair(0.75f, 7));
  EXPECT_EQ(fired[2], std::make_pair(1.5f, 1));
}

TEST(AnimationState, BadRequestsLogAndChangeNothing) {
  Harness h;
  testing_support::LogCapture log;
  TrackEntry* idle = h.state.setAnimation(kTrack, "idle", true);
  EXPECT_EQ(h.state.setAnimation(kTrack, "nope", true), nullptr);
  EXPECT_EQ(h.state.setAnimation(-1, "idle", true), nullptr);
  EXPECT_EQ(h.state.setAnimation(AnimationState::kMaxTracks, "idle", true), nullptr);
  EXPECT_EQ(h.state.addAnimation(kTrack, "nope", true, 0), nullptr);
  EXPECT_EQ(h.state.getCurrent(kTrack), idle);
  EXPECT_EQ(h.state.getCurrent(-5), nullptr);
  // One error for each of the four refused calls; asking for the current entry of a bad track logs
  // nothing.
  EXPECT_EQ(log.errorCount(), 4u);
  EXPECT_TRUE(log.contains("no animation named nope"));
  h.state.update(-1.0f);  // negative time is no time
  EXPECT_EQ(idle->getTrackTime(), 0);
}

TEST(AnimationState, ZeroLengthAnimations) {
  Harness h;
  h.state.setAnimation(kTrack, "empty", false);
  h.run(0.5f);
  EXPECT_EQ(h.all("complete empty").size(), 1u);
  h.state.setAnimation(kTrack, "empty", true);
  // Four frames give four completions, on top of the one from the one-shot, which did not repeat
  // in its 32 frames.
  h.run(0.0625f);
  EXPECT_EQ(h.all("complete empty").size(), 5u);  // a loop of no length completes every step
}

}  // namespace
