#pragma once

#include <SDL.h>

#include "HostOptions.h"
#include "HostScript.h"
#include "engine/base/Types.h"
#include "engine/scene/GLView.h"

// The desktop mode: the toy phone in an SDL window with sound, the frame loop on the real clock
// at the director's animation interval, the mouse as touch 0, minimising as the background.
// The window shows the phone's frame (1080 x 1920 unless asked otherwise) scaled to fit the
// screen; SDL maps the mouse back into frame pixels. A script's events run as the real clock's game
// time reaches them (the run then ends as a headless one does).
class HostSession;

class WindowHost {
 public:
  // The process exit code.
  static int run(const HostOptions& options, const std::vector<ScriptEvent>& script = {});
  static constexpr int kDefaultFrameWidth = 1080;
  static constexpr int kDefaultFrameHeight = 1920;
  // The window for `frame`: the frame itself when it fits into 90% of the usable screen area,
  // else scaled down to that, keeping its proportions.
  static engine::Size windowSize(const engine::Size& frame, const engine::Size& usable);
  // The dt of a frame that took `elapsed` seconds: long stalls (a debugger, a suspended
  // machine) count as a quarter second, so the game never jumps far.
  static float frameDelta(double elapsed);
  // One window event: the left mouse button as touch 0 (SDL has already mapped the point into
  // frame pixels), minimise and restore as background and foreground. False when the window
  // should close (closed, or Escape).
  static bool handleEvent(const SDL_Event& event, HostSession& session);
  // The window's renderer, its GL context made with the app's drawing-surface attributes (SDL's
  // GL renderers read them when they make it); SDL's software renderer when no GL one can be
  // made. Null when neither can.
  static SDL_Renderer* createRenderer(SDL_Window* window, const engine::Size& size,
                                      const engine::GLContextAttrs& attributes);
};
