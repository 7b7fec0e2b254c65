// The skeleton and atlas readers on files that name the last of their bones, slots, events or
// atlas regions as often as they can: looked up by a scan, each reference would cost a pass over
// up to a thousand names. The work is bounded by a count of steps, not by a clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "skeleton/Atlas.h"
#include "skeleton/SkeletonJson.h"
#include "support/WorkSteps.h"

namespace {

constexpr size_t kFileCap = 16 << 20;  // the largest skeleton file the reader takes
constexpr int kNames = 1024;           // bones, slots and events: the most a file may have

// Bones, slots and events, then `member` (left open) holding `entry` as often as the cap allows.
std::string skeletonFile(const std::string& member, const std::string& entry, size_t& entries) {
  std::string bones, slots, events;
  for (int i = 0; i < kNames; ++i) {
    std::string n = std::to_string(i);
    bones += (i ? "," : "") + std::string("{\"name\":\"b") + n + "\"" +
             (i ? ",\"parent\":\"b0\"}" : "}");
    slots += (i ? "," : "") + std::string("{\"name\":\"s") + n + "\",\"bone\":\"b" + n + "\"}";
    events += (i ? "," : "") + std::string("\"e") + n + "\":{}";
  }
  std::string json =
      "{\"bones\":[" + bones + "],\"slots\":[" + slots + "],\"events\":{" + events + "}," + member;
  std::string end = member.back() == '[' ? "]" : "";
  for (char c : member)
    if (c == '{') end += '}';
  end += '}';
  entries = 0;
  while (json.size() + entry.size() + end.size() + 8 < kFileCap) {
    json += (entries ? "," : "") + entry;
    ++entries;
  }
  return json + end;
}

TEST(SkeletonReaderWork, EveryReferenceToANameIsOneLookUp) {
  struct Case {
    const char* what;
    std::string member, entry;
    std::function<size_t(const skeleton::SkeletonData&)> read;  // what the entries gave
  };
  const Case cases[] = {
      {"event keys", "\"animations\":{\"a\":{\"events\":[", "{\"name\":\"e1023\"}",
       [](const skeleton::SkeletonData& d) { return d.animations[0].events.size(); }},
      {"bone timeline targets", "\"animations\":{\"a\":{\"bones\":{", "\"b1023\":{}",
       [](const skeleton::SkeletonData& d) { return d.animations[0].timelines.size(); }},
      {"skin slots", "\"skins\":{\"default\":{", "\"s1023\":{}",
       [](const skeleton::SkeletonData& d) { return d.skins[0].slots[kNames - 1].size(); }},
  };
  for (const Case& c : cases) {
    size_t entries = 0;
    const std::string json = skeletonFile(c.member, c.entry, entries);
    std::shared_ptr<skeleton::SkeletonData> data;
    size_t steps = testing_support::stepsOf(
        [&] { data = skeleton::readSkeletonJson(json, nullptr, 1, "worst.json"); });
    ASSERT_FALSE(data->empty()) << c.what;
    EXPECT_EQ(c.read(*data), c.what == std::string("event keys") ? entries : 0u) << c.what;
    EXPECT_GT(entries, 500000u) << c.what;
    EXPECT_LE(steps, 4 * (entries + 4 * kNames)) << c.what;
  }
}

// An atlas at its region cap and a skin with as many attachments as a file may hold, each
// naming the last region.
TEST(SkeletonReaderWork, AttachmentsFindTheirRegionInOneLookUp) {
  constexpr size_t kRegions = 20000, kAttachments = 16384;
  std::string atlasText = "page.png\nsize: 64, 64\n";
  for (size_t i = 0; i < kRegions; ++i)
    atlasText += "r" + std::to_string(i) + "\n  xy: 0, 0\n  size: 1, 1\n";
  auto atlas = std::make_shared<skeleton::Atlas>();
  size_t steps =
      testing_support::stepsOf([&] { ASSERT_TRUE(atlas->parse(atlasText, "worst.atlas")); });
  EXPECT_LE(steps, 4 * kRegions);

  std::string json = "{\"bones\":[{\"name\":\"root\"}],";
  json += "\"slots\":[{\"name\":\"s\",\"bone\":\"root\"}],\"skins\":{\"default\":{\"s\":{";
  for (size_t i = 0; i < kAttachments; ++i)
    json += (i ? ",\"a" : "\"a") + std::to_string(i) + "\":{\"path\":\"r19999\"}";
  json += "}}}}";
  std::shared_ptr<skeleton::SkeletonData> data;
  steps = testing_support::stepsOf(
      [&] { data = skeleton::readSkeletonJson(json, atlas, 1, "worst.json"); });
  ASSERT_FALSE(data->empty());
  const skeleton::Attachment* last = data->skins[0].find(0, "a16383");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->region, &atlas->regions().back());
  EXPECT_LE(steps, 4 * kAttachments + 16);
}

}  // namespace
