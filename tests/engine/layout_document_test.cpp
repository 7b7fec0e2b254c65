#include <gtest/gtest.h>

#include "engine/layout/LayoutDocument.h"

namespace {

bool parse(const std::string& json, engine::LayoutNodeDescription& root, std::string& error) {
  return engine::parseLayoutDocument(json.data(), json.size(), root, error);
}

std::string document(const std::string& root) {
  return R"({"format": "toyphone-layout", "version": 1, "root": )" + root + "}";
}

TEST(LayoutDocument, ReadsEveryStandardProperty) {
  const std::string json = document(R"({
    "class": "Layer", "name": "top", "tag": 3, "zOrder": -2, "position": [1.5, 2],
    "anchorPoint": [0, 1], "contentSize": [640, 960], "scale": 2, "rotation": 90,
    "visible": false, "opacity": 128, "color": [1, 2, 3], "ignoreAnchorPointForPosition": true,
    "memberName": "bg", "menuSelector": "onMenu", "controlSelector": "onControl",
    "properties": {"file": "a.png", "fontSize": 12, "flippedX": true, "color4": [1, 2, 3, 4]},
    "customProperties": {"speed": 3, "label": "x", "on": true},
    "children": [{"class": "Sprite", "scale": [1, -1]}]})");
  engine::LayoutNodeDescription root;
  std::string error;
  ASSERT_TRUE(parse(json, root, error)) << error;
  EXPECT_EQ(root.className, "Layer");
  EXPECT_EQ(root.name, "top");
  EXPECT_EQ(root.tag, 3);
  EXPECT_EQ(root.zOrder, -2);
  EXPECT_EQ(root.position, engine::Vec2(1.5f, 2));
  EXPECT_EQ(root.anchorPoint, engine::Vec2(0, 1));
  EXPECT_EQ(root.contentSize, engine::Size(640, 960));
  EXPECT_EQ(root.scale, engine::Vec2(2, 2));
  EXPECT_EQ(root.rotation, 90.0f);
  EXPECT_EQ(root.visible, false);
  EXPECT_EQ(root.opacity, 128);
  EXPECT_EQ(root.color, engine::Color3B(1, 2, 3));
  EXPECT_EQ(root.ignoreAnchorPointForPosition, true);
  EXPECT_EQ(root.memberName, "bg");
  EXPECT_EQ(root.menuSelector, "onMenu");
  EXPECT_EQ(root.controlSelector, "onControl");
  EXPECT_EQ(root.properties.at("file").string, "a.png");
  EXPECT_EQ(root.properties.at("color4").numbers.size(), 4u);
  ASSERT_EQ(root.customProperties.size(), 3u);
  EXPECT_EQ(root.customProperties[0].first, "speed");  // file order
  EXPECT_EQ(root.customProperties[2].second.type, engine::LayoutValue::Type::Boolean);
  ASSERT_EQ(root.children.size(), 1u);
  EXPECT_EQ(root.children[0].scale, engine::Vec2(1, -1));
  EXPECT_FALSE(root.children[0].tag.has_value());  // unset stays unset
}

TEST(LayoutDocument, RefusesBadDocumentsNamingThePlace) {
  std::string deep = R"({"class": "Node"})";
  for (int i = 0; i < 70; ++i)
    deep = R"({"class": "Node", "children": [)" + deep + "]}";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "empty file"},
      {"{\"format\": ", "not JSON"},
      {document(R"({"class": "Node"})") + std::string("\0x", 2), "not JSON"},
      {"[1, 2]", "document: expected an object"},
      {R"({"format": "other", "version": 1, "root": {}})", "document.format"},
      {R"({"format": "toyphone-layout", "version": 2, "root": {}})",
       "document.version: unsupported version 2"},
      {R"({"format": "toyphone-layout", "version": "1", "root": {}})",
       "document.version: expected an integer"},
      {R"({"format": "toyphone-layout", "version": 1})", "document.root: missing"},
      {document(R"({"class": "Node", "extra": 1})"), "root.extra: unknown key"},
      {document(R"({"tag": 1})"), "root: missing \"class\""},
      {document(R"({"class": 5})"), "root.class: expected a string"},
      {document(R"({"class": "Node", "position": [1]})"), "root.position: expected [x, y]"},
      {document(R"({"class": "Node", "position": "1,2"})"), "root.position: expected [x, y]"},
      {document(R"({"class": "Node", "tag": 1.5})"), "root.tag: expected an integer"},
      {document(R"({"class": "Node", "opacity": 300})"), "root.opacity: expected an integer"},
      {document(R"({"class": "Node", "scale": 1e300})"), "root.scale"},
      {document(R"({"class": "Node", "contentSize": [-1, 2]})"), "root.contentSize"},
      {document(R"({"class": "Node", "color": [0, 0, 256]})"), "root.color"},
      {document(R"({"class": "Node", "visible": 1})"), "root.visible: expected true or false"},
      {document(R"({"class": "Node", "children": {}})"), "root.children: expected an array"},
      {document(R"({"class": "Node", "children": [{"class": "Node"}, 7]})"),
       "root.children[1]: expected an object"},
      {document(R"({"class": "Node", "children": [
          {"class": "Node", "position": [1, 2], "positionPercent": [0.5, 0.5]}]})"),
       "root.children[0]: position and positionPercent exclude each other"},
      {document(R"({"class": "Node", "positionPercent": [0.5, 0.5]})"),
       "root.positionPercent: not allowed on the root"},
      {document(R"({"class": "Node", "customProperties": {"a": [1]}})"), "root.customProperties.a"},
      {document(R"({"class": "Node", "properties": {"a": {}}})"), "root.properties.a"},
      {document(deep), "nested deeper than the reader allows"},
  };
  for (const auto& [json, why] : cases) {
    engine::LayoutNodeDescription root;
    std::string error;
    EXPECT_FALSE(parse(json, root, error)) << json;
    EXPECT_NE(error.find(why), std::string::npos) << "error: " << error << "\nwanted: " << why;
  }
}

}  // namespace
