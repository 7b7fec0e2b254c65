#include "HeadlessHost.h"

#include <cmath>

#include "HostSession.h"
#include "OffscreenTarget.h"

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
  if (!script.empty()) lastFrame = frameForTime(script.back().time + 1.0);
  {
    HostSession session(options, engine::Size(width, height), false);
    session.attachRenderer(offscreen.renderer(), false);
    if (!session.launch()) {
      result.error = "the application did not launch";
      return result;
    }
    size_t next = 0;
    bool quit = false;
    for (long frame = 0; !quit && frame <= lastFrame && !session.isFinished(); ++frame) {
      for (; next < script.size() && frameForTime(script[next].time) <= frame; ++next) {
        const ScriptEvent& event = script[next];
        engine::Vec2 point(event.x, event.y);
        switch (event.kind) {
          case ScriptEvent::Kind::Down:
            session.touchDown(point);
            break;
          case ScriptEvent::Kind::Move:
            session.touchMove(point);
            break;
          case ScriptEvent::Kind::Up:
            session.touchUp(point);
            break;
          case ScriptEvent::Kind::Tap:
            session.touchDown(point);
            session.touchUp(point);
            break;
          case ScriptEvent::Kind::Background:
            session.enterBackground();
            break;
          case ScriptEvent::Kind::Foreground:
            session.enterForeground();
            break;
          case ScriptEvent::Kind::Screenshot:
            if (!session.screenshot(event.path)) {
              result.error = "line " + std::to_string(event.line) + ": cannot write " + event.path;
              return result;
            }
            result.screenshots.push_back(event.path);
            break;
          case ScriptEvent::Kind::Quit:
            quit = true;
            break;
        }
      }
      if (quit) break;
      session.frame(static_cast<float>(kStep));
      ++result.frames;
    }
    result.error = session.saveFailures();
    if (!result.error.empty()) return result;
  }
  result.ok = true;
  return result;
}
