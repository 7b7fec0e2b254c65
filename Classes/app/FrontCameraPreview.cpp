/*
 * Forwards each call to the host activity class, not to the base class that the other bridges use.
 * No state is kept here, so starts and stops are not counted or paired.
 */
#include "app/FrontCameraPreview.h"

#include "app/JavaClasses.h"
#include "engine/platform/JavaBridge.h"

using engine::JavaBridge;

bool FrontCameraPreview::isAvailable() {
  return JavaBridge::callStaticBooleanMethod(kHostActivityClass, "isCameraPreviewAvailable", "()Z");
}

void FrontCameraPreview::start() {
  JavaBridge::callStaticVoidMethod(kHostActivityClass, "startCameraPreview", "()V");
}

void FrontCameraPreview::stop() {
  JavaBridge::callStaticVoidMethod(kHostActivityClass, "stopCameraPreview", "()V");
}
