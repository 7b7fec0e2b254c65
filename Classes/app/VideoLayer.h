#pragma once

#include <cstddef>
#include <string>

#include "engine/platform/Application.h"
#include "engine/scene/Layer.h"

namespace engine {
class Ref;
class Scene;
namespace ui {
class VideoPlayer;
}
}  // namespace engine

// The first screen: the intro video over the whole visible area, with every sound of the app
// preloaded while it plays. It cannot be skipped; when the player reports completion the layer
// hands over to the home screen, once.
class VideoLayer : public engine::Layer {
 public:
  // A new scene holding a new intro layer whose video already plays.
  static engine::Scene* createScene(engine::Scene* scene);
  static VideoLayer* create();
  // The intro layer while it is on stage, else null.
  static VideoLayer* getInstance();

  void createVideo();
  void videoEventCallback(engine::Ref* sender, int eventType);
  // Drops the player and plays the video again from its start with a new one.
  void recreateVideo();
  // Preloads the sound manifest, one request per file, in its order.
  void preloadSounds();
  void afterCaptured(bool succeeded, const std::string& outputFile);

  // "video-ipad-en.mp4" on an iPad, else "video-en.mp4".
  static std::string videoFileName(engine::Application::Platform platform);
  // The uniform scale that makes a 720 x 1280 video cover a visible area of width x height.
  static float layerScale(engine::Application::Platform platform, float width, float height);

  VideoLayer() = default;
  ~VideoLayer() override;
  void onEnter() override;
  void onExit() override;

  engine::Scene* parentScene = nullptr;
  engine::ui::VideoPlayer* videoPlayer = nullptr;

 private:
  void dropVideoPlayer();
  // Reads the calling page's particle definitions, one a frame while the intro plays, so no
  // frame of the first call parses one.
  void preloadParticles();

  bool _handedOver = false;
  size_t _particlesPreloaded = 0;
};
