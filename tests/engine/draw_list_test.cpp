#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/InternedString.h"
#include "engine/renderer/DrawList.h"

namespace {

using engine::DrawList;
using engine::InternedString;
using engine::TexturedVertex;
using engine::TrianglesCommand;

TEST(InternedStringTest, EqualTextsShareOneEntryFromAnyThread) {
  const std::string path = "/assets/Call_Page/Button_umbrella_norm.png";
  InternedString here(path);
  InternedString there;
  std::thread([&] { there = InternedString(path.c_str()); }).join();
  EXPECT_EQ(here, there);
  EXPECT_EQ(here.id(), there.id());
  EXPECT_EQ(here.str(), path);
  EXPECT_NE(here, InternedString(path + "x"));
  EXPECT_TRUE(InternedString().empty());
  EXPECT_EQ(InternedString(""), InternedString());
  EXPECT_EQ(InternedString(nullptr), InternedString());
}

TEST(DrawListTest, TrianglesAndTextsReadBackFromTheArenasInDrawOrder) {
  DrawList list;
  list.beginTriangles("a.png");
  list.addVertex(TexturedVertex{{1, 2}, {0, 0}});
  list.addVertex(TexturedVertex{{3, 4}, {1, 0}});
  list.addVertex(TexturedVertex{{5, 6}, {1, 1}});
  list.addIndex(0);
  list.addIndex(2);
  list.addIndex(1);
  EXPECT_EQ(list.openVertexCount(), 3u);
  engine::TextCommand text;
  text.fontFile = "Arial";
  list.addText(text, "12:30");
  EXPECT_EQ(list.openVertexCount(), 0u);
  // Vertices after another command belong to no command.
  list.addVertex(TexturedVertex{{9, 9}, {0, 0}});
  list.addTriangles({}, {{{7, 8}, {0, 0}}}, {});

  ASSERT_EQ(list.size(), 3u);
  const auto& first = std::get<TrianglesCommand>(list.commands()[0]);
  EXPECT_EQ(first.texture.str(), "a.png");
  ASSERT_EQ(list.vertices(first).size(), 3u);
  EXPECT_EQ(list.vertices(first)[2].position, engine::Vec2(5, 6));
  ASSERT_EQ(list.indices(first).size(), 3u);
  EXPECT_EQ(list.indices(first)[1], 2);
  EXPECT_EQ(list.text(std::get<engine::TextCommand>(list.commands()[1])), "12:30");
  const auto& last = std::get<TrianglesCommand>(list.commands()[2]);
  EXPECT_TRUE(last.texture.empty());
  ASSERT_EQ(list.vertices(last).size(), 1u);
  EXPECT_EQ(list.vertices(last)[0].position, engine::Vec2(7, 8));
  EXPECT_TRUE(list.indices(last).empty());

  list.clear();
  EXPECT_TRUE(list.empty());
  list.addVertex(TexturedVertex{});  // nothing open after a clear
  list.addText(text, "x");
  EXPECT_EQ(list.text(std::get<engine::TextCommand>(list.commands()[0])), "x");
}

TEST(DrawListTest, ACommandFromAnotherListReadsAsEmpty) {
  DrawList big, small;
  big.addTriangles("a.png", std::vector<TexturedVertex>(10), {0, 1, 2});
  engine::TextCommand text;
  big.addText(text, "a long text");
  const auto& triangles = std::get<TrianglesCommand>(big.commands()[0]);
  EXPECT_TRUE(small.vertices(triangles).empty());
  EXPECT_TRUE(small.indices(triangles).empty());
  EXPECT_TRUE(small.text(std::get<engine::TextCommand>(big.commands()[1])).empty());
}

}  // namespace

namespace {

// A copied or moved list goes on filling its own open command, never the source's.
TEST(DrawListTest, CopiesAndMovesKeepTheirOwnOpenCommand) {
  DrawList source;
  source.beginTriangles("a.png");
  source.addVertex(TexturedVertex{{1, 1}, {0, 0}});
  DrawList copy = source;
  copy.addVertex(TexturedVertex{{2, 2}, {0, 0}});
  EXPECT_EQ(source.openVertexCount(), 1u);
  EXPECT_EQ(copy.openVertexCount(), 2u);
  DrawList moved = std::move(copy);
  moved.addVertex(TexturedVertex{{3, 3}, {0, 0}});
  const auto& triangles = std::get<TrianglesCommand>(moved.commands()[0]);
  ASSERT_EQ(moved.vertices(triangles).size(), 3u);
  EXPECT_EQ(moved.vertices(triangles)[2].position, engine::Vec2(3, 3));
  source = moved;
  source.addIndex(2);
  EXPECT_EQ(std::get<TrianglesCommand>(source.commands()[0]).indexCount, 1u);
  EXPECT_EQ(std::get<TrianglesCommand>(moved.commands()[0]).indexCount, 0u);
}

}  // namespace
