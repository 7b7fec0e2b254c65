#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using testing_support::EngineTest;

// Removing running actions between frames (from a touch handler, or a test body) compacts the
// manager; the removal loops must survive their own compaction.
class ActionRemovalTest : public EngineTest {};

TEST_F(ActionRemovalTest, RemovingANodeWithRunningActionsBetweenFrames) {
  engine::Scene* scene = runEmptyScene();
  for (int actions = 1; actions <= 3; ++actions) {
    engine::RefPtr<engine::Node> node = engine::Node::create();
    engine::RefPtr<engine::Node> child = engine::Node::create();
    node->addChild(child.get());
    scene->addChild(node.get());
    for (int i = 0; i < actions; ++i) {
      node->runAction(engine::DelayTime::create(1));
      child->runAction(engine::DelayTime::create(1));
    }
    stepFrames(1);
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << actions;
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u) << actions;
  }
  stepFrames(2);
}

TEST_F(ActionRemovalTest, RemovingByTagAndEverything) {
  engine::Scene* scene = runEmptyScene();
  engine::Node* a = engine::Node::create();
  engine::Node* b = engine::Node::create();
  scene->addChild(a);
  scene->addChild(b);
  for (int i = 0; i < 3; ++i) {
    engine::Action* action = a->runAction(engine::DelayTime::create(1));
    action->setTag(7);
    b->runAction(engine::DelayTime::create(1));
  }
  a->stopAllActionsByTag(7);
  EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(b->getNumberOfRunningActions(), 3u);
  director()->getActionManager()->removeAllActions();
  EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
  stepFrames(2);
}

