#include <gtest/gtest.h>

#include "SkeletonFixtures.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonJson.h"
#include "support/LogCapture.h"

namespace {

void expectRect(const engine::Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.origin.x, x, 1e-4f);
  EXPECT_NEAR(r.origin.y, y, 1e-4f);
  EXPECT_NEAR(r.size.width, w, 1e-4f);
  EXPECT_NEAR(r.size.height, h, 1e-4f);
}

// Poses a fresh skeleton with one animation played for `time` seconds.
struct Posed {
  std::shared_ptr<skeleton::SkeletonData> data = skeleton_fixtures::hero();
  skeleton::Skeleton skeleton{data};
  skeleton::AnimationState state{data};

  void play(const char* name, bool loop, float time) {
    ASSERT_NE(state.setAnimation(0, name, loop), nullptr);
    state.update(time);
    skeleton.setToSetupPose();
    state.apply(skeleton);
    skeleton.updateWorldTransform();
  }
  const skeleton::Bone& bone(const char* name) { return skeleton.bones()[data->findBone(name)]; }
};

TEST(SkeletonPose, SetupPoseBoundsCoverEveryShownAttachment) {
  // Body 40x20 on the hip at (0, 10), head 10x10 at (0, 30), the weighted tail at x -30..-23.
  for (const char* file : {"hero-object.json", "hero-array.json"}) {
    skeleton::Skeleton pose(skeleton_fixtures::hero(file));
    expectRect(pose.getBounds(), -30, 0, 50, 35);
  }
  skeleton::Skeleton half(skeleton_fixtures::hero("hero-object.json", 0.5f));
  expectRect(half.getBounds(), -15, 0, 25, 17.5f);
}

TEST(SkeletonPose, WeightedMeshBlendsItsBones) {
  Posed p;
  const skeleton::Slot& tail = p.skeleton.slots()[p.data->findSlot("tail")];
  ASSERT_NE(tail.attachment, nullptr);
  float world[8];
  p.skeleton.computeWorldVertices(tail, world);
  // Half from the hip, half from the arm (rotated 90 degrees at (5, 10)).
  EXPECT_NEAR(world[4], -23, 1e-4f);
  EXPECT_NEAR(world[5], 12, 1e-4f);
  EXPECT_NEAR(world[0], -30, 1e-4f);
}

TEST(SkeletonPose, BoundsFollowATranslateKeyAndAnAttachmentKey) {
  Posed p;
  p.play("jump", false, 1.0f);
  // The hip rose 50; the hat (8x8, 8 above the head) appeared at 0.5 s.
  expectRect(p.skeleton.getBounds(), -30, 50, 50, 42);
  const skeleton::Slot& body = p.skeleton.slots()[p.data->findSlot("body")];
  EXPECT_NEAR(body.color.g, 0, 1e-5f);
  EXPECT_NEAR(body.color.a, 128 / 255.0f, 1e-5f);
}

TEST(SkeletonPose, SteppedLinearAndBezierKeys) {
  Posed stepped;
  stepped.play("walk", false, 0.125f);
  EXPECT_FLOAT_EQ(stepped.bone("hip").x, 0);  // stepped: holds the first key
  Posed linear;
  linear.play("walk", false, 0.375f);
  EXPECT_FLOAT_EQ(linear.bone("hip").x, 6);
  EXPECT_FLOAT_EQ(linear.bone("arm").scaleX, 1.75f);
  EXPECT_FLOAT_EQ(linear.bone("arm").shearX, 7.5f);
  Posed eased;
  eased.play("idle", true, 0.25f);
  EXPECT_NEAR(eased.bone("head").rotation, 5, 1e-3f);  // symmetric ease: halfway at half time
  Posed early;
  early.play("idle", true, 0.0625f);
  EXPECT_LT(early.bone("head").rotation, 10 * 0.125f);  // eased in: slower than linear
  EXPECT_GT(early.bone("head").rotation, 0);
}

TEST(SkeletonPose, SkinsSwapAttachmentsByName) {
  testing_support::LogCapture log;
  skeleton::Skeleton pose(skeleton_fixtures::hero());
  ASSERT_TRUE(pose.setSkin("cat"));
  // The cat head is 20x20 with its packed image 16 high, 2 above the bottom: y -8..8 at 30.
  expectRect(pose.getBounds(), -30, 0, 50, 38);
  ASSERT_TRUE(pose.setSkin("dog"));
  expectRect(pose.getBounds(), -30, 0, 50, 36);  // the 12x12 mesh head
  EXPECT_FALSE(pose.setSkin("cow"));
  EXPECT_EQ(pose.skin()->name, "dog");
  EXPECT_TRUE(log.contains("no skin named cow"));
  pose.setToSetupPose();
  expectRect(pose.getBounds(), -30, 0, 50, 36);  // the setup pose keeps the chosen skin
}

TEST(SkeletonPose, HiddenSlotsAndMirroringShapeTheBounds) {
  skeleton::Skeleton pose(skeleton_fixtures::hero());
  pose.slots()[pose.data().findSlot("tail")].color.a = 0;
  expectRect(pose.getBounds(), -20, 0, 40, 35);
  pose.scaleX = -1;
  pose.x = 100;
  pose.updateWorldTransform();
  expectRect(pose.getBounds(), 80, 0, 40, 35);
}

}  // namespace

namespace {

TEST(SkeletonPose, OnlyTranslationBonesIgnoreTheParentsRotation) {
  auto data = skeleton::readSkeletonJson(
      R"({"bones":[{"name":"root","rotation":90},)"
      R"({"name":"free","parent":"root","x":10,"transform":"onlyTranslation"},)"
      R"({"name":"held","parent":"root","x":10}]})",
      nullptr, 1, "modes.json");
  skeleton::Skeleton pose(data);
  const skeleton::Bone& free = pose.bones()[1];
  const skeleton::Bone& held = pose.bones()[2];
  // Both are placed by the turned parent, at (0, 10); only the held one turns with it.
  EXPECT_NEAR(free.worldX, 0, 1e-4f);
  EXPECT_NEAR(free.worldY, 10, 1e-4f);
  EXPECT_NEAR(free.a, 1, 1e-5f);
  EXPECT_NEAR(held.a, 0, 1e-5f);
  EXPECT_NEAR(held.c, 1, 1e-5f);
}

TEST(SkeletonPose, AHigherTrackOverridesWhatALowerOneKeys) {
  Posed p;
  ASSERT_NE(p.state.setAnimation(0, "walk", true), nullptr);
  ASSERT_NE(p.state.setAnimation(1, "jump", false), nullptr);
  p.state.update(0.375f);
  p.skeleton.setToSetupPose();
  p.state.apply(p.skeleton);
  EXPECT_FLOAT_EQ(p.bone("hip").x, 0);  // jump keys the hip's translation: walk's 6 is gone
  EXPECT_FLOAT_EQ(p.bone("hip").y, 10 + 50 * 0.375f);
  EXPECT_FLOAT_EQ(p.bone("arm").scaleX, 1.75f);  // only walk keys the arm
}

}  // namespace
