/*
 * Runs SkeletonAnimation nodes inside a real scene and checks them from outside: track time,
 * listener calls, bounding boxes and the triangles left in the director's draw list. The fixture
 * starts an empty scene and makes the hero's files findable by bare name. A test then creates a
 * node, usually adds it to the scene, and steps frames or seconds to drive animation and drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonFixtures.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/DrawList.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "skeleton/SkeletonAnimation.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

using skeleton::SkeletonAnimation;
using skeleton::TrackEntry;

// Discards the frame, since the drawing tests read the commands from the director's draw list
// instead.
struct NullRenderer : engine::Renderer {
  void render(const engine::DrawList&) override {}
};

class SkeletonAnimationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::FileUtils::getInstance()->addSearchPath(skeleton_fixtures::path(""));
    scene = runEmptyScene();
  }

  // The fixture keeps no reference to the node. A test that needs it after removal from the scene
  // must hold a RefPtr itself.
  SkeletonAnimation* hero(float scale = 1) {
    return SkeletonAnimation::createWithJsonFile("hero-object.json", "hero.atlas", scale);
  }

  // The pointers refer to commands inside the director's draw list, so use them before stepping
  // another frame.
  std::vector<const engine::TrianglesCommand*> triangles() {
    std::vector<const engine::TrianglesCommand*> out;
    for (auto& command : director()->getDrawList().commands()) {
      if (auto* t = std::get_if<engine::TrianglesCommand>(&command)) out.push_back(t);
    }
    return out;
  }

  engine::Scene* scene = nullptr;
};

void expectRect(const engine::Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.origin.x, x, 1e-3f);
  EXPECT_NEAR(r.origin.y, y, 1e-3f);
  EXPECT_NEAR(r.size.width, w, 1e-3f);
  EXPECT_NEAR(r.size.height, h, 1e-3f);
}

TEST_F(SkeletonAnimationTest, LoadsThroughTheSearchPathsAndAnimatesOnlyWhileRunning) {
  // The RefPtr keeps the node alive while it has no parent: during the first 64 frames and again
  // after removeFromParent().
  engine::RefPtr<SkeletonAnimation> node = hero();
  ASSERT_NE(node.get(), nullptr);
  EXPECT_FALSE(node->isEmpty());
  EXPECT_TRUE(node->setSkin("cat"));
  int completions = 0;
  node->setCompleteListener([&](TrackEntry* entry) {
    ++completions;
    EXPECT_TRUE(entry->isCurrent());
    EXPECT_EQ(node->getCurrent(1), entry);
  });
  TrackEntry* idle = node->setAnimation(1, "idle", true);
  ASSERT_NE(idle, nullptr);
  stepFrames(64);
  EXPECT_EQ(idle->getTrackTime(), 0);  // not on stage yet
  scene->addChild(node.get());
  // idle lasts 1 s and loops, so 2 s on stage complete it twice. The further second after removal
  // must add nothing.
  stepSeconds(2.0f);
  EXPECT_EQ(completions, 2);
  node->removeFromParent();
  stepSeconds(1.0f);
  EXPECT_EQ(completions, 2);
}

TEST_F(SkeletonAnimationTest, BoundingBoxIsThePoseInTheParentsSpace) {
  SkeletonAnimation* node = hero();
  node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  node->setPosition(100, 200);
  node->setScale(2);
  scene->addChild(node);
  // The setup pose spans (-30, 0)..(20, 35) in the skeleton's own space.
  expectRect(node->getBoundingBox(), 40, 200, 100, 70);
  node->setAnimation(1, "jump", false);
  stepSeconds(1.0f);
  // Risen 50 and wearing the hat from the attachment key.
  expectRect(node->getBoundingBox(), 40, 300, 100, 84);

  SkeletonAnimation* half = hero(0.5f);
  half->setPosition(10, 10);
  // The load scale halves the pose: x is 10 - 30 * 0.5 = -5. This node has no parent, so the box
  // must not depend on being on stage.
  expectRect(half->getBoundingBox(), -5, 10, 25, 17.5f);
}

TEST_F(SkeletonAnimationTest, DrawsTexturedTrianglesWithTheDisplayedOpacityAndColour) {
  NullRenderer renderer;
  director()->setRenderer(&renderer);
  auto* holder = engine::Node::create();
  // Without cascading, the holder's 128 would not reach the child, whose own opacity is untouched.
  holder->setCascadeOpacityEnabled(true);
  holder->setOpacity(128);
  scene->addChild(holder);
  SkeletonAnimation* node = hero();
  node->setPosition(100, 100);
  node->setColor(engine::Color3B(255, 0, 0));
  holder->addChild(node);
  stepFrames(1);

  auto commands = triangles();
  ASSERT_EQ(commands.size(), 1u);  // one page: one batch
  const engine::TrianglesCommand& batch = *commands[0];
  EXPECT_EQ(batch.texture.str(), skeleton_fixtures::path("hero.png"));
  const auto vertices = director()->getDrawList().vertices(batch);
  const auto indices = director()->getDrawList().indices(batch);
  // Three four-cornered images give 3 * 4 vertices and 3 * 2 triangles of 3 indices.
  ASSERT_EQ(vertices.size(), 12u);  // body, tail and head; the hat slot is empty
  ASSERT_EQ(indices.size(), 18u);
  for (auto& vertex : vertices) {
    EXPECT_EQ(vertex.color, engine::Color4B(255, 0, 0, 128));
  }
  // The body's bottom-left corner, at (-20, 0) in the skeleton, textured at the region's
  // bottom-left.
  EXPECT_NEAR(vertices[0].position.x, 80, 1e-4f);
  EXPECT_NEAR(vertices[0].position.y, 100, 1e-4f);
  EXPECT_NEAR(vertices[0].uv.y, 20.0f / 64, 1e-6f);
  // Indices count from the start of the batch: the body uses vertices 0 to 3 and indices 0 to 5,
  // so the tail begins at index 6 with vertex 4.
  EXPECT_EQ(indices[6], 4);  // the tail's triangles follow the body's vertices

  node->setOpacity(0);
  stepFrames(1);
  EXPECT_TRUE(triangles().empty());
  // The renderer lives on this test's stack, so the director must let go of it before the test
  // returns.
  director()->setRenderer(nullptr);
}

TEST_F(SkeletonAnimationTest, MissingFilesGiveAnEmptyNodeThatStillWorks) {
  testing_support::LogCapture log;
  NullRenderer renderer;
  director()->setRenderer(&renderer);
  SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile("nope.json", "hero.atlas", 1);
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->isEmpty());
  EXPECT_TRUE(log.contains("nope.json"));
  node->setPosition(30, 40);
  scene->addChild(node);
  EXPECT_FALSE(node->setSkin("cat"));
  EXPECT_FALSE(node->setMix("idle", "walk", 0.2f));
  EXPECT_EQ(node->setAnimation(1, "idle", true), nullptr);
  stepFrames(4);
  EXPECT_TRUE(triangles().empty());
  // With nothing to bound, the box shrinks to a zero-sized one at the node's position.
  expectRect(node->getBoundingBox(), 30, 40, 0, 0);
  director()->setRenderer(nullptr);
}

TEST_F(SkeletonAnimationTest, ListenerMayReplaceTheAnimationAndRemoveTheNode) {
  SkeletonAnimation* node = hero();
  scene->addChild(node);
  node->setMix("touch", "idle", 0.2f);
  std::vector<std::string> seen;
  node->setCompleteListener([&](TrackEntry* entry) {
    seen.push_back(entry->getAnimationName());
    if (!entry->isCurrent()) return;  // a completion of an entry being mixed out
    if (entry->getAnimationName() == "touch") {
      node->setAnimation(1, "idle", true);
    } else {
      node->removeFromParent();  // the scene held the last reference
      // Called on a node that has just left its parent, so the node has to outlive its own
      // listener call. The walk it starts must not show up in seen.
      node->setAnimation(1, "walk", false);
    }
  });
  node->setAnimation(1, "touch", false);
  // touch completes at 0.75 s and idle 1 s later, at about 1.75 s, so both fall within the 2 s.
  stepSeconds(2.0f);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "touch");
  EXPECT_EQ(seen[1], "idle");
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
