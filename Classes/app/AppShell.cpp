#include "app/AppShell.h"

#include <memory>
#include <vector>

#include "app/JavaClasses.h"
#include "app/LocalizationManager.h"
#include "app/ServerSettings.h"
#include "app/SoundManager.h"
#include "app/VideoLayer.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Singletons.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "grownups/ShelfManager.h"

namespace {

// Keeps the app object for the rest of the process.
std::unique_ptr<AppShell> s_appShell;

struct NotificationTexts {
  const char* missedCall;
  const char* cow;
  const char* cat;
};

// One row per MyLanguageType, in its order.
const NotificationTexts kNotificationTexts[kLanguageCount] = {
    {"Ubesvaret opkald", "Ko", "kat"},
    {"Gemiste oproep", "Koe", "Kat"},
    {"Missed call", "Cow", "Cat"},
    {"Vastaamaton puhelu", "Lehmä", "kissa"},
    {"Appel manqué", "Vache", "Chat"},
    {"Verpasster Anruf", "Kuh", "Katze"},
    {"Αναπάντητη κλήση", "Αγελάδα", "γάτα"},
    {"Chiamata persa", "Mucca", "Gatto"},
    {"Ubesvart anrop", "Ku", "Katt"},
    {"Chamada nao atendida", "Vaca", "Gato"},
    {"Chamada Perdida", "Vaca", "Gato"},
    {"Пропущенный вызов", "Корова", "Кошка"},
    {"Llamada perdida", "Vaca", "Gato"},
    {"Missat samtal", "Ko", "Katt"},
    {"Cuộc gọi nhỡ", "Bò", "Con mèo"},
    {"Panggilan tidak terjawab", "Sapi", "Kucing"},
    {"未接來電", "牛", "貓"},
    {"未接来电", "牛", "猫"},
    {"부재중 전화", "소", "고양이"},
    {"Panggilan tidak dijawab", "Lembu", "Kucing"},
    {"สายที่ไม่ได้รับ", "วัว", "แมว"},
    {"不在着信", "牛", "ネコ"},
    {"Cevapsız arama", "İnek", "Kedi"},
};

const NotificationTexts& notificationTextsForDevice() {
  unsigned type = static_cast<unsigned>(LocalizationManager::getLanguageType());
  return kNotificationTexts[type < static_cast<unsigned>(kLanguageCount)
                                ? type
                                : static_cast<unsigned>(LANG_ENGLISH)];
}

// One arc4random() draw picks an entry of the candidate list.
std::string pickAtRandom(const std::vector<std::string>& candidates) {
  return candidates[engine::arc4random() % candidates.size()];
}

}  // namespace

namespace engine {

void applicationInit() {
  // Another application object (a test's) may have taken the slot and emptied it when it went.
  if (s_appShell && Application::getInstance() == s_appShell.get()) return;
  s_appShell = std::make_unique<AppShell>();
  // A host session or a test that resets the engine starts again from a library just loaded.
  registerSingletonReset([] { s_appShell.reset(); });
}

}  // namespace engine

AppShell::AppShell() = default;

AppShell::~AppShell() = default;

void AppShell::setGLContextAttributes() {
  engine::GLContextAttrs attributes;
  attributes.redBits = 8;
  attributes.greenBits = 8;
  attributes.blueBits = 8;
  attributes.alphaBits = 8;
  attributes.depthBits = 24;
  attributes.stencilBits = 8;
  engine::GLView::setGLContextAttrs(attributes);
}

bool AppShell::onLaunch() {
  engine::UserDefault::getInstance()->setBoolForKey("sound-on", true);

  engine::Director* director = engine::Director::getInstance();
  engine::GLView* view = director->getOpenGLView();
  if (view == nullptr) {
    view = engine::GLView::create(ServerSettings::windowTitle());
    if (view == nullptr) {
      // Nothing can be shown without a view; say so instead of reporting a launch.
      engine::logError("AppShell: the engine could not create a view");
      return false;
    }
    director->setOpenGLView(view);
  }
  director->setProjection(engine::Director::Projection::_3D);
  director->setDisplayStats(false);
  director->setAnimationInterval(1.0 / 60);

  const engine::Size frame = view->getFrameSize();
  const float w = frame.width;
  const float h = frame.height;
  view->setDesignResolutionSize(w, h, engine::ResolutionPolicy::NO_BORDER);
  engine::log("screenSize %f %f", w, h);

  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->addSearchPath("generic");
  files->addSearchPath("sounds");
  files->addSearchPath("utils.bundle/sounds");
  director->setContentScaleFactor(h / w > 1.5f ? 640 / w : 960 / h);
  files->addSearchPath("sd");
  files->addSearchPath("utils.bundle/sd");

  director->runWithScene(VideoLayer::createScene(nullptr));

  ShelfManager::getInstance()->startLoad();

  engine::JavaBridge::callStaticVoidMethod(kBaseActivityClass, "setHardwareAccelerated", "(Z)V",
                                           true);
  return true;
}

void AppShell::onEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  SoundManager::pauseBackgroundMusic();
}

void AppShell::onEnterForeground() {
  engine::Director::getInstance()->startAnimation();
  // The track starts again from its beginning, at the volume a page left it at: the parents'
  // page and the shelf keep it silent until their back button.
  const int paused = SoundManager::backgroundMusicId;
  const bool hadTrack =
      engine::AudioEngine::getState(paused) != engine::AudioEngine::AudioState::ERROR;
  const float pageVolume = engine::AudioEngine::getVolume(paused);
  SoundManager::restartBackgroundMusic();
  if (hadTrack) SoundManager::setBackgroundMusicVolume(pageVolume);
  if (VideoLayer* intro = VideoLayer::getInstance()) {
    intro->recreateVideo();
  } else {
    SoundManager::resumeBackgroundMusic();
  }
}

void AppShell::showNotificaton() {}

void AppShell::cancelNotification() {}

std::string AppShell::getNotificationString() {
  return pickAtRandom({notificationTextsForDevice().missedCall});
}

std::string AppShell::getNotificationTitle() {
  const NotificationTexts& texts = notificationTextsForDevice();
  return pickAtRandom({texts.cow, texts.cat});
}
