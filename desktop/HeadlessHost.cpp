/*
 * Runs the whole app in one call on simulated time, where the clock is the frame number times the
 * step, so the machine's speed does not change what the app sees. Each turn hands the player the
 * events that are due, then advances the session by one frame. Early returns leave `ok` false and
 * put the reason in `error`.
 */
#include "HeadlessHost.h"

#include <cmath>

#include "HostSession.h"
#include "OffscreenTarget.h"
#include "ScriptPlayer.h"

// Rounds up, so an event between two frames waits for the later one: 0.51 s is 30.6 steps and
// gives frame 31.
long HeadlessHost::frameForTime(double seconds) {
  // A small tolerance keeps "at 0.5" at frame 30 although 30 steps of 1/60 sum to 0.5 only
  // approximately.
  return static_cast<long>(std::ceil(seconds / kStep - 1e-6));
}

HeadlessHost::Result HeadlessHost::run(const HostOptions& options,
                                       const std::vector<ScriptEvent>& script) {
  Result result;
  int width = options.frameWidth > 0 ? options.frameWidth : kDefaultWidth;
  int height = options.frameHeight > 0 ? options.frameHeight : kDefaultHeight;
  OffscreenTarget offscreen(width, height);
  if (!offscreen.renderer()) {
    result.error = std::string("cannot create the offscreen renderer: ") + SDL_GetError();
    return result;
  }

  long lastFrame = frameForTime(options.seconds);
  // Relies on the script being in time order. A last event at 2.0 s gives frame 180, and since the
  // loop includes both ends, 181 frames run.
  if (!script.empty()) lastFrame = frameForTime(script.back().time + 1.0);
  {
    HostSession session(options, engine::Size(width, height), false);
    session.attachRenderer(offscreen.renderer(), false);
    if (!session.launch()) {
      result.error = "the application did not launch";
      return result;
    }
    ScriptPlayer player(script);
    for (long frame = 0; frame <= lastFrame && !session.isFinished(); ++frame) {
      if (!player.runDue(frame * kStep, session)) break;
      session.frame(static_cast<float>(kStep));
      ++result.frames;
    }
    // Copied before the failure check, so a failed run still lists what it wrote.
    result.screenshots = player.screenshots();
    result.reports = player.reports();
    if (player.failed()) {
      result.error = player.error();
      return result;
    }
    result.error = session.saveFailures();
    if (!result.error.empty()) return result;
  }
  result.ok = true;
  return result;
}
