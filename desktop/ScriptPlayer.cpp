/*
 * Steps through the script with a single cursor, turning due events into calls on the session and
 * collecting screenshot paths and report lines. The cursor moves only forward, so no event runs
 * twice.
 */
#include "ScriptPlayer.h"

#include <cstdio>

#include "HostSession.h"

namespace {

// Headless game time is a whole number of 1/60 s steps: "at 0.5" is due after 30 of them,
// although they sum to 0.5 only approximately.
constexpr double kDueTolerance = 1e-6 / 60;

}  // namespace

ScriptPlayer::ScriptPlayer(const std::vector<ScriptEvent>& script) : _script(script) {}

// Takes the last entry as the latest, and an empty script ends at 0.
double ScriptPlayer::endTime() const {
  return _script.empty() ? 0 : _script.back().time + 1.0;
}

bool ScriptPlayer::runDue(double gameTime, HostSession& session) {
  // Stops at the first event not yet due, so the script must be sorted by time; a late call
  // catches up on several events at once.
  for (; _next < _script.size() && _script[_next].time <= gameTime + kDueTolerance; ++_next) {
    const ScriptEvent& event = _script[_next];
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
          _error = "line " + std::to_string(event.line) + ": cannot write " + event.path;
          // Returning skips the loop's own increment, so the cursor is moved past this event by
          // hand.
          ++_next;
          return false;
        }
        _screenshots.push_back(event.path);
        break;
      case ScriptEvent::Kind::Report: {
        FrameSpan span = _meter.lap(session.framesRun(), session.presentedFrames());
        _reports.push_back(FrameMeter::describe(event.path, span));
        std::printf("%s\n", _reports.back().c_str());
        // Flushed so that a report shows at once even when stdout is a pipe.
        std::fflush(stdout);
        break;
      }
      case ScriptEvent::Kind::Quit:
        ++_next;
        return false;
    }
  }
  return true;
}
