#pragma once

#include <string>
#include <vector>

#include "FrameMeter.h"
#include "HostScript.h"

class HostSession;

// Carries out a host script's events on a session as game time reaches them, the same way in
// the window (real time) and headless (exact steps): an event runs before the first frame that
// would take the game past its time.
class ScriptPlayer {
 public:
  // `script` must outlive the player.
  explicit ScriptPlayer(const std::vector<ScriptEvent>& script);

  // Runs, in order, the events due once the game has run `gameTime` seconds. False when the run
  // is to end: at a quit, or at a screenshot that could not be written (then error() names it).
  bool runDue(double gameTime, HostSession& session);
  bool failed() const { return !_error.empty(); }
  const std::string& error() const { return _error; }
  const std::vector<std::string>& screenshots() const { return _screenshots; }
  // The lines the reports printed, in order.
  const std::vector<std::string>& reports() const { return _reports; }
  // Without a quit a scripted run ends one second after its last event.
  double endTime() const;

 private:
  const std::vector<ScriptEvent>& _script;
  size_t _next = 0;
  FrameMeter _meter;
  std::string _error;
  std::vector<std::string> _screenshots;
  std::vector<std::string> _reports;
};
