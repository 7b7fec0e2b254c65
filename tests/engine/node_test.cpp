#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Texture2D.h"
#include "engine/renderer/DrawList.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/LifecycleRecorder.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

class NodeTest : public EngineTest {
 protected:
  testing_support::Trace trace;  // outlives every node of the test
};

void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3) << what;
  EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3) << what;
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3) << what;
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3) << what;
}

struct BoxCase {
  std::string name;
  Vec2 anchor;
  bool ignoreAnchor;
  float scaleX, scaleY, rotation, skewX, skewY;
  Rect expected;
};

TEST_F(NodeTest, BoundingBoxUnderAnchorScaleRotationAndSkew) {
  // A 100 x 50 node at (200, 300).
  const BoxCase cases[] = {
      {"plain, anchor at the lower left", {0, 0}, false, 1, 1, 0, 0, 0, {200, 300, 100, 50}},
      {"centred anchor", {0.5f, 0.5f}, false, 1, 1, 0, 0, 0, {150, 275, 100, 50}},
      {"anchor ignored for position", {0.5f, 0.5f}, true, 1, 1, 0, 0, 0, {200, 300, 100, 50}},
      {"scaled about the anchor", {0.5f, 0.5f}, false, 2, 3, 0, 0, 0, {100, 225, 200, 150}},
      {"negative scale mirrors in place", {0.5f, 0.5f}, false, -1, 1, 0, 0, 0, {150, 275, 100, 50}},
      {"quarter turn about the centre", {0.5f, 0.5f}, false, 1, 1, 90, 0, 0, {175, 250, 50, 100}},
      {"quarter turn about the corner, clockwise",
       {0, 0},
       false,
       1,
       1,
       90,
       0,
       0,
       {200, 200, 50, 100}},
      {"eighth turn",
       {0.5f, 0.5f},
       false,
       1,
       1,
       45,
       0,
       0,
       {200 - 53.033f, 300 - 53.033f, 106.066f, 106.066f}},
      {"skew x by 45", {0, 0}, false, 1, 1, 0, 45, 0, {200, 300, 150, 50}},
      {"skew y by 45", {0, 0}, false, 1, 1, 0, 0, 45, {200, 300, 100, 150}},
  };
  for (const BoxCase& c : cases) {
    Node* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(c.anchor);
    n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    n->setPosition(200, 300);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    n->setSkewX(c.skewX);
    n->setSkewY(c.skewY);
    expectRect(n->getBoundingBox(), c.expected, c.name);
  }
}

TEST_F(NodeTest, RotationSkewYOf180MirrorsLeftToRight) {
  Node* n = Node::create();
  n->setContentSize(Size(10, 10));
  n->setRotationSkewY(180);
  Vec2 p = n->convertToWorldSpace(Vec2(10, 5));
  EXPECT_NEAR(p.x, -10, 1e-4);
  EXPECT_NEAR(p.y, 5, 1e-4);
}

TEST_F(NodeTest, SpaceConversionsRoundTripThroughNestedTransforms) {
  Node* parent = Node::create();
  parent->setPosition(100, 200);
  parent->setScale(2);
  parent->setRotation(30);
  Node* child = Node::create();
  child->setContentSize(Size(40, 20));
  child->setAnchorPoint(Vec2(0.5f, 0.5f));
  child->setPosition(10, 0);
  parent->addChild(child);

  Vec2 world = child->convertToWorldSpace(Vec2(20, 10));  // the child's anchor
  Vec2 expected = parent->convertToWorldSpace(Vec2(10, 0));
  EXPECT_NEAR(world.x, expected.x, 1e-3);
  EXPECT_NEAR(world.y, expected.y, 1e-3);
  Vec2 back = child->convertToNodeSpace(world);
  EXPECT_NEAR(back.x, 20, 1e-3);
  EXPECT_NEAR(back.y, 10, 1e-3);
  Vec2 ar = child->convertToNodeSpaceAR(world);
  EXPECT_NEAR(ar.x, 0, 1e-3);
  EXPECT_NEAR(ar.y, 0, 1e-3);
  Vec2 fromAr = child->convertToWorldSpaceAR(Vec2::ZERO);
  EXPECT_NEAR(fromAr.x, world.x, 1e-3);

  // Clockwise: the parent's x axis turned by 30 degrees points down-right.
  Vec2 axis = parent->convertToWorldSpace(Vec2(1, 0)) - parent->convertToWorldSpace(Vec2::ZERO);
  EXPECT_GT(axis.x, 0);
  EXPECT_LT(axis.y, 0);

  auto* touch = new Touch();
  touch->setTouchInfo(0, world.x, world.y);
  EXPECT_NEAR(child->convertTouchToNodeSpace(touch).x, 20, 1e-3);
  touch->release();
}

// Keeps the transform each draw is given.
class TransformRecorder : public Node {
 public:
  static TransformRecorder* create() { return createAutoreleased<TransformRecorder>(); }
  void draw(DrawList&, const AffineTransform& nodeToWorld) override { drawn = nodeToWorld; }
  AffineTransform drawn;
};