// A step that changes its own target's actions or adds targets: the manager goes on with the
// later actions as they are then (the lists may have moved), and actions added wait for the next
// frame.
TEST_F(ActionRemovalTest, AStepChangingItsOwnTargetsActions) {
  struct Case {
    const char* name;
    std::function<void(engine::Node*, engine::Action* later)> change;
    float xAfterOneFrame, xAfterTwoFrames;  // moved by the action after the changing one
    float yAfterTwoFrames;                  // moved by the actions it adds
  };
  const Case cases[] = {
      {"adds eight moves",
       [](engine::Node* node, engine::Action*) {
         for (int i = 0; i < 8; ++i)
           node->runAction(engine::MoveBy::create(1, engine::Vec2(0, 64)));
       },
       1, 2, 8},
      {"runs actions on 64 new nodes",
       [](engine::Node* node, engine::Action*) {
         for (int i = 0; i < 64; ++i) {
           engine::Node* child = engine::Node::create();
           node->addChild(child);
           child->runAction(engine::MoveBy::create(1, engine::Vec2(0, 64)));
         }
       },
       1, 2, 0},
      {"stops the later one",
       [](engine::Node* node, engine::Action* later) { node->stopAction(later); }, 0, 0, 0},
      {"stops them all", [](engine::Node* node, engine::Action*) { node->stopAllActions(); }, 0, 0,
       0},
      {"pauses the target", [](engine::Node* node, engine::Action*) { node->pause(); }, 0, 0, 0},
  };
  engine::Scene* scene = runEmptyScene();
  for (const Case& c : cases) {
    engine::RefPtr<engine::Node> node = engine::Node::create();
    scene->addChild(node.get());
    engine::Action* later = nullptr;
    // Not done after the change, so only the change itself tells the manager to look again.
    node->runAction(
        engine::Sequence::create(engine::CallFunc::create([&] { c.change(node.get(), later); }),
                                 engine::DelayTime::create(1)));
    later = node->runAction(engine::MoveBy::create(1, engine::Vec2(64, 0)));
    // A target stepped after the changed one goes on as before.
    engine::RefPtr<engine::Node> next = engine::Node::create();
    scene->addChild(next.get());
    next->runAction(engine::MoveBy::create(1, engine::Vec2(64, 0)));
    stepFrames(1);
    EXPECT_EQ(node->getPositionX(), c.xAfterOneFrame) << c.name;
    EXPECT_EQ(next->getPositionX(), 1) << c.name;
    stepFrames(1);
    EXPECT_EQ(node->getPositionX(), c.xAfterTwoFrames) << c.name;
    EXPECT_EQ(node->getPositionY(), c.yAfterTwoFrames) << c.name;
    EXPECT_EQ(next->getPositionX(), 2) << c.name;
    node->removeFromParent();
    next->removeFromParent();
  }
  stepFrames(2);
  EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

// A step that changes a target stepped after its own, in the same frame: what it stops or pauses
// does not step any more (the stopped move is freed by then), and what it resumes waits for the
// next frame.
TEST_F(ActionRemovalTest, AStepChangingALaterTarget) {
  struct Case {
    const char* name;
    std::function<void(engine::Node* later, engine::Action* move)> change;
    float xAfterTheChange, xAfterTheNextFrame;  // moved by the later target's move, 1 before
  };
  const Case cases[] = {
      {"stops its move", [](engine::Node* later, engine::Action* move) { later->stopAction(move); },
       1, 1},
      {"pauses it", [](engine::Node* later, engine::Action*) { later->pause(); }, 1, 1},
      {"pauses and resumes it",
       [](engine::Node* later, engine::Action*) {
         later->pause();
         later->resume();
       },
       1, 2},
      {"takes it off the stage",
       [](engine::Node* later, engine::Action*) { later->removeFromParent(); }, 1, 1},
      {"stops its move and runs a new one",
       [](engine::Node* later, engine::Action* move) {
         later->stopAction(move);
         later->runAction(engine::MoveBy::create(1, engine::Vec2(128, 0)));
       },
       1, 3},
  };
  engine::Scene* scene = runEmptyScene();
  for (const Case& c : cases) {
    engine::RefPtr<engine::Node> node = engine::Node::create();
    engine::RefPtr<engine::Node> later = engine::Node::create();
    scene->addChild(node.get());
    scene->addChild(later.get());
    node->runAction(engine::DelayTime::create(10));  // steps first from now on
    engine::Action* move = later->runAction(engine::MoveBy::create(1, engine::Vec2(64, 0)));
    // The frame lets the move go of its autorelease, so that stopping it frees it.
    stepFrames(1);
    node->runAction(
        engine::Sequence::create(engine::CallFunc::create([&] { c.change(later.get(), move); }),
                                 engine::DelayTime::create(1)));
    stepFrames(1);
    EXPECT_EQ(later->getPositionX(), c.xAfterTheChange) << c.name;
    stepFrames(1);
    EXPECT_EQ(later->getPositionX(), c.xAfterTheNextFrame) << c.name;
    node->removeFromParent();
    later->removeFromParent();
  }
  stepFrames(2);
  EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

// Until the frame's end an action stopped during it still has its slot; look-ups by tag (the
// untagged one included) and counts pass over it as if it were gone.
TEST_F(ActionRemovalTest, AnActionStoppedDuringAFrameIsGoneToLookUps) {
  engine::Scene* scene = runEmptyScene();
  engine::RefPtr<engine::Node> node = engine::Node::create();
  scene->addChild(node.get());
  engine::Action* victim = node->runAction(engine::DelayTime::create(1));
  engine::Action* found = nullptr;
  size_t countAfterStop = 0;
  size_t countAfterUntaggedStop = 0;
  engine::Action* changer = node->runAction(
      engine::Sequence::create(engine::CallFunc::create([&] {
                                 node->stopAction(victim);
                                 countAfterStop = node->getNumberOfRunningActions();
                                 found = node->getActionByTag(engine::Action::INVALID_TAG);
                                 node->stopAllActionsByTag(engine::Action::INVALID_TAG);
                                 countAfterUntaggedStop = node->getNumberOfRunningActions();
                               }),
                               engine::DelayTime::create(1)));
  changer->setTag(3);
  engine::Action* last = node->runAction(engine::MoveBy::create(1, engine::Vec2(64, 0)));
  stepFrames(1);
  EXPECT_EQ(countAfterStop, 2u);
  EXPECT_EQ(found, last);
  EXPECT_EQ(countAfterUntaggedStop, 1u);
  EXPECT_EQ(node->getPositionX(), 0);
  stepFrames(1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(node->getActionByTag(3), changer);
  node->removeFromParent();
  stepFrames(1);
}

}  // namespace
