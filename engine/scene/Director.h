#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/renderer/DrawList.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

// Runs the frame loop and the scene stack, and holds the view and the engine's services.
class Director {
 public:
  enum class Projection { _2D, _3D, CUSTOM, DEFAULT = _3D };

  // Inline while the director exists: sprites ask it for the content scale factor every frame.
  static Director* getInstance() { return s_instance ? s_instance : create(); }
  // The instance if one exists (destructors use it so they never create one).
  static Director* peekInstance() { return s_instance; }
  ~Director();

  // One frame (see the numbered steps in Director.cpp). Does nothing while the animation is
  // stopped.
  void mainLoop(float dt);

  // --- the scene stack (changes take effect at the start of the next frame) -------------------
  void runWithScene(Scene* scene);
  void pushScene(Scene* scene);
  // Refused, with a logged error, when only one scene is left.
  void popScene();
  void popToRootScene();
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return _runningScene; }
  size_t getSceneCount() const { return _scenes.size(); }
  // The stack from its root up (the running scene last once a change has taken effect).
  const std::vector<Scene*>& getSceneStack() const { return _scenes; }
  // Whether the scene being replaced or popped is also cleaned up.
  bool isSendCleanupToScene() const { return _sendCleanupToScene; }
  // A transition is on screen or about to be: no touch reaches any scene.
  bool isInTransition() const;

  // --- the frame loop -----------------------------------------------------------------------
  void stopAnimation();
  // The first frame after a restart has dt 0.
  void startAnimation();
  bool isAnimating() const { return _animating; }
  void setAnimationInterval(double interval) { _animationInterval = interval; }
  double getAnimationInterval() const { return _animationInterval; }
  uint64_t getTotalFrames() const { return _totalFrames; }
  // Game time: the sum of the dts of all frames run.
  double getTotalTime() const { return _totalTime; }

  // --- the view -----------------------------------------------------------------------------
  void setOpenGLView(GLView* view);
  GLView* getOpenGLView() const { return _view; }
  // The design resolution (the view's, or zero without a view).
  Size getWinSize() const;
  Size getWinSizeInPixels() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  Rect getSafeAreaRect() const;
  // A point of the frame (pixels, origin top left) into design space, and back.
  Vec2 convertToGL(const Vec2& uiPoint) const;
  Vec2 convertToUI(const Vec2& glPoint) const;
  void setContentScaleFactor(float scale) { s_contentScaleFactor = scale; }
  float getContentScaleFactor() const { return s_contentScaleFactor; }
  // The live director's factor, not a number while there is none: every sprite's draw reads it,
  // and one comparison then tells both.
  static float peekContentScaleFactor() { return s_contentScaleFactor; }
  // Kept and reported; they change nothing headless.
  void setProjection(Projection projection) { _projection = projection; }
  Projection getProjection() const { return _projection; }
  void setDisplayStats(bool display) { _displayStats = display; }
  bool isDisplayStats() const { return _displayStats; }

  // --- services -----------------------------------------------------------------------------
  Scheduler* getScheduler() const { return _scheduler; }
  ActionManager* getActionManager() const { return _actionManager; }
  // Owned: created and destroyed with the director.
  EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
  // Not owned. While one is attached, every frame builds a draw list and hands it over.
  void setRenderer(Renderer* renderer) { _renderer = renderer; }
  Renderer* getRenderer() const { return _renderer; }
  // The list of the last frame drawn.
  const DrawList& getDrawList() const { return _drawList; }

 private:
  Director();
  static Director* create();

  static Director* s_instance;
  // The instance's, kept apart from it (there is one director at a time) for
  // peekContentScaleFactor.
  static float s_contentScaleFactor;
  void requestScene(Scene* scene, bool cleanupOutgoing);
  // Releases a scene taken off the stack (replaced or popped).
  void dropFromStack(Scene* scene);
  void setNextScene();
  void releaseScenes();

  Scheduler* _scheduler = nullptr;
  ActionManager* _actionManager = nullptr;
  EventDispatcher* _eventDispatcher = nullptr;
  GLView* _view = nullptr;
  Renderer* _renderer = nullptr;
  DrawList _drawList;

  std::vector<Scene*> _scenes;     // retained
  Scene* _runningScene = nullptr;  // retained
  Scene* _nextScene = nullptr;     // retained
  bool _sendCleanupToScene = false;

  bool _animating = true;
  bool _nextDeltaTimeZero = false;
  double _animationInterval = 1.0 / 60;
  uint64_t _totalFrames = 0;
  double _totalTime = 0;
  Projection _projection = Projection::DEFAULT;
  bool _displayStats = false;
};

}  // namespace engine