// The bits, so that a zero's sign counts.
std::array<uint32_t, 6> bitsOf(const AffineTransform& t) {
  std::array<uint32_t, 6> bits;
  static_assert(sizeof bits == sizeof t);
  std::memcpy(bits.data(), &t, sizeof bits);
  return bits;
}

// Node-to-parent made afresh, the way every caller outside visit gets it.
AffineTransform freshNodeToParent(Node* node) {
  node->setPosition(node->getPosition());
  return node->getNodeToParentAffineTransform();
}

struct VisitCase {
  std::string name;
  Vec2 parentScale;
  float parentRotation, parentSkewX;
  Vec2 childScale;
  bool childIgnoresAnchor;
  float childRotation;  // set, then set back to zero when `childTurnsBack`
  bool childTurnsBack;
};

TEST_F(NodeTest, VisitDrawsEveryNodeWithItsNodeToWorldProductToTheBit) {
  const std::vector<VisitCase> cases = {
      {"scaled", {1, 1}, 0, 0, {2, 0.5f}, false, 0, false},
      {"mirrored", {-1, 1}, 0, 0, {-2, -3}, false, 0, false},
      // 0 * -1 is -0, and -0 + 0 is +0: a product that left out its zero terms would keep -0.
      {"flattened parent, mirrored child", {0, 1}, 0, 0, {-1, 1}, false, 0, false},
      {"child ignores its anchor", {1, 1}, 0, 0, {1.5f, 1.5f}, true, 0, false},
      {"under a turned parent", {2, 2}, 30, 0, {0.5f, 1}, false, 0, false},
      {"under a skewed parent", {1, 1}, 0, 20, {1, 2}, false, 0, false},
      {"turned child", {1, 1}, 0, 0, {1, 1}, false, 45, false},
      {"child turned back to zero", {1, 1}, 0, 0, {3, 1}, false, 45, true},
  };
  for (const VisitCase& c : cases) {
    RefPtr<Node> root(Node::create());
    root->setPosition(10, 20);
    TransformRecorder* parent = TransformRecorder::create();
    parent->setContentSize(Size(100, 50));
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->setPosition(300, 400);
    parent->setScale(c.parentScale.x, c.parentScale.y);
    parent->setRotation(c.parentRotation);
    parent->setSkewX(c.parentSkewX);
    TransformRecorder* child = TransformRecorder::create();
    child->setContentSize(Size(40, 30));
    child->setAnchorPoint(Vec2(0.25f, 0.75f));
    child->setPosition(7.5f, -3.25f);
    child->setScale(c.childScale.x, c.childScale.y);
    child->setIgnoreAnchorPointForPosition(c.childIgnoresAnchor);
    child->setRotation(c.childRotation);
    if (c.childTurnsBack) child->setRotation(0);
    TransformRecorder* grandchild = TransformRecorder::create();
    grandchild->setContentSize(Size(8, 8));
    grandchild->setAnchorPoint(Vec2(0.5f, 0.5f));
    grandchild->setPosition(1, 2);
    grandchild->setScale(1.25f);
    // A sprite without children goes its own way from its transform to its quad.
    auto* texture = new Texture2D("leaf.png", 16, 16);
    texture->autorelease();
    Sprite* leaf = Sprite::createWithTexture(texture);
    leaf->setPosition(-4.5f, 6.25f);
    leaf->setScale(c.childScale.y, c.childScale.x);
    root->addChild(parent);
    parent->addChild(child);
    child->addChild(grandchild);
    child->addChild(leaf);

    // Frame 1: every transform changed; frame 2: none did; frame 3: the child and the leaf moved.
    for (int frame = 1; frame <= 3; ++frame) {
      if (frame == 3) {
        child->setPosition(child->getPosition() + Vec2(0.5f, 0.5f));
        leaf->setPosition(leaf->getPosition() + Vec2(0.5f, -0.5f));
      }
      DrawList list;
      root->visit(list, AffineTransform::IDENTITY);
      const std::string what = c.name + ", frame " + std::to_string(frame);
      AffineTransform expected = root->getNodeToParentAffineTransform();
      AffineTransform childToWorld;
      for (TransformRecorder* node : {parent, child, grandchild}) {
        const AffineTransform kept = node->getNodeToParentAffineTransform();
        const AffineTransform fresh = freshNodeToParent(node);
        EXPECT_EQ(bitsOf(kept), bitsOf(fresh)) << what;
        expected = expected.concat(fresh);
        EXPECT_EQ(bitsOf(node->drawn), bitsOf(expected)) << what;
        if (node == child) childToWorld = expected;
      }
      const AffineTransform leafKept = leaf->getNodeToParentAffineTransform();
      const AffineTransform leafFresh = freshNodeToParent(leaf);
      EXPECT_EQ(bitsOf(leafKept), bitsOf(leafFresh)) << what;
      ASSERT_EQ(list.size(), 1u) << what;
      EXPECT_EQ(bitsOf(std::get<QuadCommand>(list.commands()[0]).transform),
                bitsOf(childToWorld.concat(leafFresh)))
          << what;
    }
  }
}

