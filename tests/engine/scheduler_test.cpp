/*
 * Steps a running scene frame by frame and checks when scheduled callbacks fire, in which order,
 * and what happens when they are changed in the middle of a frame. Within a frame, actions step
 * first, then updates from the lowest priority to the highest, then timers; functions posted from
 * other threads have run before the timers. The counts rest on a default frame of 1/64 s: 16
 * frames make 0.25 s, and 15 fall just short.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

class SchedulerTest : public testing_support::OnStageTest {
 protected:
  // Callbacks append their names here, so a test can compare the whole order of calls at once. It
  // starts empty because gtest builds a new fixture for each test.
  std::vector<std::string> trace;
};

TEST_F(SchedulerTest, RepeatingTimerFiresOncePerIntervalAFrameCovers) {
  std::vector<float> dts;
  node->schedule([&](float dt) { dts.push_back(dt); }, 0.25f, "tick");
  stepFrames(15);
  EXPECT_TRUE(dts.empty());
  stepFrames(1);
  EXPECT_EQ(dts.size(), 1u);
  // One frame of 1 s covers four intervals: four firings, none lost.
  stepFrames(1, 1.0f);
  EXPECT_EQ(dts.size(), 5u);
  // The surplus is kept: 1/64 s past the last firing was already counted.
  stepFrames(15);
  EXPECT_EQ(dts.size(), 5u);
  stepFrames(1);
  EXPECT_EQ(dts.size(), 6u);
  // The callback receives the timer's interval, not the 1/64 s of the frame that fired it.
  EXPECT_EQ(dts.back(), 0.25f);
}

TEST_F(SchedulerTest, RepeatCountAndDelay) {
  int fired = 0;
  // First after 0.5 s, then two repeats 0.25 s apart.
  node->schedule([&](float) { ++fired; }, 0.25f, 2, 0.5f, "limited");
  // 31 frames are 0.484 s, just under the delay; the 32nd reaches 0.5 s.
  stepFrames(31);
  EXPECT_EQ(fired, 0);
  stepFrames(1);
  EXPECT_EQ(fired, 1);
  // Ten seconds would cover 40 intervals, but the count ends at one firing plus two repeats, and
  // the entry is then gone.
  stepFrames(1, 10.0f);
  EXPECT_EQ(fired, 3);
  EXPECT_FALSE(node->isScheduled("limited"));
}

// Entries are reused: a callback's captures must still go when its entry goes, and a reused
// entry must carry none of the old one's state.
TEST_F(SchedulerTest, UnscheduledCallbacksLetTheirCapturesGoAndReusedEntriesStartFresh) {
  // Each of the 40 callbacks copies this pointer, so the use count returns to 1 only when all of
  // them have been destroyed.
  auto captured = std::make_shared<int>(0);
  std::vector<Node*> nodes;
  for (int i = 0; i < 40; ++i) {
    Node* each = Node::create();
    scene->addChild(each);
    nodes.push_back(each);
    each->schedule([captured](float) { ++*captured; }, 0.5f, "slow");
  }
  node->scheduleUpdate();
  // Leaves 1/64 s of elapsed time in the "slow" entries. If a reused entry kept it, the 0.25 s
  // timers below would reach 16/64 s after 15 frames and fire one frame early.
  stepFrames(1);
  for (Node* each : nodes)
    each->unschedule("slow");
  node->unscheduleUpdate();
  // Captures have to be gone by the end of the next frame; the test does not demand it at the
  // unschedule call itself.
  stepFrames(1);
  EXPECT_EQ(captured.use_count(), 1);
  EXPECT_EQ(*captured, 0);

  int fired = 0;
  for (Node* each : nodes)
    each->scheduleOnce([&](float) { ++fired; }, 0.25f, "once");
  stepFrames(15);
  EXPECT_EQ(fired, 0);  // no time carried over from the entries they replace
  stepFrames(1);
  EXPECT_EQ(fired, 40);
  // Two more intervals pass without a firing, so the entries did not stay on as repeating timers.
  stepFrames(32);
  EXPECT_EQ(fired, 40);
}

TEST_F(SchedulerTest, ScheduleOnceWithZeroDelayFiresInTheNextFrame) {
  int fired = 0;
  node->scheduleOnce([&](float) { ++fired; }, 0, "soon");
  stepFrames(1);
  EXPECT_EQ(fired, 1);
  stepFrames(5);
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, TimerScheduledInsideAFrameCountsFromTheNextFrame) {
  int fired = 0;
  node->scheduleOnce([&](float) { node->scheduleOnce([&](float) { ++fired; }, 0.25f, "inner"); }, 0,
                     "outer");
  // The outer timer fires in frame 1, and the inner one needs 16 whole frames after it, so it is
  // due in frame 17. Were frame 1 counted as well, it would fire in frame 16.
  stepFrames(1 + 15);
  EXPECT_EQ(fired, 0);
  stepFrames(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, UnscheduleAndRescheduleFromInsideTheCallback) {
  int a = 0, b = 0;
  node->schedule(
      [&](float) {
        ++a;
        // The lambda goes on using its captures after this call, so the scheduler must not destroy
        // a callback that is still running.
        node->unschedule("a");
        node->schedule([&](float) { ++b; }, "b");
      },
      "a");
  stepFrames(1);
  EXPECT_EQ(a, 1);
  // A timer added during the timer step waits for the next frame, hence three firings of b after
  // three more frames.
  EXPECT_EQ(b, 0);
  stepFrames(3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
}

TEST_F(SchedulerTest, SameKeyReplacesTheTimer) {
  int first = 0, second = 0;
  node->schedule([&](float) { ++first; }, "k");
  node->schedule([&](float) { ++second; }, "k");
  // The first callback is replaced before any frame has run, so it never fires. Without an
  // interval a timer fires every frame.
  stepFrames(2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
}

struct Updating : Node {
  // The pool holds the only reference at first, so the caller must add the node to a parent or
  // keep a RefPtr before the pool is cleared. The trace is borrowed and must outlive the node.
  static Updating* create(std::vector<std::string>* trace, std::string name) {
    auto* node = new Updating();
    node->trace = trace;
    node->name = std::move(name);
    node->autorelease();
    return node;
  }
  void update(float) override { trace->push_back(name); }
  std::vector<std::string>* trace = nullptr;
  std::string name;
};

TEST_F(SchedulerTest, ActionsThenUpdatesByPriorityThenTimers) {
  auto* late = Updating::create(&trace, "update 5");
  auto* early = Updating::create(&trace, "update -1");
  auto* plain = Updating::create(&trace, "update 0");
  for (Node* n : {static_cast<Node*>(late), static_cast<Node*>(early), static_cast<Node*>(plain)})
    scene->addChild(n);
  // Neither the order of adding nor that of scheduling matches the expected order, so only the
  // priorities can produce it.
  late->scheduleUpdateWithPriority(5);
  plain->scheduleUpdate();
  early->scheduleUpdateWithPriority(-1);
  node->schedule([&](float) { trace.push_back("timer"); }, "t");
  // The one-second delay keeps the sequence from starting over within the single frame, so
  // "action" is recorded once.
  node->runAction(RepeatForever::create(Sequence::create(
      CallFunc::create([&] { trace.push_back("action"); }), DelayTime::create(1))));
  stepFrames(1);
  EXPECT_EQ(trace,
            (std::vector<std::string>{"action", "update -1", "update 0", "update 5", "timer"}));
}

// Records each of its steps, for as long as a test runs.
struct Recording : ActionInterval {
  static Recording* create(std::vector<std::string>* trace, std::string name) {
    auto* action = new Recording();
    action->trace = trace;
    action->name = std::move(name);
    action->initWithDuration(1e6f);
    action->autorelease();
    return action;
  }
  // The copy starts from the beginning with the full duration; progress is not carried over.
  Recording* clone() const override { return create(trace, name); }
  void update(float) override { trace->push_back(name); }
  std::vector<std::string>* trace = nullptr;
  std::string name;
};

// Removing most of many targets between frames leaves the rest stepping in their order: actions
// by first action, updates by priority then scheduling, timers by scheduling; a target that comes
// back goes last.
TEST_F(SchedulerTest, ManyRemovalsKeepTheOrderOfTheRest) {
  // These references keep the removed nodes alive, which allows node 3 to be added again later.
  std::vector<RefPtr<Updating>> nodes;
  for (int i = 0; i < 100; ++i) {
    const std::string id = std::to_string(i);
    RefPtr<Updating> n = Updating::create(&trace, "update " + id);
    scene->addChild(n.get());
    n->scheduleUpdateWithPriority(i % 3);
    n->schedule([this, id](float) { trace.push_back("timer " + id); }, "t");
    n->runAction(Recording::create(&trace, "action " + id));
    nodes.push_back(n);
  }
  std::vector<int> kept;
  for (int i = 0; i < 100; ++i) {
    // Removes the numbers ending in 0 to 6, which is 70 of 100, and leaves 30: 7, 8, 9, 17 and so
    // on.
    if (i % 10 < 7) {
      nodes[i]->removeFromParent();
    } else {
      kept.push_back(i);
    }
  }
  // Node 3 was among those removed, and its removal dropped its update, timer and action, so all
  // three are set up anew.
  Updating* back = nodes[3].get();
  scene->addChild(back);
  back->scheduleUpdate();
  back->schedule([this](float) { trace.push_back("timer 3"); }, "t");
  back->runAction(Recording::create(&trace, "action 3"));
  // The 30 kept actions and the new one of node 3 make 31.
  EXPECT_EQ(ActionManager::getInstance()->getNumberOfRunningActions(), kept.size() + 1);

  stepFrames(1);
  std::vector<std::string> expected;
  expected.reserve(kept.size() + 1);
  for (int i : kept)
    expected.push_back("action " + std::to_string(i));
  expected.push_back("action 3");
  // For priority 0 the kept multiples of three come first (9, 18, 27 and so on), then node 3,
  // which came back last; priority 1 follows with 7, 19 and so on.
  for (int priority = 0; priority < 3; ++priority) {
    for (int i : kept) {
      if (i % 3 == priority) expected.push_back("update " + std::to_string(i));
    }
    if (priority == 0) expected.push_back("update 3");
  }
  for (int i : kept)
    expected.push_back("timer " + std::to_string(i));
  expected.push_back("timer 3");
  EXPECT_EQ(trace, expected);
}

TEST_F(SchedulerTest, UpdateScheduledDuringTheStepAtAnEarlierPriorityShiftsNothing) {
  // A callback that schedules per-frame callbacks ahead of itself (a lower priority, or its own
  // again at a new one) must not run anyone twice nor push the last ones out of the frame.
  auto* late = Updating::create(&trace, "update 5");
  auto* plain = Updating::create(&trace, "update 0");
  auto* newcomer = Updating::create(&trace, "newcomer -3");
  for (Node* n :
       {static_cast<Node*>(late), static_cast<Node*>(plain), static_cast<Node*>(newcomer)})
    scene->addChild(n);
  late->scheduleUpdateWithPriority(5);
  plain->scheduleUpdate();
  // The hook changes the schedule in the first frame only, so the second one shows the settled
  // order.
  bool once = true;
  Scheduler::getInstance()->scheduleUpdate(node, 1, false, [&](float) {
    trace.push_back("hook 1");
    if (!once) return;
    once = false;
    newcomer->scheduleUpdateWithPriority(-3);
    plain->scheduleUpdateWithPriority(-2);
  });
  stepFrames(1);
  // "update 0" had run before the hook moved it to -2 and must not run again in this frame. The
  // newcomer's place at -3 has already been passed, so it waits, and "update 5" still gets its
  // turn.
  EXPECT_EQ(trace, (std::vector<std::string>{"update 0", "hook 1", "update 5"}));
  trace.clear();
  stepFrames(1);
  // "update 0" is only the node's label; it now runs at priority -2.
  EXPECT_EQ(trace, (std::vector<std::string>{"newcomer -3", "update 0", "hook 1", "update 5"}));
}

TEST_F(SchedulerTest, TimersOfANodeOffStageWaitUntilItEnters) {
  RefPtr<Node> waiting = Node::create();  // the scheduler does not keep its targets alive
  int fired = 0;
  waiting->schedule([&](float) { ++fired; }, 0.25f, "tick");
  // 40 frames off stage are 0.625 s. None of it may count, or the timer would have fired more than
  // once by the end of the 16 frames on stage.
  stepFrames(40);
  EXPECT_EQ(fired, 0);
  scene->addChild(waiting.get());
  stepFrames(16);
  EXPECT_EQ(fired, 1);
  // Without cleanup the timer stays scheduled but stands still while the node is off stage.
  waiting->removeFromParentAndCleanup(false);
  stepFrames(32);
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, RemovalWithCleanupUnschedulesTheSubtree) {
  // Keeps the child alive so that it can still be asked about its timer after the subtree has been
  // removed.
  RefPtr<Node> child = Node::create();
  node->addChild(child.get());
  int fired = 0;
  child->schedule([&](float) { ++fired; }, "tick");
  stepFrames(2);
  node->removeFromParent();
  EXPECT_FALSE(child->isScheduled("tick"));
  stepFrames(2);
  EXPECT_EQ(fired, 2);
}

TEST_F(SchedulerTest, FunctionsPostedFromOtherThreadsRunAtTheStartOfTheNextFrameInOrder) {
  Scheduler* scheduler = director()->getScheduler();
  std::vector<int> ran;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i)
      scheduler->performFunctionInMainThread([&ran, i] { ran.push_back(i); });
  });
  // Joining first puts all 100 functions in the queue before the frame and leaves no other thread
  // running when ran is read.
  worker.join();
  // Posted functions run before the frame's timers.
  node->schedule([&](float) { EXPECT_EQ(ran.size(), 100u); }, "check");
  // Posting only queues; nothing runs on the worker thread or before the next frame.
  EXPECT_TRUE(ran.empty());
  stepFrames(1);
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(ran[i], i);
}

TEST_F(SchedulerTest, FunctionPostedWhileRunningPostedFunctionsWaitsForTheNextFrame) {
  Scheduler* scheduler = director()->getScheduler();
  int second = 0;
  // Only functions queued before the batch began belong to it; otherwise a function that posts
  // itself again would keep the frame from ending.
  scheduler->performFunctionInMainThread(
      [&] { scheduler->performFunctionInMainThread([&] { ++second; }); });
  stepFrames(1);
  EXPECT_EQ(second, 0);
  stepFrames(1);
  EXPECT_EQ(second, 1);
}

}  // namespace

namespace {

// Removed by its parent (the last reference), it still reads itself before returning.
struct SelfRemover : engine::Node {
  void update(float) override {
    // This drops the parent's reference, so the scheduler must hold the node until update returns;
    // the next line still reads it.
    removeFromParent();
    sawParent = getParent() != nullptr;
  }
  bool sawParent = true;
};

TEST_F(SchedulerTest, NodeRemovingItselfFromItsOwnTimerAndUpdate) {
  Node* viaTimer = Node::create();
  scene->addChild(viaTimer);
  auto* viaUpdate = new SelfRemover();
  viaUpdate->autorelease();
  scene->addChild(viaUpdate);
  stepFrames(1);  // the pool lets go: the parent holds the last reference
  // Lives outside the node, because the node can't be asked once it has been removed.
  std::string seen;
  viaTimer->schedule(
      [viaTimer, &seen](float) {
        viaTimer->removeFromParent();
        seen = viaTimer->isRunning() ? "running" : "off stage";
      },
      "bye");
  viaUpdate->scheduleUpdate();
  // Both removals happen in the first frame. The other two would call into a destroyed node if an
  // entry had been left behind.
  stepFrames(3);
  EXPECT_EQ(scene->getChildrenCount(), 1u);  // only the fixture's node is left
  EXPECT_EQ(seen, "off stage");
}

}  // namespace
