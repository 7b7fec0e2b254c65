#pragma once

#include "HostOptions.h"
#include "engine/base/Types.h"

// The desktop mode: the toy phone in an SDL window with sound, the frame loop on the real clock
// at the director's animation interval, the mouse as touch 0, minimising as the background.
class WindowHost {
 public:
  // The process exit code.
  static int run(const HostOptions& options);
  // A portrait phone frame (9:16) that fits into a usable screen area of `usable`, at most
  // 1080 x 1920.
  static engine::Size defaultFrame(const engine::Size& usable);
  // The dt of a frame that took `elapsed` seconds: long stalls (a debugger, a suspended
  // machine) count as a quarter second, so the game never jumps far.
  static float frameDelta(double elapsed);
};
