/*
 * Keeps a stored deadline and moves it by whole intervals, so a late wake-up shortens the next
 * sleep instead of adding up.
 */
#include "FramePacer.h"

#include <thread>

FramePacer::Clock::time_point FramePacer::next(Clock::time_point deadline, Clock::time_point now,
                                               Clock::duration interval) {
  Clock::time_point following = deadline + interval;
  // With a 10 ms interval and a deadline of 100, a loop at 115 gets 110 and does not sleep; at 125
  // it restarts from 125.
  if (following + interval < now) return now;
  return following;
}

FramePacer::Clock::duration FramePacer::toDuration(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void FramePacer::wait(double intervalSeconds) {
  const Clock::time_point now = Clock::now();
  if (!_started) {
    _deadline = now;
    _started = true;
  }
  _deadline = next(_deadline, now, toDuration(intervalSeconds));
  std::this_thread::sleep_until(_deadline);
}
