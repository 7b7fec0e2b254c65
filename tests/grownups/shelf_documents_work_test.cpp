// The shelf's readers on "shelf.json" files of the largest size the downloader takes (16 MB),
// shaped so that a per-element scan would be quadratic. The work is bounded by a count of steps
// (entries compared or moved, look-ups), not by a clock.
#include <gtest/gtest.h>

#include <string>

#include "grownups/ShelfDocuments.h"
#include "support/WorkSteps.h"

namespace {

constexpr size_t kBodyCap = 16 << 20;
const std::string kOwnId = "com.kelmora.phone";

rapidjson::Document parsed(const std::string& json) {
  rapidjson::Document document;
  EXPECT_EQ(readShelfJson(json.data(), json.size(), kOwnId, "android", document),
            ShelfReadResult::OK);
  return document;
}

// Every entry this app's own id but for every 1000th: each removal one at a time would shift
// all that follow it.
TEST(ShelfDocumentsWork, DroppingTheOwnIdFromAFullAppsOrderIsOnePass) {
  std::string json = "{\"promotedApp\":\"com.kelmora.zoo\",\"appsOrder\":[";
  size_t entries = 0, others = 0;
  while (json.size() + 40 < kBodyCap) {
    const bool other = entries % 1000 == 999;
    json += (entries ? ",\"" : "\"") + (other ? "app" + std::to_string(others++) : kOwnId) + "\"";
    ++entries;
  }
  json += "]}";
  rapidjson::Document document = parsed(json);
  size_t steps = testing_support::stepsOf([&] { dropFromAppsOrder(document, kOwnId); });
  EXPECT_GE(steps, entries);  // every entry compared
  EXPECT_LE(steps, entries + others);
  const rapidjson::Value& apps = document["appsOrder"];
  ASSERT_EQ(apps.Size(), others);
  for (size_t i = 0; i < others; i += 97)
    EXPECT_STREQ(apps[static_cast<rapidjson::SizeType>(i)].GetString(),
                 ("app" + std::to_string(i)).c_str());
}

// An empty or all-own "appsOrder" leaves an empty array (nothing to cut off an empty one).
TEST(ShelfDocumentsWork, EmptyAndAllOwnAppsOrdersEndEmpty) {
  for (const char* order : {"[]", "[\"com.kelmora.phone\"]"}) {
    rapidjson::Document document =
        parsed(std::string("{\"promotedApp\":\"com.kelmora.zoo\",\"appsOrder\":") + order + "}");
    dropFromAppsOrder(document, kOwnId);
    EXPECT_EQ(document["appsOrder"].Size(), 0u) << order;
  }
}

// Half the body a "files" object, half an "appsOrder" of apps whose icons it lists: each queued
// file's digest would otherwise be a scan of "files".
TEST(ShelfDocumentsWork, EveryQueuedFileFindsItsDigestInOneLookUp) {
  std::string order, files;
  size_t apps = 0;
  while (order.size() + files.size() + 200 < kBodyCap) {
    const std::string app = "a" + std::to_string(apps);
    order += (apps ? ",\"" : "\"") + app + "\"";
    files +=
        (apps ? ",\"" : "\"") + app + "-icon-en-medium.png\":\"d" + std::to_string(apps) + "\"";
    ++apps;
  }
  rapidjson::Document document =
      parsed("{\"promotedApp\":\"a0\",\"appsOrder\":[" + order + "],\"files\":{" + files + "}}");
  ShelfQueue queue;
  ShelfDigests digests;
  size_t found = 0;
  size_t steps = testing_support::stepsOf([&] {
    queue = buildShelfQueue(document, kOwnId, "en-medium.png");
    digests = ShelfDigests(document);
    for (const std::string& file : queue.files)
      found += !digests.of(file).empty();
  });
  ASSERT_EQ(queue.files.size(), apps + 1);
  EXPECT_EQ(found, apps);  // all but the badge, which "files" does not list
  EXPECT_EQ(digests.of("a123-icon-en-medium.png"), "d123");
  EXPECT_LE(steps, 8 * apps);
}

}  // namespace
