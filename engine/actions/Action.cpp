/*
 * Default behaviour for actions; stop clears the current target but keeps the original one.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  _originalTarget = _target = target;
}

bool Action::stepAndCheckDone(float dt) {
  step(dt);
  return isDone();
}

void Action::stop() {
  _target = nullptr;
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
  logError("FiniteTimeAction::reverse: this action has no reverse");
  return nullptr;
}

void FiniteTimeAction::updateAt(float elapsed) {
  // A zero duration jumps to progress 1 instead of dividing by zero.
  update(_duration > 0 ? elapsed / _duration : 1.0f);
}

}  // namespace engine
