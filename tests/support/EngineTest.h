#pragma once

#include <gtest/gtest.h>

#include "engine/base/Types.h"

namespace engine {
class Director;
class Node;
class Scene;
}  // namespace engine

namespace testing_support {

// A fresh engine for every test: singletons reset, autorelease pool drained, random sources
// seeded, a view with a phone-sized design resolution. Frames are stepped with exact binary
// steps, so sums of dts are exact.
class EngineTest : public ::testing::Test {
 public:
  static constexpr float kStep = 1.0f / 64;
  static constexpr float kDesignWidth = 1080;
  static constexpr float kDesignHeight = 1920;

 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Director* director() const;
  // Runs `scene` (or replaces the running one) and steps one frame so it is on stage.
  engine::Scene* runScene(engine::Scene* scene);
  // A new empty scene, running.
  engine::Scene* runEmptyScene();

  void stepFrames(int frames, float dt = kStep);
  // Whole steps of kStep covering `seconds` (which should be a multiple of kStep).
  void stepSeconds(float seconds);

  // Touch injection, as the host does it: points in design space.
  void touchBegan(int id, const engine::Vec2& point);
  void touchMoved(int id, const engine::Vec2& point);
  void touchEnded(int id, const engine::Vec2& point);
  void touchCancelled(int id, const engine::Vec2& point);
  // Began and ended at one point, touch id 0.
  void tap(const engine::Vec2& point);
  // The centre of a node's content in world space, and a tap there.
  static engine::Vec2 centreOf(const engine::Node* node);
  void tapNode(const engine::Node* node) { tap(centreOf(node)); }

  engine::Scene* runningScene() const;
  size_t sceneCount() const;
  uint64_t framesRun() const { return _frames; }

 private:
  uint64_t _frames = 0;
};

// An engine with a running empty scene and one plain node on it.
class OnStageTest : public EngineTest {
 protected:
  void SetUp() override;

  engine::Scene* scene = nullptr;
  engine::Node* node = nullptr;
};

}  // namespace testing_support
