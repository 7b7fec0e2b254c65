#include "app/VideoLayer.h"

#include "app/HomeSceneFactory.h"
#include "app/SoundManager.h"
#include "app/SoundManifest.h"
#include "call/ActionEffects.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

using engine::Application;
using engine::ui::VideoPlayer;

namespace {

VideoLayer* s_videoLayerInstance = nullptr;

Application::Platform targetPlatform() {
  Application* application = Application::getInstance();
  return application != nullptr ? application->getTargetPlatform()
                                : Application::Platform::OS_ANDROID;
}

}  // namespace

engine::Scene* VideoLayer::createScene(engine::Scene* scene) {
  VideoLayer* layer = VideoLayer::create();
  if (layer == nullptr) {
    // Without the intro the app still goes on to the home screen.
    engine::logError("VideoLayer: the intro layer could not be created");
    return createHomeScene();
  }
  layer->parentScene = scene;
  layer->createVideo();
  engine::Scene* introScene = engine::Scene::create();
  introScene->addChild(layer);
  return introScene;
}

VideoLayer* VideoLayer::create() {
  return engine::createAutoreleased<VideoLayer>();
}

VideoLayer* VideoLayer::getInstance() {
  return s_videoLayerInstance;
}

std::string VideoLayer::videoFileName(Application::Platform platform) {
  return platform == Application::Platform::OS_IPAD ? "video-ipad-en.mp4" : "video-en.mp4";
}

float VideoLayer::layerScale(Application::Platform platform, float width, float height) {
  bool scaled = platform == Application::Platform::OS_ANDROID ||
                (platform == Application::Platform::OS_IPHONE && height == 960);
  if (!scaled) return 1.0f;
  float rw = width / 720;
  float rh = height / 1280;
  double s =
      rw < rh ? height / (static_cast<double>(rw) * 1280) : width / (static_cast<double>(rh) * 720);
  return static_cast<float>(s);
}

void VideoLayer::createVideo() {
  Application::Platform platform = targetPlatform();
  std::string fileName = videoFileName(platform);
  engine::Director* director = engine::Director::getInstance();
  engine::Rect visible = director->getOpenGLView()->getVisibleRect();
  engine::Vec2 centre(visible.origin.x + 0.5f * visible.size.width,
                      visible.origin.y + 0.5f * visible.size.height);

  if (videoPlayer == nullptr) videoPlayer = VideoPlayer::create();
  videoPlayer->setTouchEnabled(false);
  videoPlayer->setPosition(centre);
  videoPlayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  videoPlayer->setContentSize(director->getVisibleSize());
  videoPlayer->setFileName(fileName);
  videoPlayer->setEnabled(false);
  videoPlayer->setHighlighted(false);
  videoPlayer->setBright(false);
  videoPlayer->setBrightStyle(VideoPlayer::BrightStyle::NONE);
  videoPlayer->play();
  videoPlayer->setKeepAspectRatioEnabled(true);

  engine::Size size = director->getVisibleSize();
  setScale(layerScale(platform, size.width, size.height));

  videoPlayer->addEventListener([this](engine::Ref* sender, VideoPlayer::EventType event) {
    videoEventCallback(sender, static_cast<int>(event));
  });
  addChild(videoPlayer);
  preloadSounds();
}

void VideoLayer::videoEventCallback(engine::Ref* sender, int eventType) {
  bool android = targetPlatform() == Application::Platform::OS_ANDROID;
  switch (eventType) {
    case 0:
      engine::log("video player: PLAYING");
      break;
    case 1:
      engine::log("video player: PAUSED");
      if (android && videoPlayer != nullptr) videoPlayer->resume();
      break;
    case 2:
      engine::log("video player: STOPPED");
      break;
    case 3:
      engine::log("video player: COMPLETED");
      if (android && videoPlayer != nullptr) videoPlayer->stop();
      // A second completion (a rebuilt player, a repeated report) must not replace the home
      // screen again.
      if (_handedOver) break;
      _handedOver = true;
      engine::Director::getInstance()->replaceScene(createHomeScene());
      break;
    default:
      break;
  }
}

void VideoLayer::dropVideoPlayer() {
  if (videoPlayer == nullptr) return;
  videoPlayer->stop();
  videoPlayer->removeAllChildren();
  videoPlayer->removeFromParent();
  videoPlayer = nullptr;
}

void VideoLayer::recreateVideo() {
  dropVideoPlayer();
  createVideo();
}

void VideoLayer::preloadSounds() {
  for (const char* path : kSoundManifest)
    SoundManager::preloadEffect(path);
}

void VideoLayer::afterCaptured(bool, const std::string&) {}

VideoLayer::~VideoLayer() {
  if (videoPlayer == nullptr) return;
  videoPlayer->removeAllChildren();
  videoPlayer->removeFromParent();
  videoPlayer = nullptr;
}

void VideoLayer::onEnter() {
  engine::Layer::onEnter();
  s_videoLayerInstance = this;
  preloadParticles();
}

void VideoLayer::preloadParticles() {
  static constexpr const char* kKey = "preloadParticles";
  if (_particlesPreloaded >= action_effects::kParticleFiles.size() || isScheduled(kKey)) return;
  schedule(
      [this](float) {
        engine::ParticleSystem::preloadFile(action_effects::kParticleFiles[_particlesPreloaded]);
        if (++_particlesPreloaded == action_effects::kParticleFiles.size()) unschedule(kKey);
      },
      kKey);
}

void VideoLayer::onExit() {
  if (s_videoLayerInstance == this) s_videoLayerInstance = nullptr;
  engine::Layer::onExit();
}
