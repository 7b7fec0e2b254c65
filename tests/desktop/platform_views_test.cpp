// The panels the desktop draws where a phone shows its own video, web and camera views.
#include <gtest/gtest.h>

#include "PlatformViews.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/platform/WebView.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"
#include "support/MainThreadPump.h"

namespace {

using engine::DrawList;

// A text command is resolved through the list that holds it, so the strings are copied out here.
// get_if gives null for the other kinds of command, which are passed over.
std::vector<std::string> texts(const DrawList& list) {
  std::vector<std::string> found;
  for (const auto& command : list.commands())
    if (auto* text = std::get_if<engine::TextCommand>(&command))
      found.emplace_back(list.text(*text));
  return found;
}

// Matches part of a text, so a test need not know the full wording of a label.
bool contains(const std::vector<std::string>& all, const std::string& fragment) {
  for (const auto& text : all)
    if (text.find(fragment) != std::string::npos) return true;
  return false;
}

class PlatformViewsTest : public testing_support::EngineTest {
 protected:
  // The whole design area is visible. cameraShowing keeps its default, and the video and web test
  // relies on that being off when it expects no camera text.
  PlatformViewsState state() const {
    PlatformViewsState s;
    s.visibleRect = engine::Rect(0, 0, kDesignWidth, kDesignHeight);
    return s;
  }
};

TEST_F(PlatformViewsTest, VideoAndWebViewsOnStageGetTheirPanels) {
  engine::Scene* scene = runEmptyScene();
  auto* video = engine::ui::VideoPlayer::create();
  video->setFileName("video-en.mp4");
  scene->addChild(video);
  auto* web = engine::ui::WebView::create();
  web->setContentSize(engine::Size(800, 1200));
  web->setPosition(engine::Vec2(100, 200));
  scene->addChild(web);
  testing_support::LoopbackServer server;
  web->loadURL(server.url("/ok"));
  stepFrames(1);
  // Drawn before the pump below has run, while the page still counts as loading.
  DrawList loading;
  appendPlatformViews(scene, state(), loading);
  EXPECT_TRUE(contains(texts(loading), "loading..."));
  ASSERT_TRUE(testing_support::pumpUntil([web] { return !web->isLoading(); }));

  // A new list is needed because appendPlatformViews adds to what it is given, and the old one
  // still holds the "loading..." text.
  DrawList out;
  appendPlatformViews(scene, state(), out);
  std::vector<std::string> all = texts(out);
  EXPECT_TRUE(contains(all, "intro video"));
  EXPECT_TRUE(contains(all, "video-en.mp4"));
  EXPECT_TRUE(contains(all, server.url("/ok")));  // the address bar
  EXPECT_FALSE(contains(all, "camera"));

  // The web panel stands where the node is, in world space.
  bool placed = false;
  // One matching rectangle is enough, since a panel may consist of several. The numbers are the
  // web view's content size and position set above.
  for (const auto& command : out.commands())
    if (auto* rect = std::get_if<engine::RectCommand>(&command))
      placed |= rect->size.width == 800 && rect->transform.tx == 100 && rect->transform.ty == 200;
  EXPECT_TRUE(placed);
}

TEST_F(PlatformViewsTest, HiddenAndOffStageViewsAreNotDrawn) {
  engine::Scene* scene = runEmptyScene();
  auto* hidden = engine::ui::WebView::create();
  hidden->setVisible(false);
  scene->addChild(hidden);
  // Passed as the root itself further down, this player is visible but belongs to no running
  // scene, so it must draw nothing.
  auto* offStage = engine::ui::VideoPlayer::create();  // never added
  DrawList out;
  appendPlatformViews(scene, state(), out);
  appendPlatformViews(offStage, state(), out);
  appendPlatformViews(nullptr, state(), out);
  // The three calls share one list, so a single command from the hidden view, the unattached one
  // or the null root would fail this.
  EXPECT_TRUE(out.empty());
}

TEST_F(PlatformViewsTest, TheCameraPreviewIsALabelledRectangleInsideTheVisibleArea) {
  PlatformViewsState s = state();
  s.cameraShowing = true;
  DrawList out;
  appendPlatformViews(runEmptyScene(), s, out);
  EXPECT_TRUE(contains(texts(out), "camera"));
  // Holds for each rectangle of the preview, not just its outline. Adding the size to the
  // translation gives the far edge only while the transform has no scale or rotation.
  for (const auto& command : out.commands()) {
    if (auto* rect = std::get_if<engine::RectCommand>(&command)) {
      EXPECT_GE(rect->transform.tx, 0);
      EXPECT_LE(rect->transform.tx + rect->size.width, kDesignWidth);
      EXPECT_LE(rect->transform.ty + rect->size.height, kDesignHeight);
    }
  }
}

}  // namespace
