#pragma once

#include <string>

// Local notifications shown by the host activity's base class.
class LocalNotification {
 public:
  // `extra` is not passed on to the Java part.
  static void show(std::string text, int a, int b, std::string extra);
  static void cancel(int id);
};