TEST_F(NodeTest, ChildrenKeepZThenArrivalOrderAndLookupsFindDirectChildrenOnly) {
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  Node* d = Node::create();
  parent->addChild(a, 1, 7);
  parent->addChild(b, 0, "bee");
  parent->addChild(c, 1, "cee");
  parent->addChild(d, -1, 7);
  EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, b, a, c}));
  EXPECT_EQ(parent->getChildByTag(7), d);
  EXPECT_EQ(parent->getChildByName("cee"), c);
  Node* grandchild = Node::create();
  a->addChild(grandchild, 0, "deep");
  EXPECT_EQ(parent->getChildByName("deep"), nullptr);
  // The default tag and the empty name mean "none": they find no untagged or unnamed child.
  EXPECT_EQ(parent->getChildByTag(Node::INVALID_TAG), nullptr);
  EXPECT_EQ(parent->getChildByName(""), nullptr);
  parent->removeChildByTag(Node::INVALID_TAG);
  parent->removeChildByName("");
  EXPECT_EQ(parent->getChildrenCount(), 4u);

  // A new z puts the node after its new equals.
  b->setLocalZOrder(1);
  EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, a, c, b}));

  parent->removeChildByTag(7);
  EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{a, c, b}));
  parent->removeChildByName("cee");
  a->removeFromParent();
  EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b}));
  EXPECT_EQ(a->getParent(), nullptr);
  parent->removeAllChildren();
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
  Node* parent = Node::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  parent->addChild(child);
  child->addChild(grandchild);
  child->setOpacity(128);
  parent->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);

  parent->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade
  child->setCascadeOpacityEnabled(true);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
  parent->setOpacity(255);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
  EXPECT_EQ(child->getOpacity(), 128);

  parent->setCascadeColorEnabled(true);
  parent->setColor(Color3B(255, 0, 128));
  child->setColor(Color3B(128, 255, 255));
  EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));

  // A child added later picks up what cascades.
  Node* late = Node::create();
  parent->addChild(late);
  EXPECT_EQ(late->getDisplayedColor(), Color3B(255, 0, 128));
  parent->setCascadeOpacityEnabled(false);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

using Recorder = testing_support::LifecycleRecorder<Node>;

TEST_F(NodeTest, SubtreeEntersAndExitsWithItsParent) {
  Scene* scene = runEmptyScene();
  RefPtr<Recorder> parent = Recorder::create(&trace, "p");
  parent->addChild(Recorder::create(&trace, "c"));
  scene->addChild(parent.get());
  EXPECT_TRUE(parent->isRunning());
  EXPECT_EQ(trace, (std::vector<std::string>{"c enter", "p enter", "c finish", "p finish"}));
  trace.clear();
  parent->removeFromParent();
  EXPECT_FALSE(parent->getChildren()[0]->isRunning());
  EXPECT_EQ(trace, (std::vector<std::string>{"c exitStart", "p exitStart", "c exit", "p exit",
                                             "c cleanup", "p cleanup"}));
}

TEST_F(NodeTest, ChildAddedWhileSiblingsEnterIsEnteredOnce) {
  struct Adder : Node {
    Node* sibling = nullptr;
    void onEnter() override {
      Node::onEnter();
      getParent()->addChild(sibling);
    }
  };
  Scene* scene = runEmptyScene();
  Node* root = Node::create();
  auto* adder = new Adder();
  adder->autorelease();
  adder->sibling = Recorder::create(&trace, "s");
  root->addChild(adder);
  scene->addChild(root);
  EXPECT_EQ(trace, (std::vector<std::string>{"s enter", "s finish"}));
}

TEST_F(NodeTest, LayerColorFillsTheDesignSizeWithItsColour) {
  LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, 40));
  EXPECT_EQ(layer->getContentSize(), Size(kDesignWidth, kDesignHeight));
  EXPECT_EQ(layer->getColor(), Color3B(10, 20, 30));
  EXPECT_EQ(layer->getOpacity(), 40);
  LayerColor* small = LayerColor::create(Color4B::BLACK, 20, 10);
  small->setIgnoreAnchorPointForPosition(false);
  small->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  small->setPosition(50, 50);
  expectRect(small->getBoundingBox(), Rect(40, 45, 20, 10), "centred colour layer");
}

TEST_F(NodeTest, UserDataAndUserObject) {
  Node* n = Node::create();
  int value = 3;
  n->setUserData(&value);
  EXPECT_EQ(n->getUserData(), &value);
  Node* object = Node::create();
  n->setUserObject(object);
  EXPECT_EQ(object->getReferenceCount(), 2u);
}

TEST_F(NodeTest, DestructionHookHearsOfEveryDyingNode) {
  std::vector<Node*> dead;
  Node::setDestructionHook([&dead](Node* node) { dead.push_back(node); });
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  engine::AutoreleasePool::getInstance().clear();
  EXPECT_EQ(dead, (std::vector<Node*>{parent, child}));
  Node::setDestructionHook(nullptr);
}

}  // namespace
