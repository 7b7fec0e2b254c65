#pragma once

// The fully qualified names (JNI form) of the two Java classes the native side calls: the host
// activity and its base class. Build settings shared with the Java part.
#ifndef TOYPHONE_HOST_ACTIVITY_CLASS
#define TOYPHONE_HOST_ACTIVITY_CLASS "com/kelmora/phone/PhoneActivity"
#endif
#ifndef TOYPHONE_BASE_ACTIVITY_CLASS
#define TOYPHONE_BASE_ACTIVITY_CLASS "com/kelmora/lib/KelmoraActivity"
#endif

constexpr const char* kHostActivityClass = TOYPHONE_HOST_ACTIVITY_CLASS;
constexpr const char* kBaseActivityClass = TOYPHONE_BASE_ACTIVITY_CLASS;
