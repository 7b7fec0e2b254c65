/*
 * Measures spans by subtraction: a lap takes the wall clock, the process's CPU time and the
 * caller's running totals, subtracts the values kept from the previous lap, then keeps the new
 * ones. Spans therefore join without gaps, and callers must pass totals, not differences.
 */
#include "FrameMeter.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace {

double wallSeconds() {
  using namespace std::chrono;
  // The steady clock does not jump when the system time is changed; its start is arbitrary, so
  // only differences between two readings mean anything.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

struct Usage {
  double cpuSeconds = 0;
  long peakRssKb = 0;
};

Usage processUsage() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return Usage{};
  return Usage{seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss};
}

}  // namespace

FrameMeter::FrameMeter() : _start(wallSeconds()), _cpuStart(processUsage().cpuSeconds) {}

FrameSpan FrameMeter::lap(long frames, uint64_t presented) {
  const double now = wallSeconds();
  const Usage usage = processUsage();
  FrameSpan span;
  span.frames = frames - _frames;
  span.presented = presented - _presented;
  span.seconds = now - _start;
  span.cpuSeconds = usage.cpuSeconds - _cpuStart;
  span.peakRssKb = usage.peakRssKb;
  _start = now;
  _cpuStart = usage.cpuSeconds;
  _frames = frames;
  _presented = presented;
  return span;
}

std::string FrameMeter::describe(const std::string& label, const FrameSpan& span) {
  // An empty span prints zeros instead of dividing by zero. For example, 120 frames in 2 s with
  // 0.6 s of CPU time give 60.0 fps and 5.00 ms per frame.
  const double fps = span.seconds > 0 ? span.frames / span.seconds : 0;
  const double cpuMs = span.frames > 0 ? span.cpuSeconds * 1000 / span.frames : 0;
  char text[256];
  std::snprintf(text, sizeof text,
                "report %s: %ld frames in %.2f s, %.1f fps, %.2f ms CPU per frame, %llu presented, "
                "peak RSS %ld MB",
                label.c_str(), span.frames, span.seconds, fps, cpuMs,
                static_cast<unsigned long long>(span.presented), span.peakRssKb / 1024);
  return text;
}
