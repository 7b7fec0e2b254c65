#pragma once

#include <string>

// Thin calls into the host activity's base class for other apps and device facts. A method the
// Java part lacks logs an error and gives "" (or nothing).

// Opens another app by bundle id, with the shelf's link for it.
void openApplication(std::string bundle, std::string link);
std::string getSystemVersion();
std::string getDeviceModel();
// In-app review is not offered: always false.
bool reviewInApp();
