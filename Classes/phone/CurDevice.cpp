#include "phone/CurDevice.h"

#include "engine/platform/Application.h"
#include "engine/scene/Director.h"

engine::Application::Platform targetPlatform() {
  auto* app = engine::Application::getInstance();
  // Without an application object (tools, tests) the host is a desktop.
  return app ? app->getTargetPlatform() : engine::Application::Platform::OS_LINUX;
}

int curDevice() {
  const auto platform = targetPlatform();
  if (platform == engine::Application::Platform::OS_IPAD) {
    return LAYOUT_IPAD;
  }
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  if (visible.height <= 0) {
    return LAYOUT_IPHONE;
  }
  // Width per hundred of height, in single precision, cut toward zero.
  const int ratio = static_cast<int>(visible.width * 100.0f / visible.height);
  if (platform == engine::Application::Platform::OS_IPHONE) {
    return ratio == 66 ? LAYOUT_IPHONE_4 : LAYOUT_IPHONE;
  }
  if (ratio > 61) {
    return LAYOUT_IPHONE_4;
  }
  if (ratio <= 51) {
    return LAYOUT_IPAD;
  }
  return LAYOUT_IPHONE;
}
