#pragma once

#include "engine/platform/Application.h"

// The layout class of the device: which home-screen layout file is read, and some calling-page
// geometry. Decided by the target platform and the visible size's aspect ratio.
enum LayoutClass {
  LAYOUT_IPHONE_4 = 0,
  LAYOUT_IPHONE = 1,
  LAYOUT_IPAD = 2,
};

int curDevice();

// The engine's target platform; a desktop when there is no application object.
engine::Application::Platform targetPlatform();
