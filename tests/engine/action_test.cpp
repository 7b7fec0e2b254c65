/*
 * Checks how actions change a node over time, by running them on a node on stage, stepping a known
 * number of frames and comparing the node's state with values worked out by hand. A default frame
 * lasts 1/64 s, so 64 frames make exactly one second. Such fractions add up without rounding,
 * which is why many checks can ask for exact equality and for an action to end in one particular
 * frame. Starting an action changes nothing by itself; its effect shows once frames are stepped.
 * Some tests pass a frame length of their own, to cross several action ends in one step or to use
 * uneven times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/actions/Easing.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

class ActionTest : public testing_support::OnStageTest {
 protected:
  // Names pushed by callbacks as they run, so a test can check both their order and how often each
  // ran.
  std::vector<std::string> trace;
};

TEST_F(ActionTest, OneSecondActionEndsInFrame64OfExactSteps) {
  node->runAction(MoveBy::create(1, Vec2(64, 0)));
  stepFrames(63);
  // One unit a frame. The action must still be running here: ending a frame early would show as a
  // count of 0.
  EXPECT_FLOAT_EQ(node->getPositionX(), 63);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  stepFrames(1);
  EXPECT_EQ(node->getPositionX(), 64);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionStartedInsideAFrameCountsFromTheNextFrame) {
  // Started from a callback of frame k: after frame k+32 it has seen exactly 0.5 s.
  node->scheduleOnce([&](float) { node->runAction(MoveBy::create(1, Vec2(100, 0))); }, 0, "go");
  stepFrames(1);
  // The frame that starts the action gives it no time. If it did, the check below would find 33/64
  // of the way, about 51.6, instead of 50.
  EXPECT_EQ(node->getPositionX(), 0);
  stepFrames(32);
  EXPECT_FLOAT_EQ(node->getPositionX(), 50);
}

TEST_F(ActionTest, DelayOfZeroAndInstantActionsRunInTheNextFrame) {
  node->runAction(
      Sequence::create(DelayTime::create(0), CallFunc::create([&] { trace.push_back("called"); })));
  // Even a sequence with no duration runs nothing inside runAction itself.
  EXPECT_TRUE(trace.empty());
  stepFrames(1);
  EXPECT_EQ(trace, std::vector<std::string>{"called"});
}

// The steps last 1.25 s together and the single frame 100 s, so all of them have to start, reach
// their end value and finish within one update.
TEST_F(ActionTest, HugeFrameRunsEverySequenceStepToItsEndOnceAndInOrder) {
  node->setOpacity(0);
  // The name is captured by value because the callback runs long after this lambda has returned.
  auto mark = [&](const char* name) {
    return CallFunc::create([this, name] { trace.push_back(name); });
  };
  node->runAction(Sequence::create(mark("a"), MoveTo::create(0.3f, Vec2(10, 20)), mark("b"),
                                   DelayTime::create(0.1f), FadeIn::create(0.2f), mark("c"),
                                   ScaleTo::create(0.4f, 2), RotateBy::create(0.25f, 90), mark("d"),
                                   nullptr));
  stepFrames(1, 100);
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(node->getPosition(), Vec2(10, 20));
  EXPECT_EQ(node->getOpacity(), 255);
  EXPECT_EQ(node->getScale(), 2);
  EXPECT_EQ(node->getRotation(), 90);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  // Further frames must not call any of the callbacks a second time.
  stepFrames(10);
  EXPECT_EQ(trace.size(), 4u);
}

TEST_F(ActionTest, SequenceCarriesTheSurplusIntoTheNextStep) {
  // 0.25 s then 0.5 s: frame 17 overshoots the first step by 1/64 s, which the second keeps.
  node->runAction(
      Sequence::create(MoveBy::create(0.25f, Vec2(16, 0)), MoveBy::create(0.5f, Vec2(0, 32))));
  stepFrames(17);
  // The second move covers 64 units a second, so the 1/64 s carried over shows as y = 1. Dropping
  // it would leave y at 0.
  EXPECT_EQ(node->getPosition(), Vec2(16, 1));
  // 17 + 31 = 48 frames, exactly the 0.75 s of both steps.
  stepFrames(31);
  EXPECT_EQ(node->getPosition(), Vec2(16, 32));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatLosesNoTimeAtItsBoundaries) {
  int runs = 0;
  node->runAction(Repeat::create(
      Sequence::create(MoveBy::create(0.25f, Vec2(16, 0)), CallFunc::create([&] { ++runs; })), 3));
  // One frame short of three runs of 16 frames. Losing a frame at each of the two boundaries
  // passed would show as 45 instead of 47.
  stepFrames(16 * 3 - 1);
  EXPECT_EQ(runs, 2);
  EXPECT_FLOAT_EQ(node->getPositionX(), 47);
  stepFrames(1);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(node->getPositionX(), 48);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverLosesNoTimeAndCatchesUpInOneLongFrame) {
  int runs = 0;
  node->runAction(RepeatForever::create(
      Sequence::create(MoveBy::create(0.25f, Vec2(16, 0)), CallFunc::create([&] { ++runs; }))));
  stepFrames(40);  // 2.5 runs
  EXPECT_EQ(runs, 2);
  EXPECT_FLOAT_EQ(node->getPositionX(), 40);
  stepFrames(1, 1.0f);  // four more whole runs, surplus kept
  // 40 frames are 0.625 s, and with the long frame 1.625 s, or 6.5 runs. That makes 6 callbacks
  // and 6.5 * 16 = 104 units: the half run in progress is kept.
  EXPECT_EQ(runs, 6);
  EXPECT_FLOAT_EQ(node->getPositionX(), 104);
  // Unlike Repeat, it never finishes by itself, however long the frame.
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestMemberAndShorterOnesHoldTheirEnd) {
  node->runAction(Spawn::create(MoveTo::create(0.25f, Vec2(100, 0)), ScaleTo::create(1, 3)));
  stepFrames(32);
  // The move ended at frame 16 and must hold its end while the scale, half done at frame 32, goes
  // on from 1 to 3.
  EXPECT_EQ(node->getPosition(), Vec2(100, 0));
  EXPECT_FLOAT_EQ(node->getScale(), 2);
  stepFrames(32);
  EXPECT_EQ(node->getScale(), 3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Angles in degrees as the node reports them, not brought into one turn: halfway is the value
// after 32 frames, end the value after 64.
struct RotateCase {
  float from, to, halfway, end;
};

// The turn is cut to at most half a circle either way. From 350 to 10 it is +20, so halfway reads
// 360; from 720 to 90 it is +90, so halfway reads 765.
TEST_F(ActionTest, RotateToTakesTheShortestWay) {
  const RotateCase cases[] = {
      {350, 10, 360, 10},     {10, 350, 0, 350},  {0, 270, -45, 270},
      {-170, 170, -180, 170}, {720, 90, 765, 90}, {0, 90, 45, 90},
  };
  for (const RotateCase& c : cases) {
    node->setRotation(c.from);
    node->runAction(RotateTo::create(1, c.to));
    stepFrames(32);
    EXPECT_FLOAT_EQ(node->getRotation(), c.halfway) << c.from << " -> " << c.to;
    stepFrames(32);
    // The end is the angle asked for, not start plus turn: 10 rather than 370, and 270 rather than
    // -90.
    EXPECT_FLOAT_EQ(node->getRotation(), c.end) << c.from << " -> " << c.to;
  }
}

// The curve goes past 1 before it settles, so halfway through the time the node is already beyond
// 100. The last frame must still land on exactly 100, after the inner action's own duration.
TEST_F(ActionTest, EasedActionKeepsTheDurationAndOvershootsOnTheWay) {
  node->runAction(EaseBackOut::create(MoveTo::create(1, Vec2(100, 0))));
  stepFrames(32);
  EXPECT_NEAR(node->getPositionX(), 108.76975f, 1e-3);
  stepFrames(32);
  EXPECT_EQ(node->getPositionX(), 100);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Of another class than ScaleTo, so an ease steps it through its virtual update.
struct OtherScaleTo : ScaleTo {};

// The expected move is computed here from the bare curve, and the expected scale comes from a
// second node running OtherScaleTo. The comparisons are exact, so a difference in the order of
// float operations is enough to fail.
TEST_F(ActionTest, EasedMovesAndScalesStepToTheBitLikeAnyOtherEasedAction) {
  struct Curve {
    const char* name;
    // A plain function pointer, so the table's lambdas capture nothing, and they spell out their
    // return type because each create may return a more derived pointer.
    ActionInterval* (*ease)(ActionInterval*);
    float (*curve)(float);
  };
  const Curve curves[] = {
      {"sineIn", [](ActionInterval* a) -> ActionInterval* { return EaseSineIn::create(a); },
       easing::sineIn},
      {"sineOut", [](ActionInterval* a) -> ActionInterval* { return EaseSineOut::create(a); },
       easing::sineOut},
      {"sineInOut", [](ActionInterval* a) -> ActionInterval* { return EaseSineInOut::create(a); },
       easing::sineInOut},
      {"backIn", [](ActionInterval* a) -> ActionInterval* { return EaseBackIn::create(a); },
       easing::backIn},
      {"backOut", [](ActionInterval* a) -> ActionInterval* { return EaseBackOut::create(a); },
       easing::backOut},
  };
  // Uneven steps, the last ones past the end; and an action of no duration.
  const float steps[] = {0.01f, 0.1f, 0.07f, 0.13f, 0.2f, 0.09f, 0.5f, 0.05f};
  // Run as they are (the manager steps them) and as a sequence's one step (it updates them).
  for (bool inSequence : {false, true}) {
    auto run = [&](Node* target, ActionInterval* action) {
      target->runAction(inSequence ? Sequence::create(action, nullptr) : action);
    };
    // The first six steps add up to about 0.6 s, the seventh passes 0.7 and the eighth comes after
    // the end. With no duration, the first step already finishes everything.
    for (float duration : {0.7f, 0.0f}) {
      for (const Curve& c : curves) {
        SCOPED_TRACE(std::string(c.name) + (duration > 0 ? "" : ", no duration") +
                     (inSequence ? ", in a sequence" : ""));
        Node* other = Node::create();
        node->getParent()->addChild(other);
        const Vec2 start(3, 5), delta(40, -20);
        // The node is used again for each curve and still carries the last end values, so position
        // and scale are set back first.
        node->setPosition(start);
        node->setScale(1.5f);
        other->setScale(1.5f);
        run(node, c.ease(MoveBy::create(duration, delta)));
        run(node, c.ease(ScaleTo::create(duration, 0.5f)));
        run(other, c.ease(createAutoreleased<OtherScaleTo>(duration, 0.5f, 0.5f)));
        // Summed in float, one step at a time: a sum in double could differ in the last bit and
        // fail the exact checks.
        float elapsed = 0;
        for (float dt : steps) {
          stepFrames(1, dt);
          elapsed += dt;
          // Clamped so that the overshooting step expects the end value. No duration counts as
          // fully done, which also avoids dividing by zero.
          const float t = duration > 0 ? std::min(elapsed, duration) / duration : 1;
          EXPECT_EQ(node->getPosition(), start + delta * c.curve(t)) << elapsed;
          EXPECT_EQ(node->getScaleX(), other->getScaleX()) << elapsed;
          EXPECT_EQ(node->getScaleY(), other->getScaleY()) << elapsed;
          // The node runs a move and a scale, the other node only a scale, hence half as many
          // there.
          const size_t running = elapsed >= duration ? 0 : 2;
          EXPECT_EQ(node->getNumberOfRunningActions(), running) << elapsed;
          EXPECT_EQ(other->getNumberOfRunningActions(), running / 2) << elapsed;
        }
        other->removeFromParent();
      }
    }
  }
}

// The ease changes the pace inside the sequence, yet crossing the callback's place must still
// trigger it exactly once.
TEST_F(ActionTest, EasedSequenceStillRunsEveryCallbackOnce) {
  int calls = 0;
  node->runAction(EaseSineInOut::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)),
                                                         CallFunc::create([&] { ++calls; }),
                                                         MoveBy::create(0.5f, Vec2(10, 0)))));
  stepFrames(64);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(node->getPositionX(), 20);
}

TEST_F(ActionTest, FadesStartFromTheCurrentOpacityAndTintsFromTheCurrentColour) {
  node->setOpacity(100);
  node->setColor(Color3B(0, 100, 200));
  node->runAction(Spawn::create(FadeOut::create(0.5f), TintTo::create(0.5f, 200, 100, 0)));
  stepFrames(16);
  // Half of the 0.5 s has passed. 50 shows that the fade began at 100; beginning at full opacity
  // would give about 127.
  EXPECT_EQ(node->getOpacity(), 50);
  EXPECT_EQ(node->getColor(), Color3B(100, 100, 100));
  stepFrames(16);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_EQ(node->getColor(), Color3B(200, 100, 0));
}

// Actions without duration, inside a spawn that goes on for 32 frames and in a repeat of 3.
// Neither may run again in the frames that follow.
TEST_F(ActionTest, InstantMembersOfSpawnAndRepeatRunOncePerRun) {
  int spawned = 0, repeated = 0;
  node->runAction(
      Spawn::create(CallFunc::create([&] { ++spawned; }), MoveBy::create(0.5f, Vec2(32, 0))));
  node->runAction(Repeat::create(CallFunc::create([&] { ++repeated; }), 3));
  stepFrames(40);
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(repeated, 3);
  EXPECT_EQ(node->getPositionX(), 32);
}

// Both moves change the position in the same frames. If one wrote its own start plus progress, it
// would wipe out the other's and the end would be (64, 0).
TEST_F(ActionTest, ConcurrentMoveBysAddUp) {
  node->runAction(MoveBy::create(1, Vec2(64, 0)));
  node->runAction(MoveBy::create(0.5f, Vec2(0, 32)));
  stepFrames(64);
  EXPECT_EQ(node->getPosition(), Vec2(64, 32));
}

TEST_F(ActionTest, InstantActionsAndTargetedAction) {
  Node* other = Node::create();
  scene->addChild(other);
  node->runAction(Sequence::create(Hide::create(), Place::create(Vec2(5, 6)),
                                   TargetedAction::create(other, MoveBy::create(0.25f, Vec2(8, 0))),
                                   Show::create()));
  // Hide and Place take no time, so the targeted move fills the 16 frames, and Show has to run in
  // the same frame that ends it.
  stepFrames(16);
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->getPosition(), Vec2(5, 6));
  EXPECT_EQ(other->getPosition(), Vec2(8, 0));
}

TEST_F(ActionTest, CloneRunsTheSameChangeFromItsOwnStart) {
  auto* original = Sequence::create(MoveBy::create(0.25f, Vec2(4, 0)), ScaleBy::create(0.25f, 2));
  Node* other = Node::create();
  scene->addChild(other);
  node->runAction(original);
  // Cloned after the original was started. The copy must still take its start from the other node
  // and keep its progress apart.
  other->runAction(original->clone());
  stepFrames(32);
  EXPECT_EQ(node->getPosition(), other->getPosition());
  EXPECT_EQ(other->getScale(), 2);
}

// The move and its reverse cancel out to (10, 10), and the reversed turn ends at -30. Three steps
// of 0.25 s make 48 frames.
TEST_F(ActionTest, ReverseOfByActions) {
  node->setPosition(10, 10);
  auto* move = MoveBy::create(0.25f, Vec2(4, -2));
  node->runAction(Sequence::create(move, move->reverse(), RotateBy::create(0.25f, 30)->reverse()));
  stepFrames(48);
  EXPECT_EQ(node->getPosition(), Vec2(10, 10));
  EXPECT_EQ(node->getRotation(), -30);
}

TEST_F(ActionTest, StopAndQueryByTag) {
  Action* move = node->runAction(MoveBy::create(1, Vec2(64, 0)));
  move->setTag(555);
  EXPECT_EQ(node->getActionByTag(555), move);
  stepFrames(8);
  node->stopActionByTag(555);
  EXPECT_EQ(node->getActionByTag(555), nullptr);
  stepFrames(8);
  // Stopping leaves the node where it was after 8 frames; it neither goes back nor jumps to the
  // end.
  EXPECT_FLOAT_EQ(node->getPositionX(), 8);
}

// Time off stage does not count. The ten frames before entering leave no mark: 16 frames later the
// node is at 16, not 26.
TEST_F(ActionTest, ActionsOfANodeOffStageWaitUntilItEnters) {
  Node* waiting = Node::create();
  waiting->runAction(MoveBy::create(0.5f, Vec2(32, 0)));
  stepFrames(10);
  EXPECT_EQ(waiting->getPositionX(), 0);
  scene->addChild(waiting);
  stepFrames(16);
  EXPECT_FLOAT_EQ(waiting->getPositionX(), 16);
}

// The delay ends in frame 16 and both callbacks are due in that frame, so the sequence has to
// notice its own removal before it goes on to the second one.
TEST_F(ActionTest, NodeRemovedFromInsideItsOwnActionCallback) {
  Node* child = Node::create();
  node->addChild(child);
  child->runAction(MoveBy::create(1, Vec2(1, 0)));
  node->runAction(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] {
                                     trace.push_back("remove");
                                     node->removeFromParent();
                                   }),
                                   CallFunc::create([&] { trace.push_back("after"); })));
  stepFrames(16);
  // Removal with cleanup stopped the node's own sequence and its child's actions.
  EXPECT_EQ(trace, std::vector<std::string>{"remove"});
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  stepFrames(4);
  // Counts over all targets, so an entry left behind for the removed node or its child would show
  // here.
  EXPECT_EQ(ActionManager::getInstance()->getNumberOfRunningActions(), 0u);
}

// The first sequence takes its node off the stage in frame 16, leaving only the other one. The
// second stops itself between two callbacks due in the same frame, and the later one must not run.
TEST_F(ActionTest, RemoveSelfAndStopAllActionsInsideASequence) {
  node->runAction(Sequence::create(DelayTime::create(0.25f), RemoveSelf::create()));
  Node* other = Node::create();
  scene->addChild(other);
  other->runAction(Sequence::create(CallFunc::create([&] { other->stopAllActions(); }),
                                    CallFunc::create([&] { trace.push_back("never"); })));
  stepFrames(20);
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  EXPECT_TRUE(trace.empty());
}

TEST_F(ActionTest, VariadicSequenceIgnoresNullsAndComputesDuration) {
  // A null in the middle is skipped and does not end the list, so the 0.5 s after it counts: 0.25
  // + 0.5 = 0.75.
  auto* seq = Sequence::create(DelayTime::create(0.25f), nullptr, DelayTime::create(0.5f), nullptr);
  EXPECT_EQ(seq->getDuration(), 0.75f);
  std::vector<FiniteTimeAction*> list{DelayTime::create(1), MoveBy::create(2, Vec2(1, 1))};
  // A spawn lasts as long as its longest member, here 2 of 1 and 2; a repeat multiplies, 4 * 0.25
  // = 1.
  EXPECT_EQ(Spawn::create(list)->getDuration(), 2);
  EXPECT_EQ(Repeat::create(DelayTime::create(0.25f), 4)->getDuration(), 1);
}

}  // namespace
