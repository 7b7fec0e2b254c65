#pragma once

#include <cstdint>
#include <string>

// What the host did between two reports of a script: frames run and presented, the real time
// they took and the CPU time the whole process spent on them (every thread: a software GL
// rasteriser draws on its own threads).
struct FrameSpan {
  long frames = 0;
  uint64_t presented = 0;
  double seconds = 0;
  double cpuSeconds = 0;
  long peakRssKb = 0;  // the process's peak so far, not the span's
};

class FrameMeter {
 public:
  // The first span starts now.
  FrameMeter();
  // The span since the last lap (or the start), given the session's totals so far; the next
  // span starts now.
  FrameSpan lap(long frames, uint64_t presented);
  // "report LABEL: F frames in S s, X fps, C ms CPU per frame, P presented, peak RSS M MB".
  static std::string describe(const std::string& label, const FrameSpan& span);

 private:
  double _start = 0;
  double _cpuStart = 0;
  long _frames = 0;
  uint64_t _presented = 0;
};
