#include <gtest/gtest.h>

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

}  // namespace
