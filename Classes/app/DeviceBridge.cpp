/*
 * Forwards each request to a static method of the base activity class and hands back what the
 * bridge returns, keeping no state.
 */
#include "app/DeviceBridge.h"

#include "app/JavaClasses.h"
#include "engine/platform/JavaBridge.h"

using engine::JavaBridge;

void openApplication(std::string bundle, std::string link) {
  // The signature text must list the arguments in the order and types passed here, since JNI finds
  // a method by name and signature together.
  JavaBridge::callStaticVoidMethod(kBaseActivityClass, "openApplication",
                                   "(Ljava/lang/String;Ljava/lang/String;)V", bundle, link);
}

std::string getSystemVersion() {
  return JavaBridge::callStaticStringMethod(kBaseActivityClass, "getSystemVersion",
                                            "()Ljava/lang/String;");
}

std::string getDeviceModel() {
  return JavaBridge::callStaticStringMethod(kBaseActivityClass, "getDeviceModel",
                                            "()Ljava/lang/String;");
}

bool reviewInApp() {
  return false;
}
