/*
 * Passes notification requests straight to the base activity class, without keeping a record of
 * what was shown. A caller that wants to cancel one must therefore know its id.
 */
#include "app/LocalNotification.h"

#include "app/JavaClasses.h"
#include "engine/platform/JavaBridge.h"

using engine::JavaBridge;

void LocalNotification::show(std::string text, int a, int b, std::string extra) {
  JavaBridge::callStaticVoidMethod(kBaseActivityClass, "showLocalNotification",
                                   "(Ljava/lang/String;II)V", text, a, b);
}

void LocalNotification::cancel(int id) {
  JavaBridge::callStaticVoidMethod(kBaseActivityClass, "cancelLocalNotification", "(I)V", id);
}
