/*
 * Actions that do their work in one go: step marks the action done and calls update(1), where the
 * concrete kind calls a function or changes its target node. startWithTarget clears the mark, so
 * the same object can be run again. Show, Hide, RemoveSelf and Place do nothing while there is no
 * target.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  _done = false;
}

void ActionInstant::step(float dt) {
  // Set before update, so a callback that asks isDone() already gets true. Nothing here reads the
  // action after update, which may run code that stops it.
  _done = true;
  update(1);
}

CallFunc* CallFunc::create(const std::function<void()>& function) {
  return createAutoreleased<CallFunc>(function);
}

bool CallFunc::init(const std::function<void()>& function) {
  _function = function;
  return true;
}

void CallFunc::update(float t) {
  // Through a copy: the function may stop this action and so drop the original.
  if (_function) {
    auto function = _function;
    function();
  }
}

CallFunc* CallFunc::clone() const {
  return create(_function);
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
  return createAutoreleased<CallFuncN>(function);
}

bool CallFuncN::init(const std::function<void(Node*)>& function) {
  _function = function;
  return true;
}

void CallFuncN::update(float t) {
  if (_function) {
    // Copied for the same reason as in CallFunc::update: the call may drop this action and
    // _function with it.
    auto function = _function;
    function(_target);
  }
}

CallFuncN* CallFuncN::clone() const {
  return create(_function);
}

Show* Show::create() {
  return createAutoreleased<Show>();
}
void Show::update(float t) {
  if (_target) _target->setVisible(true);
}
Show* Show::clone() const {
  return create();
}
// The opposite, not an undo: the node ends hidden even if it was already visible before Show ran.
ActionInstant* Show::reverse() const {
  return Hide::create();
}

Hide* Hide::create() {
  return createAutoreleased<Hide>();
}
void Hide::update(float t) {
  if (_target) _target->setVisible(false);
}
Hide* Hide::clone() const {
  return create();
}
ActionInstant* Hide::reverse() const {
  return Show::create();
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  return createAutoreleased<RemoveSelf>(cleanup);
}
bool RemoveSelf::init(bool cleanup) {
  _cleanup = cleanup;
  return true;
}
void RemoveSelf::update(float t) {
  if (_target) _target->removeFromParentAndCleanup(_cleanup);
}
RemoveSelf* RemoveSelf::clone() const {
  return create(_cleanup);
}

Place* Place::create(const Vec2& position) {
  return createAutoreleased<Place>(position);
}
bool Place::init(const Vec2& position) {
  _position = position;
  return true;
}
void Place::update(float t) {
  if (_target) _target->setPosition(_position);
}
Place* Place::clone() const {
  return create(_position);
}

}  // namespace engine
