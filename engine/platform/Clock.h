#pragma once

#include <ctime>

namespace engine {

// Wall-clock time, for what the app shows of it (game time is the director's dt and never reads
// this). The real backend reads the system's local time; the fixed one answers one calendar
// time that a host or a test sets, so runs that show the time are reproducible. The engine's
// reset goes back to the real clock.
class Clock {
 public:
  // The local calendar time now.
  static std::tm localTime();

  // From now on localTime() answers `time` and stands still.
  static void setFixedLocalTime(const std::tm& time);
  // A fixed local time of day (hour 0-23, minute 0-59) on 1 January 2000.
  static void setFixedTimeOfDay(int hour, int minute);
  static void useRealTime();
  static bool isFixed();
};

}  // namespace engine
