#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/JavaClasses.h"
#include "call/CallingPageScene.h"
#include "characters/BaseCharacter.h"
#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "phone/PhoneFixture.h"

namespace call_testing {

// A running engine on the built asset kit (as the phone tests use it), with scripted
// arc4random() draws and a home-screen stand-in at the root of the scene stack.
class CallFixture : public phone_testing::PhoneFixture {
 protected:
  void SetUp() override {
    PhoneFixture::SetUp();
    engine::setArc4randomSource([this] {
      if (_draws.empty()) return 0u;
      const uint32_t draw = _draws.front();
      _draws.pop_front();
      ++_drawsTaken;
      return draw;
    });
    // The host activity's camera preview, as the Java part offers it.
    for (const char* method : {"startCameraPreview", "stopCameraPreview"}) {
      engine::JavaBridge::registerStaticMethod(
          kHostActivityClass, method, "()V",
          [](const std::vector<engine::JavaBridge::Arg>&) { return engine::JavaBridge::Result(); });
    }
    home = runEmptyScene();
  }

  // A screen of another shape (design size in points, content scale as the phone fixture's
  // unless given) and another platform, before the call is started.
  void useScreen(float width, float height,
                 engine::Application::Platform platform = engine::Application::Platform::OS_LINUX,
                 float contentScale = 640.0f / kDesignWidth) {
    auto* view = engine::GLView::createWithFrameSize("test", engine::Size(width, height));
    view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::NO_BORDER);
    director()->setOpenGLView(view);
    director()->setContentScaleFactor(contentScale);
    engine::Application::setTargetPlatform(platform);
  }

  // The next values arc4random() returns; 0 once they are used up.
  void scriptDraws(std::vector<uint32_t> draws) { _draws.assign(draws.begin(), draws.end()); }
  int drawsTaken() const { return _drawsTaken; }

  // Pushes a call over the home stand-in (and a contacts stand-in for CALL_FROM_CONTACTS) and
  // steps the frame in which it enters the stage. Times of the call count from the end of it.
  CallingPageScene* startCall(int characterId, int source) {
    if (source == CALL_FROM_CONTACTS) {
      director()->pushScene(engine::Scene::create());
      stepFrames(1);
    }
    engine::Scene* scene = CallingPageScene::createScene(characterId, source);
    page = static_cast<CallingPageScene*>(scene->getChildren().front());
    director()->pushScene(scene);
    stepFrames(1);
    return page;
  }

  // Steps frames until `done` holds; the seconds it took, or -1 after `limit` seconds.
  float secondsUntil(const std::function<bool()>& done, float limit = 20) {
    for (float elapsed = 0; elapsed <= limit; elapsed += kStep) {
      if (done()) return elapsed;
      stepFrames(1);
    }
    return -1;
  }

  // A call of the character answered after 2 s and in conversation (controls on, strip in).
  CallingPageScene* answeredCall(int characterId, int source = CALL_FROM_DIALER) {
    startCall(characterId, source);
    stepSeconds(2 + 0.5f + 0.7f + 0.1f);
    return page;
  }

  bool played(const std::string& sound) const {
    const auto& all = soundsPlayed();
    return std::find(all.begin(), all.end(), sound) != all.end();
  }
  size_t timesPlayed(const std::string& sound) const {
    const auto& all = soundsPlayed();
    return static_cast<size_t>(std::count(all.begin(), all.end(), sound));
  }
  size_t javaCalls(const std::string& method) const {
    size_t count = 0;
    for (const auto& call : engine::JavaBridge::getCallLog())
      count += call.methodName == method;
    return count;
  }
  size_t eventCount(const std::string& name) const {
    size_t count = 0;
    for (const auto& e : events())
      count += e.first == name;
    return count;
  }

  // A point of the character background's own space in world space.
  engine::Vec2 onBackground(const engine::Vec2& point) const {
    return page->characterBg->convertToWorldSpace(point);
  }
  engine::Node* bgObject(int tag) const { return page->characterBg->getChildByTag(tag); }
  // The centre of a background object's box, in world space.
  engine::Vec2 objectCentre(int tag) const {
    const engine::Rect box = bgObject(tag)->getBoundingBox();
    return onBackground(engine::Vec2(box.getMidX(), box.getMidY()));
  }
  void touchDown(const engine::Vec2& point) {
    touchBegan(7, point);
    touchEnded(7, point);
  }

  engine::Scene* home = nullptr;
  CallingPageScene* page = nullptr;

 private:
  std::deque<uint32_t> _draws;
  int _drawsTaken = 0;
};

}  // namespace call_testing
