#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

std::vector<std::string> g_trace;

// A screen read from a layout file: it implements every hook and records the calls.
class RecordingLayer : public engine::Layer,
                       public engine::SelectorResolver,
                       public engine::NodeLoaderListener,
                       public engine::MemberVariableAssigner {
 public:
  static RecordingLayer* create() { return engine::createAutoreleased<RecordingLayer>(); }
  engine::MenuSelector onResolveMenuItemSelector(engine::Ref*, const std::string&) override {
    return nullptr;
  }
  engine::ControlSelector onResolveControlSelector(engine::Ref* target,
                                                   const std::string& name) override {
    g_trace.push_back("resolve " + name + (target == this ? " on root" : " elsewhere"));
    return [](engine::Ref*, engine::ui::Widget::TouchEventType) { g_trace.push_back("pressed"); };
  }
  bool onAssignMemberVariable(engine::Ref* target, const std::string& name,
                              engine::Node* node) override {
    g_trace.push_back("member " + name + " -> " + node->getName() +
                      (target == this ? " on root" : " elsewhere") +
                      (node->getParent() ? " attached" : " detached"));
    bg = node;
    return true;
  }
  bool onAssignCustomProperty(engine::Ref*, const std::string& name,
                              const engine::LayoutValue& value) override {
    g_trace.push_back("custom " + name + "=" + std::to_string(int(value.number)));
    return true;
  }
  void onNodeLoaded(engine::Node* node, engine::NodeLoader*) override {
    g_trace.push_back("loaded root, bg child tagged 1000: " +
                      std::string(bg && bg->getChildByTag(1000) ? "yes" : "no"));
  }
  engine::Node* bg = nullptr;
};

class RecordingNode : public engine::Node, public engine::NodeLoaderListener {
 public:
  static RecordingNode* create() { return engine::createAutoreleased<RecordingNode>(); }
  void onNodeLoaded(engine::Node* node, engine::NodeLoader*) override {
    g_trace.push_back("loaded " + node->getName());
  }
};

class RecordingLayerLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode(engine::Node*, engine::LayoutReader*) override {
    g_trace.push_back("create root");
    return RecordingLayer::create();
  }
};

class RecordingNodeLoader : public engine::NodeNodeLoader {
 public:
  engine::Node* createNode(engine::Node*, engine::LayoutReader*) override {
    return RecordingNode::create();
  }
};

class LayoutReaderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_trace.clear();
    library = engine::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    library->registerNodeLoader("RecordingLayer",
                                engine::createAutoreleased<RecordingLayerLoader>());
    library->registerNodeLoader("RecordingNode", engine::createAutoreleased<RecordingNodeLoader>());
  }

  engine::Node* read(const std::string& json) {
    auto* reader = new engine::LayoutReader(library.get());
    engine::Node* root = reader->readNodeGraphFromData(json.data(), json.size(), "test.ccbi");
    reader->release();
    return root;
  }

  engine::RefPtr<engine::NodeLoaderLibrary> library;
};

TEST_F(LayoutReaderTest, BuildsTheTreeAndCallsTheHooksInOrder) {
  engine::Scene* scene = runEmptyScene();
  auto* reader = new engine::LayoutReader(library.get());
  engine::Node* root =
      reader->readNodeGraphFromFile(std::string(TOYPHONE_FIXTURES_DIR) + "/layout/hooks.ccbi");
  reader->release();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(g_trace, (std::vector<std::string>{
                         "create root",
                         "custom speed=2",
                         "member bg -> bg on root detached",
                         "loaded leaf",
                         "resolve onPress on root",
                         "loaded root, bg child tagged 1000: yes",
                     }));
  auto* layer = dynamic_cast<RecordingLayer*>(root);
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->bg, root->getChildByTag(5));
  EXPECT_EQ(layer->bg->getPosition(), engine::Vec2(320, 480));
  EXPECT_EQ(layer->bg->getChildByTag(1000)->getLocalZOrder(), -1);
  auto* button = layer->bg->getChildByName<engine::ui::Button*>("button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getContentSize(), engine::Size(40, 20));
  EXPECT_EQ(root->getChildByName("dim")->getOpacity(), 150);

  // The resolved selector is the button's listener.
  scene->addChild(root);
  g_trace.clear();
  tap(button->convertToWorldSpace(engine::Vec2(20, 10)));
  EXPECT_EQ(g_trace, (std::vector<std::string>{"pressed", "pressed"}));  // began, ended
}

TEST_F(LayoutReaderTest, PositionPercentIsAShareOfTheParentsContentSize) {
  const std::string json = R"({"format": "toyphone-layout", "version": 1, "root":
      {"class": "Node", "contentSize": [200, 400],
       "children": [{"class": "Node", "name": "a", "positionPercent": [0.5, 0.25]},
                    {"class": "Node", "name": "b", "position": [7, 9]}]}})";
  engine::Node* root = read(json);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getChildByName("a")->getPosition(), engine::Vec2(100, 100));
  EXPECT_EQ(root->getChildByName("b")->getPosition(), engine::Vec2(7, 9));
}

TEST_F(LayoutReaderTest, BadFilesGiveNullAndOneLoggedError) {
  auto doc = [](const std::string& root) {
    return R"({"format": "toyphone-layout", "version": 1, "root": )" + root + "}";
  };
  std::string deep = R"({"class": "Node"})";
  for (int i = 0; i < 80; ++i)
    deep = R"({"class": "Node", "children": [)" + deep + "]}";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not json at all", "not JSON"},
      {R"({"format": "toyphone-layout", "version": 9, "root": {"class": "Node"}})",
       "unsupported version 9"},
      {doc(R"({"class": "Node", "tag": "five"})"), "root.tag: expected an integer"},
      {doc(R"({"class": "Sprite", "properties": {"file": 3}})"),
       "root.properties.file: expected a string"},
      {doc(R"({"class": "Node", "children": [{"class": "Spaceship"}]})"),
       "root.children[0].class: unknown class \"Spaceship\""},
      {doc(deep), "nested deeper than the reader allows"},
  };
  for (const auto& [json, why] : cases) {
    testing_support::LogCapture capture;
    g_trace.clear();
    EXPECT_EQ(read(json), nullptr) << json;
    EXPECT_EQ(capture.errorCount(), 1u) << json;
    EXPECT_TRUE(capture.contains(why)) << why;
  }
  // An unknown class, or a child placed both ways, refuses the file before any hook runs.
  for (const std::string children :
       {R"([{"class": "Nope"}])",
        R"([{"class": "Node", "position": [1, 2], "positionPercent": [0, 0]}])"}) {
    g_trace.clear();
    EXPECT_EQ(read(doc(R"({"class": "RecordingLayer", "memberName": "x", "children": )" + children +
                       "}")),
              nullptr);
    EXPECT_TRUE(g_trace.empty()) << children;
  }

  testing_support::LogCapture capture;
  auto* reader = new engine::LayoutReader(library.get());
  EXPECT_EQ(reader->readNodeGraphFromFile("missing-layout.ccbi"), nullptr);
  reader->release();
  EXPECT_TRUE(capture.contains("cannot read layout file missing-layout.ccbi"));
}

}  // namespace
