/*
 * Stands in for the host program by passing settings, a view, frames and touches to the engine's
 * singletons. It keeps no state of its own: a caller prepares the host before launching the app,
 * attaches a view for the Director, then alternates touches and frames. Because the singletons are
 * looked up on each call, the functions keep working after an engine reset, but the setup has to
 * be repeated.
 */
#include "harness/HeadlessAppDriver.h"

#include <vector>

#include "app/JavaClasses.h"
#include "app/ServerSettings.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace app_harness {
namespace {

using engine::JavaBridge;

// A method is registered by class, name and JNI signature, so the signature has to match the call
// exactly. All five return void (the final V), which is why one empty result can answer them.
void answerJavaWithNothing() {
  const auto nothing = [](const std::vector<JavaBridge::Arg>&) { return JavaBridge::Result(); };
  JavaBridge::registerStaticMethod(kBaseActivityClass, "firebase_logEvent",
                                   "(Ljava/lang/String;Ljava/lang/String;)V", nothing);
  JavaBridge::registerStaticMethod(kBaseActivityClass, "firebase_setScreenName",
                                   "(Ljava/lang/String;)V", nothing);
  JavaBridge::registerStaticMethod(kBaseActivityClass, "setHardwareAccelerated", "(Z)V", nothing);
  JavaBridge::registerStaticMethod(kHostActivityClass, "startCameraPreview", "()V", nothing);
  JavaBridge::registerStaticMethod(kHostActivityClass, "stopCameraPreview", "()V", nothing);
}

engine::EventDispatcher* dispatcher() {
  return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

// Both folder paths are passed on unchanged, so the slash at their end is up to the caller.
void prepareHost(const HostSetup& setup) {
  engine::Application::setLanguageCodeOverride(setup.language);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setDefaultResourceRootPath(setup.resourceRoot);
  files->setWritablePath(setup.writablePath);
  ServerSettings::set("TOYPHONE_SHELF_URL", setup.shelfUrl);
  ServerSettings::set("TOYPHONE_STATISTICS_URL", setup.statisticsUrl);
  answerJavaWithNothing();
}

void attachView(const std::string& name, float width, float height) {
  engine::Director::getInstance()->setOpenGLView(
      engine::GLView::createWithFrameSize(name, engine::Size(width, height)));
}

// The caller chooses the time step, so a run does not depend on the real clock for it.
void stepFrame(float step) {
  engine::Director::getInstance()->mainLoop(step);
}

void touchBegan(int id, const engine::Vec2& point) {
  dispatcher()->dispatchTouchBegan(id, point);
}

void touchMoved(int id, const engine::Vec2& point) {
  dispatcher()->dispatchTouchMoved(id, point);
}

void touchEnded(int id, const engine::Vec2& point) {
  dispatcher()->dispatchTouchEnded(id, point);
}

}  // namespace app_harness
