#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/layout/LayoutDocument.h"

namespace {

std::string readAsset(const std::string& name) {
  std::ifstream in(std::string(TOYPHONE_ASSETS_DIR) + "/resources/generic/" + name,
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class HomeLayoutFileTest : public ::testing::TestWithParam<const char*> {};

// Every file holds the home screen as its root, a sprite bound as "bg" with, directly under it,
// the tagged nodes the screen fills in, and a backdrop drawn behind it.
TEST_P(HomeLayoutFileTest, HoldsTheHomeScreenAndItsTaggedNodes) {
  const std::string text = readAsset(GetParam());
  ASSERT_FALSE(text.empty());
  engine::LayoutNodeDescription root;
  std::string error;
  ASSERT_TRUE(engine::parseLayoutDocument(text.data(), text.size(), root, error)) << error;
  EXPECT_EQ(root.className, "PhoneGameScene");
  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(root.children[1].name, "backdrop");
  EXPECT_LT(root.children[1].zOrder.value_or(0), 0);
  const engine::LayoutNodeDescription& bg = root.children[0];
  EXPECT_EQ(bg.className, "Sprite");
  EXPECT_EQ(bg.memberName, "bg");
  std::multiset<int> tags;
  for (const auto& child : bg.children) {
    ASSERT_TRUE(child.tag.has_value());
    tags.insert(*child.tag);
  }
  const std::multiset<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 101, 102, 200, 1000};
  EXPECT_EQ(tags, expected);
}

INSTANTIATE_TEST_SUITE_P(AllLayoutClasses, HomeLayoutFileTest,
                         ::testing::Values("phone-game-iphone-4.ccbi", "phone-game-iphone.ccbi",
                                           "phone-game-ipad.ccbi"));

}  // namespace
