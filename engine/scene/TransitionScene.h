#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// A scene that stands in for the change from the running scene to an incoming one for a while.
// The incoming scene enters when the transition starts; the outgoing one exits when it ends, then
// the incoming one gets onEnterTransitionDidFinish. Neither scene is a child of the transition.
class TransitionScene : public Scene {
 public:
  TransitionScene() = default;
  bool initWithDuration(float duration, Scene* scene);
  ~TransitionScene() override;

  float getDuration() const { return _duration; }
  Scene* getInScene() const { return _inScene; }
  Scene* getOutScene() const { return _outScene; }

  // Called by the director when the transition becomes the running scene: the scene it covers,
  // and whether that scene goes away for good (replace) or stays below (push).
  void setOutScene(Scene* outScene, bool cleanupOutScene);

  // Ends the transition: the incoming scene takes its place at the start of the next frame.
  void finish();

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit(DrawList& list, const AffineTransform& parentToWorld) override;

 protected:
  // Subclasses start their effect here (the transition is running when it is called).
  virtual void startTransition() {}
  // Whether the incoming scene is drawn (otherwise the outgoing one is).
  bool _showInScene = false;

  float _duration = 0;
  Scene* _inScene = nullptr;   // retained
  Scene* _outScene = nullptr;  // retained
  bool _cleanupOutScene = false;
  bool _finished = false;
};

}  // namespace engine
