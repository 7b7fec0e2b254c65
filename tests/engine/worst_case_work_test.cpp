// Readers of outside input on the inputs that make a per-element scan quadratic, at the largest
// size they accept. The work is bounded by a count of steps (look-ups, names compared, entries
// moved), not by a clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/NameIndex.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/platform/SettingsFile.h"
#include "engine/resources/PlistReader.h"
#include "engine/resources/PlistValue.h"
#include "support/EngineTest.h"
#include "support/WorkSteps.h"

namespace {

using testing_support::stepsOf;

std::string numbered(const char* prefix, size_t i) {
  return prefix + std::to_string(i);
}

TEST(NameIndexWork, EachLookUpComparesAFewNamesWhetherNamesRepeatOrNot) {
  constexpr size_t n = 1 << 20;
  for (bool repeated : {false, true}) {
    engine::NameIndex index;
    size_t added = 0;
    size_t steps = stepsOf([&] {
      for (size_t i = 0; i < n; ++i)
        added += index.add(repeated ? "same" : numbered("name", i), i);
    });
    EXPECT_EQ(added, repeated ? 1 : n);
    EXPECT_LE(steps, 4 * n) << repeated;
    EXPECT_EQ(index.find(repeated ? "same" : "name77"), repeated ? 0u : 77u);
    EXPECT_EQ(index.find("absent"), engine::NameIndex::npos);
  }
}

// 16 MB of settings: every key new (each would be looked up among all before it) or every key
// the same; the first of each name is kept.
TEST(SettingsReaderWork, KeysAtSixteenMegabytesCostStepsInProportion) {
  constexpr size_t kBytes = 16 << 20;
  for (bool repeated : {false, true}) {
    std::string text = "{";
    size_t keys = 0;
    while (text.size() < kBytes) {
      text += (keys == 0 ? "\"" : ",\"") + (repeated ? std::string("k") : numbered("k", keys)) +
              "\":" + std::to_string(keys);
      ++keys;
    }
    text += "}";
    rapidjson::Document document;
    std::string error;
    size_t steps = stepsOf([&] {
      ASSERT_TRUE(engine::parseSettingsDocument(text.data(), text.size(), document, error));
    });
    EXPECT_GE(steps, keys) << repeated;  // every key is looked up
    EXPECT_LE(steps, 4 * keys) << repeated;
    EXPECT_EQ(document.MemberCount(), repeated ? 1 : keys);
    EXPECT_EQ(document[repeated ? "k" : "k12345"].GetInt(), repeated ? 0 : 12345);
  }
}

// A property list at its size cap, keys all different or all the same: a repeated key keeps its
// first place and takes the last value.
TEST(PlistReaderWork, DictionaryKeysAtTheCapCostStepsInProportion) {
  for (bool repeated : {false, true}) {
    std::string text = "<plist><dict>";
    size_t keys = 0;
    const std::string end = "</dict></plist>";
    while (text.size() + end.size() + 40 < engine::kMaxPlistBytes) {
      text += "<key>" + (repeated ? std::string("k") : numbered("k", keys)) + "</key><integer>" +
              std::to_string(keys) + "</integer>";
      ++keys;
    }
    text += end;
    engine::PlistValue root;
    std::string error;
    size_t steps = stepsOf(
        [&] { ASSERT_TRUE(engine::parsePlist(text.data(), text.size(), root, error)) << error; });
    EXPECT_GE(steps, keys) << repeated;
    EXPECT_LE(steps, 4 * keys) << repeated;
    ASSERT_EQ(root.entries().size(), repeated ? 1 : keys);
    double last = 0;
    ASSERT_TRUE(root.entries().back().second.getNumber(last));
    EXPECT_EQ(last, static_cast<double>(keys - 1));
  }
}

class LayoutReaderWork : public testing_support::EngineTest {};

// A layout at its size cap whose children come in falling z order: attached as read, each would
// be inserted before all the others.
TEST_F(LayoutReaderWork, ChildrenInFallingZOrderAreAttachedWithoutShifting) {
  std::string json =
      R"({"format":"toyphone-layout","version":1,"root":{"class":"Node","children":[)";
  const std::string end = "]}}";
  size_t children = 0;
  while (json.size() + end.size() + 60 < engine::kMaxLayoutBytes) {
    json += std::string(children ? "," : "") + R"({"class":"Node","zOrder":)" +
            std::to_string(-static_cast<int>(children / 2)) + R"(,"tag":)" +
            std::to_string(children) + "}";
    ++children;
  }
  json += end;
  engine::RefPtr<engine::NodeLoaderLibrary> library =
      engine::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
  auto* reader = new engine::LayoutReader(library.get());
  engine::Node* root = nullptr;
  size_t steps = stepsOf(
      [&] { root = reader->readNodeGraphFromData(json.data(), json.size(), "worst.ccbi"); });
  reader->release();
  ASSERT_NE(root, nullptr);
  const auto& attached = root->getChildren();
  ASSERT_EQ(attached.size(), children);
  // Lowest z first; of two with equal z, the one read first.
  EXPECT_EQ(attached.front()->getTag(), static_cast<int>(children - 1 - (children % 2 == 0)));
  EXPECT_EQ(attached[attached.size() - 2]->getTag(), 0);
  EXPECT_EQ(attached.back()->getTag(), 1);
  EXPECT_LE(steps, children);
}

}  // namespace
