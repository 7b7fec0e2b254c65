/*
 * Loads skeleton JSON from fixture files and from inline strings, then checks the resulting
 * SkeletonData: counts, links between bones and slots, durations and scaling. The failure tests
 * rest on one contract: loading returns a usable object even when it fails, and the caller learns
 * of it through empty() and the log. Small string pieces near the middle build the inline
 * documents, so a bad case can differ from a good one in a single detail.
 */
#include <gtest/gtest.h>

#include "SkeletonFixtures.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonJson.h"
#include "support/LogCapture.h"

namespace {

using skeleton::SkeletonData;

// Sums over slots because a skin stores its attachments grouped by slot; one slot may hold
// several.
size_t attachmentCount(const skeleton::Skin& skin) {
  size_t n = 0;
  for (auto& bySlot : skin.slots)
    n += bySlot.size();
  return n;
}

TEST(SkeletonJson, ObjectAndArraySkinFormsLoadAlike) {
  // Has to exist before the two loads below for their errors to be counted.
  testing_support::LogCapture log;
  auto object = skeleton_fixtures::hero("hero-object.json");
  auto array = skeleton_fixtures::hero("hero-array.json");
  EXPECT_EQ(log.errorCount(), 0u);
  for (const auto& data : {object, array}) {
    // Stops here on a failed load, because the checks below index straight into the vectors.
    ASSERT_FALSE(data->empty());
    EXPECT_EQ(data->bones.size(), 4u);
    EXPECT_EQ(data->slots.size(), 4u);
    ASSERT_EQ(data->skins.size(), 3u);
    EXPECT_EQ(data->skins[data->defaultSkin].name, "default");
    EXPECT_EQ(attachmentCount(data->skins[data->defaultSkin]), 4u);
    EXPECT_GE(data->findSkin("cat"), 0);
    // Parents are stored as indices into bones, so the link is compared with a looked-up index
    // rather than a name.
    EXPECT_EQ(data->bones[data->findBone("head")].parent, data->findBone("hip"));
    EXPECT_EQ(data->slots[data->findSlot("head")].attachmentName, "head");
    EXPECT_EQ(data->events.at(0).stringValue, "thud");
  }
}

TEST(SkeletonJson, DurationIsTheLatestKeyOverAllTimelines) {
  auto data = skeleton_fixtures::hero();
  struct Case {
    const char* name;
    float duration;
  } cases[] = {{"idle", 1.0f}, {"walk", 0.5f}, {"jump", 1.0f}, {"touch", 0.75f}, {"empty", 0}};
  // The animation named empty pins the lower end: an animation whose duration is 0 is still found
  // and is not treated as an error.
  for (auto& c : cases) {
    const skeleton::Animation* animation = data->findAnimation(c.name);
    ASSERT_NE(animation, nullptr) << c.name;
    EXPECT_FLOAT_EQ(animation->duration, c.duration) << c.name;
  }
  const skeleton::Animation* jump = data->findAnimation("jump");
  ASSERT_EQ(jump->events.size(), 2u);
  // A key without its own int takes the value from the event's definition; a key that has one
  // overrides it.
  EXPECT_EQ(jump->events[0].intValue, 1);  // the event's default
  EXPECT_EQ(jump->events[1].intValue, 7);  // the key's own value
}

TEST(SkeletonJson, ScaleAppliesToLengthsPositionsAndTranslations) {
  auto data = skeleton_fixtures::hero("hero-object.json", 0.5f);
  // The file's values are 20 for the head's y, 8 for its length and 40 for the width; each is
  // halved on load.
  EXPECT_FLOAT_EQ(data->bones[data->findBone("head")].y, 10);
  EXPECT_FLOAT_EQ(data->bones[data->findBone("head")].length, 4);
  EXPECT_FLOAT_EQ(data->width, 20);
  const skeleton::Timeline& jump = data->findAnimation("jump")->timelines.at(0);
  // The last stored value is the hip's 50 rise, halved.
  EXPECT_FLOAT_EQ(jump.values.back(), 25);
  const skeleton::Timeline* scale = nullptr;
  for (auto& t : data->findAnimation("walk")->timelines) {
    if (t.kind == skeleton::Timeline::Kind::Scale) scale = &t;
  }
  ASSERT_NE(scale, nullptr);
  // Had the load scale been applied here, the 2 would have become 1.
  EXPECT_FLOAT_EQ(scale->values[2], 2);  // scale keys are factors, not lengths
}

// A minimal valid document the malformed cases below vary.
std::string doc(const std::string& body) {
  // Adds just the outer braces, so callers must put the commas between fields themselves.
  return "{" + body + "}";
}
// Two bones, at indices 0 and 1, which makes any larger bone index in a mesh out of range.
const std::string kBones = R"("bones":[{"name":"root"},{"name":"b","parent":"root"}])";
const std::string kSlots = R"("slots":[{"name":"s","bone":"b"}])";

TEST(SkeletonJson, MalformedFilesLogAndYieldAWorkingEmptySkeleton) {
  // The brackets balance, so this is a nesting problem rather than a truncated text.
  std::string deep =
      doc(kBones + R"(,"animations":{"a":)" + std::string(200, '[') + std::string(200, ']') + "}");
  // Good on its own; the table uses it cut in half and with trailing bytes after the closing
  // brace.
  std::string valid = doc(kBones + "," + kSlots);
  // Some entries depend on exact numbers. The trailing-bytes string passes its length, since the
  // NUL would otherwise end it and leave a valid document. 1e39 is beyond the range of float.
  // Triangle index 3 is one past a mesh of three vertices (six uvs). In the weighted meshes each
  // vertex is a bone count, then bone, x, y and weight: one entry names bone 9 of 2, another lists
  // one vertex where the uvs give two.
  const std::string cases[] = {
      "",
      "not json",
      "[]",
      valid.substr(0, valid.size() / 2),
      valid + std::string("\0x", 2),
      deep,
      doc(""),
      doc(R"("bones":[])"),
      doc(R"("bones":{})"),
      doc(R"("bones":[{}])"),
      doc(R"("bones":[{"name":5}])"),
      doc(R"("bones":[{"name":"a"},{"name":"a","parent":"a"}])"),
      doc(R"("bones":[{"name":"a"},{"name":"b","parent":"c"}])"),
      doc(R"("bones":[{"name":"a"},{"name":"b"}])"),
      doc(R"("bones":[{"name":"a","x":"1"}])"),
      doc(R"("bones":[{"name":"a","x":1e39}])"),
      doc(R"("bones":[{"name":"a","transform":"sideways"}])"),
      doc(R"("bones":["a"])"),
      doc(kBones + R"(,"slots":[{"name":"s","bone":"nope"}])"),
      doc(kBones + R"(,"slots":[{"name":"s"}])"),
      doc(kBones + R"(,"slots":[{"name":"s","bone":"b","color":"fffff"}])"),
      doc(kBones + R"(,"slots":[{"name":"s","bone":"b","blend":"glow"}])"),
      doc(kBones + R"(,"slots":{"s":{}})"),
      doc(kBones + "," + kSlots + R"(,"skins":3)"),
      doc(kBones + "," + kSlots + R"(,"skins":{"default":{"nope":{}}})"),
      doc(kBones + "," + kSlots + R"(,"skins":[{"attachments":{}}])"),
      doc(kBones + "," + kSlots + R"(,"skins":{"default":{"s":{"a":{"type":"sprite"}}}})"),
      doc(kBones + "," + kSlots + R"(,"skins":{"default":{"s":{"a":{"width":"wide"}}}})"),
      doc(kBones + "," + kSlots + R"(,"skins":{"default":{"s":{"a":[]}}})"),
      doc(kBones + "," + kSlots +
          R"(,"skins":{"default":{"s":{"m":{"type":"mesh","uvs":[0,0,1],"vertices":[0,0,1],"triangles":[]}}}})"),
      doc(kBones + "," + kSlots +
          R"(,"skins":{"default":{"s":{"m":{"type":"mesh","uvs":[0,0,1,1,0,1],"vertices":[0,0,1,1,0,1],"triangles":[0,1,3]}}}})"),
      doc(kBones + "," + kSlots +
          R"(,"skins":{"default":{"s":{"m":{"type":"mesh","uvs":[0,0,1,1,0,1],"vertices":[0,0,1,1,0,1]}}}})"),
      doc(kBones + "," + kSlots +
          R"(,"skins":{"default":{"s":{"m":{"type":"mesh","uvs":[0,0,1,1],"vertices":[1,9,0,0,1,1,0,0,0,1],"triangles":[]}}}})"),
      doc(kBones + "," + kSlots +
          R"(,"skins":{"default":{"s":{"m":{"type":"mesh","uvs":[0,0,1,1],"vertices":[1,0,0,0,1],"triangles":[]}}}})"),
      // Bone counts and bone indices no int holds.
      doc(kBones + "," + kSlots +
          R"(,"skins":{"default":{"s":{"m":{"type":"mesh","uvs":[0,0,1,1],"vertices":[44444444444444,0,0,0,1,1,0,0,0,1],"triangles":[]}}}})"),
      doc(kBones + "," + kSlots +
          R"(,"skins":{"default":{"s":{"m":{"type":"mesh","uvs":[0,0,1,1],"vertices":[1,-44444444444444,0,0,1,1,0,0,0,1],"triangles":[]}}}})"),
      doc(kBones + R"(,"animations":[])"),
      doc(kBones + R"(,"animations":{"a":{"bones":{"nope":{}}}})"),
      doc(kBones + R"(,"animations":{"a":{"bones":{"b":{"wobble":[]}}}})"),
      doc(kBones + R"(,"animations":{"a":{"bones":{"b":{"rotate":{}}}}})"),
      doc(kBones + R"(,"animations":{"a":{"bones":{"b":{"rotate":[{"time":1},{"time":0.5}]}}}})"),
      doc(kBones + R"(,"animations":{"a":{"bones":{"b":{"rotate":[{"time":-1}]}}}})"),
      doc(kBones + R"(,"animations":{"a":{"bones":{"b":{"rotate":[{"angle":true}]}}}})"),
      doc(kBones + R"(,"animations":{"a":{"bones":{"b":{"rotate":[{"curve":"wiggly"}]}}}})"),
      doc(kBones + R"(,"animations":{"a":{"bones":{"b":{"rotate":[{"curve":[0,0,1]}]}}}})"),
      doc(kBones + R"(,"animations":{"a":{"bones":{"b":{"rotate":[{"curve":{}}]}}}})"),
      doc(kBones + "," + kSlots + R"(,"animations":{"a":{"slots":{"s":{"color":[{"time":0}]}}}})"),
      doc(kBones + "," + kSlots +
          R"(,"animations":{"a":{"slots":{"s":{"attachment":[{"name":3}]}}}})"),
      doc(kBones + "," + kSlots + R"(,"animations":{"a":{"slots":{"nope":{}}}})"),
      doc(kBones + R"(,"animations":{"a":{"events":[{"time":0,"name":"ghost"}]}})"),
      doc(kBones + R"(,"events":{"e":{"int":1.5}})"),
      doc(kBones + R"(,"events":[])"),
  };
  for (const std::string& json : cases) {
    // A fresh capture per document, so one bad file must account for exactly one error, with no
    // follow-up messages.
    testing_support::LogCapture log;
    auto data = skeleton::readSkeletonJson(json, nullptr, 1, "bad.json");
    ASSERT_NE(data, nullptr);
    // Many cases break only after the bones have been read well, so this also checks that a late
    // failure discards what was already loaded.
    EXPECT_TRUE(data->empty()) << json;
    EXPECT_TRUE(data->animations.empty()) << json;
    EXPECT_EQ(log.errorCount(), 1u) << json;
    EXPECT_TRUE(log.contains("bad.json")) << json;

    // The empty skeleton still works: it poses, animates and bounds nothing.
    skeleton::Skeleton pose(data);
    skeleton::AnimationState state(data);
    EXPECT_EQ(state.setAnimation(1, "idle", true), nullptr);
    EXPECT_EQ(state.addAnimation(1, "idle", true, 0), nullptr);
    // Runs with no track set, since both calls above returned null.
    state.update(0.5f);
    state.apply(pose);
    pose.updateWorldTransform();
    EXPECT_EQ(pose.getBounds(), engine::Rect::ZERO);
    EXPECT_FALSE(pose.setSkin("cat"));
  }
}

TEST(SkeletonJson, AttachmentWithoutAtlasRegionIsAnError) {
  testing_support::LogCapture log;
  auto atlas = std::make_shared<skeleton::Atlas>();
  // The atlas itself is valid and holds one region, other, so the failure below must come from
  // looking up a.
  ASSERT_TRUE(atlas->parse("p.png\nsize: 8,8\nother\n  xy: 0,0\n  size: 4,4\n", "p.atlas"));
  // The attachment has no fields, so its key a serves as the region name that is looked up.
  std::string json = doc(kBones + "," + kSlots + R"(,"skins":{"default":{"s":{"a":{}}}})");
  auto data = skeleton::readSkeletonJson(json, atlas, 1, "missing-region.json");
  EXPECT_TRUE(data->empty());
  EXPECT_TRUE(log.contains("no atlas region 'a'"));
}

TEST(SkeletonJson, MissingFilesAndBadScaleYieldEmptySkeletons) {
  testing_support::LogCapture log;
  // The result is dereferenced at once: a missing file yields an empty skeleton, not a null
  // pointer.
  EXPECT_TRUE(skeleton::loadSkeletonFiles(skeleton_fixtures::path("nope.json"),
                                          skeleton_fixtures::path("hero.atlas"), 1)
                  ->empty());
  EXPECT_TRUE(skeleton::loadSkeletonFiles(skeleton_fixtures::path("hero-object.json"),
                                          skeleton_fixtures::path("nope.atlas"), 1)
                  ->empty());
  // Scale 0 is refused even though the files are good, because it would flatten every length to
  // nothing.
  EXPECT_TRUE(skeleton_fixtures::hero("hero-object.json", 0)->empty());
  EXPECT_TRUE(log.contains("nope.json"));
  EXPECT_TRUE(log.contains("nope.atlas"));
  EXPECT_TRUE(log.contains("scale"));
}

TEST(SkeletonJson, UnsupportedButValidFeaturesAreSkippedNotFatal) {
  testing_support::LogCapture log;
  // Mixes an ik list, a boundingbox attachment, and deform and drawOrder entries into an otherwise
  // good document.
  std::string json =
      doc(kBones + "," + kSlots +
          R"(,"ik":[{"name":"k"}],"skins":{"default":{"s":{"box":{"type":"boundingbox"}}}},)"
          R"("animations":{"a":{"deform":{},"drawOrder":[]}})");
  auto data = skeleton::readSkeletonJson(json, nullptr, 1, "extras.json");
  EXPECT_FALSE(data->empty());
  // Skipped features are still reported, as the checks below show, but not as errors, so the count
  // stays at zero.
  EXPECT_EQ(log.errorCount(), 0u);
  EXPECT_TRUE(log.contains("boundingbox attachments"));
  EXPECT_TRUE(log.contains("deform timelines"));
  EXPECT_TRUE(log.contains("ik constraints"));
}

}  // namespace
