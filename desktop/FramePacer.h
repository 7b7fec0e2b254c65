#pragma once

#include <chrono>

// Paces the window's frame loop on absolute deadlines one interval apart, so that it runs at the
// interval's own rate: sleeping for the rest of each frame in whole milliseconds (truncated) ran
// a 60 Hz loop at 61.5 Hz.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // The deadline that follows `deadline` for a loop that is now at `now`: one interval later. A
  // loop that has fallen more than an interval behind that starts afresh from `now` instead of
  // rushing the missed frames through.
  static Clock::time_point next(Clock::time_point deadline, Clock::time_point now,
                                Clock::duration interval);
  static Clock::duration toDuration(double seconds);

  // Sleeps until the next deadline (the first is one interval after the first call).
  void wait(double intervalSeconds);

 private:
  Clock::time_point _deadline;
  bool _started = false;
};
