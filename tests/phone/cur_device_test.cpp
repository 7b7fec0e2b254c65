/*
 * Checks curDevice() against a table of platforms and screen sizes. Each row sets the global
 * target platform and installs a view of the given size, the two inputs that curDevice() reads
 * without taking arguments.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "phone/CurDevice.h"
#include "support/EngineTest.h"

namespace {

using Platform = engine::Application::Platform;

class StubApplication : public engine::Application {
 public:
  bool onLaunch() override { return true; }
  void onEnterBackground() override {}
  void onEnterForeground() override {}
};

class CurDeviceTest : public testing_support::EngineTest {
 protected:
  // Frame and design resolution get the same size, so NO_BORDER has nothing to scale or crop and
  // the visible size is exactly width by height.
  void showVisibleSize(float width, float height) {
    auto* view = engine::GLView::createWithFrameSize("test", engine::Size(width, height));
    view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::NO_BORDER);
    director()->setOpenGLView(view);
  }
  StubApplication app;
};

TEST_F(CurDeviceTest, LayoutClassByPlatformAndAspectRatio) {
  struct Row {
    Platform platform;
    float width, height;
    int layout;
  };
  // The ratio r is width * 100 / height cut to a whole number: 720 x 1280 gives 56.25, so 56. On
  // Android, r below 52 gives the iPad layout, 52 to 61 the iPhone one and 62 upwards the iPhone 4
  // one. The rows at 519, 520, 619 and 620 over 1000 pin both bounds.
  const Row rows[] = {
      {Platform::OS_IPHONE, 640, 960, LAYOUT_IPHONE_4},  // r = 66
      {Platform::OS_IPHONE, 640, 1136, LAYOUT_IPHONE},   // r = 56
      {Platform::OS_IPHONE, 1536, 2048, LAYOUT_IPHONE},  // r = 75: only 66 is the small one
      {Platform::OS_IPAD, 640, 1136, LAYOUT_IPAD},       // any size on an iPad
      {Platform::OS_IPAD, 1536, 2048, LAYOUT_IPAD},
      {Platform::OS_ANDROID, 720, 1280, LAYOUT_IPHONE},     // r = 56
      {Platform::OS_ANDROID, 480, 960, LAYOUT_IPAD},        // r = 50
      {Platform::OS_ANDROID, 1536, 2048, LAYOUT_IPHONE_4},  // r = 75
      {Platform::OS_ANDROID, 800, 1280, LAYOUT_IPHONE_4},   // r = 62
      {Platform::OS_ANDROID, 620, 1000, LAYOUT_IPHONE_4},   // r = 62: first above the bound
      {Platform::OS_ANDROID, 619, 1000, LAYOUT_IPHONE},     // r = 61
      {Platform::OS_ANDROID, 611, 1000, LAYOUT_IPHONE},     // r = 61.1 cut to 61
      {Platform::OS_ANDROID, 520, 1000, LAYOUT_IPHONE},     // r = 52
      {Platform::OS_ANDROID, 519, 1000, LAYOUT_IPAD},       // r = 51
      {Platform::OS_ANDROID, 510, 1000, LAYOUT_IPAD},       // r = 51
      {Platform::OS_LINUX, 1080, 1920, LAYOUT_IPHONE},      // other platforms follow Android
  };
  for (const Row& row : rows) {
    engine::Application::setTargetPlatform(row.platform);
    showVisibleSize(row.width, row.height);
    EXPECT_EQ(curDevice(), row.layout) << row.width << " x " << row.height;
  }
}

}  // namespace
