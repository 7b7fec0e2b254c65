/*
 * Runs actions that take time: step adds dt and hands the clamped elapsed seconds to updateAt, and
 * the concrete kinds turn progress into a position, angle, scale, opacity or colour. These read
 * the node's state in startWithTarget, so they must be started before they are updated. The kinds
 * that wrap other actions retain them and drive them in the order startWithTarget, updateAt, stop.
 * An inner update may run a callback that stops the whole action, so the loops check _target
 * before they go on and return when it is null.
 */
#include "engine/actions/ActionInterval.h"

#include "engine/actions/IntervalUpdates.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

void retainAll(const std::vector<FiniteTimeAction*>& actions) {
  for (FiniteTimeAction* action : actions)
    action->retain();
}

// Clears the list as well, so no pointer stays behind after its reference is given up.
void releaseAll(std::vector<FiniteTimeAction*>& actions) {
  for (FiniteTimeAction* action : actions)
    action->release();
  actions.clear();
}

// Keeps the order and any duplicates; each entry is retained and released on its own.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<FiniteTimeAction*> list;
  for (FiniteTimeAction* action : actions) {
    if (action) list.push_back(action);
  }
  return list;
}

// Calls through each pointer unchecked, so the list must hold no null. Spawn's list qualifies,
// having passed through withoutNulls in init.
std::vector<FiniteTimeAction*> clones(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<FiniteTimeAction*> list;
  list.reserve(actions.size());
  for (FiniteTimeAction* action : actions)
    list.push_back(action->clone());
  return list;
}

// Rounds to the nearest value, halves away from zero, then clamps: 127.5 gives 128, and an easing
// that overshoots to 270 or -12 gives 255 or 0 instead of wrapping round. The bounds are long
// because lround returns long and clamp needs one type.
uint8_t toByte(float value) {
  return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

// --- ActionInterval ---------------------------------------------------------------------------

bool ActionInterval::initWithDuration(float duration) {
  // A negative duration becomes 0. clampedElapsed relies on this, as std::clamp needs its lower
  // bound not to exceed the upper one.
  _duration = std::max(0.0f, duration);
  _elapsed = 0;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  _elapsed = 0;
}

void ActionInterval::step(float dt) {
  // _elapsed itself is left unclamped and may pass the duration; only the value given to updateAt
  // is held to [0, _duration]. With a duration of 1, going from 0.9 by 0.3 applies 1.0, and
  // isDone() then sees 1.2.
  _elapsed += dt;
  updateAt(clampedElapsed());
}

// The fallback for kinds without a reverse of their own, such as ScaleTo, FadeTo and TintTo. The
// wrapping kinds answer this null with a null of their own.
ActionInterval* ActionInterval::reverse() const {
  logError("ActionInterval::reverse: this action has no reverse");
  return nullptr;
}

// --- Sequence ---------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Sequence>(actions);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
  return create(first, second);
}

// Lays the steps end to end: durations 1, 0 and 2 give the spans [0, 1], [1, 1] and [1, 3]. Each
// start is the very float of the previous end, and the last end is the sequence's duration, so an
// elapsed time clamped to the duration reaches the end of the last step exactly.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  float end = 0;
  for (FiniteTimeAction* action : withoutNulls(actions)) {
    action->retain();
    float start = end;
    end += action->getDuration();
    _steps.push_back(Step{action, start, end});
  }
  return initWithDuration(end);
}

Sequence::~Sequence() {
  for (Step& step : _steps)
    step.action->release();
}

// Starts no step yet; updateAt does so when a step's turn comes. A MoveTo in second place
// therefore measures from where the first step left the node.
void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _current = 0;
  _currentStarted = false;
}

void Sequence::stop() {
  // Only the running step needs a stop: earlier ones got theirs when they finished, and later ones
  // have not been started.
  if (_current < _steps.size() && _currentStarted) _steps[_current].action->stop();
  _currentStarted = false;
  ActionInterval::stop();
}

void Sequence::update(float t) {
  updateAt(t * _duration);
}

// Takes the steps from _current onwards as far as the time reaches. With spans [0, 1], [1, 1] and
// [1, 3], a first call at 1.5 starts, finishes and stops the first two in order, then starts the
// third and updates it at 0.5. Once _current equals the count, further calls do nothing until the
// next startWithTarget.
void Sequence::updateAt(float elapsed) {
  size_t count = _steps.size();
  if (_currentStarted && _current < count) {
    // Most frames stay inside the running step.
    const Step& step = _steps[_current];
    if (elapsed >= step.start && elapsed < step.end) {
      step.action->updateAt(elapsed - step.start);
      return;
    }
  }
  if (count == 0) return;
  Node* target = _target;
  if (_current < count && elapsed < _steps[_current].start) {
    // Back in time (an easing that undershoots): restart the step that holds it.
    if (_currentStarted) _steps[_current].action->stop();
    // Steps of zero length are passed over too if they lie after the new time, so they run again
    // when time moves forward. A time below 0 stops at step 0, which then gets a negative time.
    while (_current > 0 && elapsed < _steps[_current].start)
      --_current;
    _currentStarted = false;
  }
  // Finish every step whose end the time has reached: final update, then stop, in order.
  while (_current < count && elapsed >= _steps[_current].end) {
    FiniteTimeAction* action = _steps[_current].action;
    if (!_currentStarted) action->startWithTarget(target);
    // Set before the update, so that stop() called from inside the step finds it started and stops
    // it.
    _currentStarted = true;
    action->updateAt(action->getDuration());
    // Leaving here also avoids a second stop: Sequence::stop has already stopped this step and
    // cleared _currentStarted.
    if (!_target) return;  // a step stopped the sequence
    action->stop();
    _currentStarted = false;
    ++_current;
  }
  if (_current >= count) return;
  const Step& step = _steps[_current];
  if (!_currentStarted) {
    step.action->startWithTarget(target);
    _currentStarted = true;
  }
  step.action->updateAt(elapsed - step.start);
}

// Copies the steps, not the progress: init works out the spans afresh and the clone begins
// unstarted.
Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> list;
  for (const Step& step : _steps)
    list.push_back(step.action->clone());
  return create(list);
}

// Reverses each step and also their order. One step without a reverse makes the whole result null,
// rather than a sequence with a gap.
Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> list;
  for (auto it = _steps.rbegin(); it != _steps.rend(); ++it) {
    FiniteTimeAction* reversed = it->action->reverse();
    if (!reversed) return nullptr;
    list.push_back(reversed);
  }
  return create(list);
}

// --- Spawn ------------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Spawn>(actions);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
  return create(first, second);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  _actions = withoutNulls(actions);
  retainAll(_actions);
  // One flag per member, in the same order as _actions.
  _finished.assign(_actions.size(), 0);
  float longest = 0;
  for (FiniteTimeAction* action : _actions)
    longest = std::max(longest, action->getDuration());
  return initWithDuration(longest);
}

Spawn::~Spawn() {
  releaseAll(_actions);
}

// Starts every member at once, unlike Sequence, so all of them read the node's state as it is
// before any has changed it.
void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  std::fill(_finished.begin(), _finished.end(), 0);
  for (FiniteTimeAction* action : _actions)
    action->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < _actions.size(); ++i) {
    // Members already finished have been stopped in updateAt. Marking the rest as finished keeps a
    // repeated stop from reaching them twice.
    if (!_finished[i]) _actions[i]->stop();
    _finished[i] = 1;
  }
  ActionInterval::stop();
}

void Spawn::update(float t) {
  updateAt(t * _duration);
}

// With members of 1 and 3 seconds, a call at 1.2 gives the first its final update at 1, stops it
// and marks it, while the second is updated at 1.2. Later calls skip the first, so a callback
// beside a longer member runs once.
void Spawn::updateAt(float elapsed) {
  for (size_t i = 0; i < _actions.size(); ++i) {
    if (_finished[i]) continue;
    FiniteTimeAction* action = _actions[i];
    float duration = action->getDuration();
    if (elapsed >= duration && duration < _duration) {
      // A shorter member ends and holds its end state.
      action->updateAt(duration);
      // Spawn::stop has by now stopped each unfinished member, this one included, so the loop must
      // not touch them again.
      if (!_target) return;
      action->stop();
      _finished[i] = 1;
    } else {
      // The longest members follow the spawn's time, overshoot included; stop() ends them.
      action->updateAt(elapsed);
      if (!_target) return;
    }
  }
}

Spawn* Spawn::clone() const {
  return create(clones(_actions));
}

Spawn* Spawn::reverse() const {
  std::vector<FiniteTimeAction*> list;
  for (FiniteTimeAction* action : _actions) {
    FiniteTimeAction* reversed = action->reverse();
    if (!reversed) return nullptr;
    list.push_back(reversed);
  }
  return create(list);
}

// --- Repeat -----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (!action) return false;
  _inner = action;
  _inner->retain();
  _times = times;
  // Zero times gives a duration of 0, and the inner action is then neither started nor updated.
  return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
  safeRelease(_inner);
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _completed = 0;
  if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
  // While runs remain, the inner action is started, so it needs a stop. Setting _completed to
  // _times afterwards makes later calls of stop or updateAt leave it alone.
  if (_completed < _times) _inner->stop();
  _completed = _times;
  ActionInterval::stop();
}

void Repeat::update(float t) {
  updateAt(t * _duration);
}

// With a length of 0.5 and 3 times, a first call at 1.2 finishes the runs ending at 0.5 and 1.0,
// then updates the third at 0.2. Run ends are computed from the count rather than by repeated
// subtraction, so rounding does not build up. An inner action of zero length goes through all its
// remaining runs in a single call.
void Repeat::updateAt(float elapsed) {
  float length = _inner->getDuration();
  Node* target = _target;
  // Each whole run covered gets its final update and stop, then the inner action restarts.
  while (_completed < _times &&
         (length <= 0 || elapsed >= length * static_cast<float>(_completed + 1))) {
    _inner->updateAt(length);
    if (!_target) return;
    _inner->stop();
    ++_completed;
    // Not restarted after the last run, so the inner action stays stopped in its end state.
    if (_completed < _times) _inner->startWithTarget(target);
  }
  if (_completed < _times) _inner->updateAt(elapsed - length * static_cast<float>(_completed));
}

Repeat* Repeat::clone() const {
  return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const {
  FiniteTimeAction* reversed = _inner->reverse();
  return reversed ? create(reversed, _times) : nullptr;
}

// --- RepeatForever ----------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
  return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
  if (!action) return false;
  _inner = action;
  _inner->retain();
  return initWithDuration(action->getDuration());
}

RepeatForever::~RepeatForever() {
  safeRelease(_inner);
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _innerElapsed = 0;
  _inner->startWithTarget(target);
}

void RepeatForever::stop() {
  // The target tells whether the inner action is still running, as there is no count of runs to go
  // by.
  if (_inner->getTarget()) _inner->stop();
  ActionInterval::stop();
}

// Keeps its own clock, _innerElapsed, and leaves _elapsed untouched. With a length of 0.5, a step
// of 1.2 finishes two runs and updates the third at about 0.2.
void RepeatForever::step(float dt) {
  Node* target = _target;
  float length = _inner->getDuration();
  _innerElapsed += dt;
  // Handled apart because the loop below subtracts the length, and with a length of 0 it would
  // never end.
  if (length <= 0) {
    // An instant inner action runs once per frame.
    _inner->updateAt(0);
    if (!_target) return;
    _inner->stop();
    _inner->startWithTarget(target);
    _innerElapsed = 0;
    return;
  }
  while (_innerElapsed >= length) {
    _inner->updateAt(length);
    if (!_target) return;
    _inner->stop();
    _innerElapsed -= length;
    // Restarting reads the node's state anew, so an inner MoveBy goes on from where the last run
    // ended instead of jumping back.
    _inner->startWithTarget(target);
  }
  _inner->updateAt(_innerElapsed);
}

RepeatForever* RepeatForever::clone() const {
  return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
  FiniteTimeAction* reversed = _inner->reverse();
  return reversed ? create(reversed) : nullptr;
}

// --- DelayTime --------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
  return createAutoreleased<DelayTime>(duration);
}

// The class has no update of its own: it only lets time pass, which in a Sequence holds back the
// next step.
DelayTime* DelayTime::clone() const {
  return create(_duration);
}

// --- MoveBy / MoveTo --------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
  _delta = delta;
  return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _startPosition = _previousPosition = target->getPosition();
}

void MoveBy::update(float t) {
  moveAt(t);
}

MoveBy* MoveBy::clone() const {
  return create(_duration, _delta);
}

// The same distance the other way, from wherever the node is when the reverse starts: (10, -5)
// becomes (-10, 5).
MoveBy* MoveBy::reverse() const {
  return create(_duration, -_delta);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
  _endPosition = position;
  return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Worked out at each start, so a repeated or cloned move fits the node's position at that time.
  // From (10, 0) to (30, 0) the delta is (20, 0); a second run begins at the end point and has a
  // delta of zero.
  _delta = _endPosition - target->getPosition();
}

MoveTo* MoveTo::clone() const {
  return create(_duration, _endPosition);
}

// Must override MoveBy's version, which would negate _delta, a value that means nothing here
// before a start.
MoveTo* MoveTo::reverse() const {
  logError("MoveTo::reverse: a move to a point has no reverse");
  return nullptr;
}

// --- RotateTo / RotateBy ----------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
  return createAutoreleased<RotateTo>(duration, degrees, degrees);
}

RotateTo* RotateTo::create(float duration, float degreesX, float degreesY) {
  return createAutoreleased<RotateTo>(duration, degreesX, degreesY);
}

bool RotateTo::init(float duration, float degreesX, float degreesY) {
  _dstX = degreesX;
  _dstY = degreesY;
  return initWithDuration(duration);
}

namespace {

// The turn from `from` to `to` the short way, in (-180, 180].
float shortestTurn(float from, float to) {
  // fmod keeps the sign of its first argument, so diff lies in (-360, 360) and one correction is
  // enough. From 350 to 10 the difference of -340 becomes 20; from 10 to 350 the 340 becomes -20.
  float diff = std::fmod(to - from, 360.0f);
  if (diff > 180) diff -= 360;
  // Includes -180 itself, so a half turn comes out as +180 whichever way it was asked for.
  if (diff <= -180) diff += 360;
  return diff;
}

}  // namespace

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _startX = target->getRotationSkewX();
  _startY = target->getRotationSkewY();
  // The two axes are handled apart and may turn in opposite directions if they start at different
  // angles.
  _diffX = shortestTurn(_startX, _dstX);
  _diffY = shortestTurn(_startY, _dstY);
}

void RotateTo::update(float t) {
  if (!_target) return;
  // At the end the node holds the asked angle itself (not the same angle plus turns).
  float x = t == 1 ? _dstX : _startX + _diffX * t;
  // From 350 to 10 the sum would end at 370, while the node is given 10.
  float y = t == 1 ? _dstY : _startY + _diffY * t;
  _target->setRotationSkewX(x);
  _target->setRotationSkewY(y);
}

RotateTo* RotateTo::clone() const {
  return create(_duration, _dstX, _dstY);
}

RotateTo* RotateTo::reverse() const {
  logError("RotateTo::reverse: a turn to an angle has no reverse");
  return nullptr;
}

RotateBy* RotateBy::create(float duration, float degrees) {
  return createAutoreleased<RotateBy>(duration, degrees, degrees);
}

RotateBy* RotateBy::create(float duration, float degreesX, float degreesY) {
  return createAutoreleased<RotateBy>(duration, degreesX, degreesY);
}

bool RotateBy::init(float duration, float degreesX, float degreesY) {
  _deltaX = degreesX;
  _deltaY = degreesY;
  return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _startX = target->getRotationSkewX();
  _startY = target->getRotationSkewY();
}

// Sets the angle from the one at start, so two turns running on one node overwrite each other
// instead of adding up as MoveBy does. The delta is not shortened: 720 makes two full turns.
void RotateBy::update(float t) {
  if (!_target) return;
  _target->setRotationSkewX(_startX + _deltaX * t);
  _target->setRotationSkewY(_startY + _deltaY * t);
}

RotateBy* RotateBy::clone() const {
  return create(_duration, _deltaX, _deltaY);
}

RotateBy* RotateBy::reverse() const {
  return create(_duration, -_deltaX, -_deltaY);
}

// --- ScaleTo / ScaleBy ------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
  return createAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  _endX = scaleX;
  _endY = scaleY;
  return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _startX = target->getScaleX();
  _startY = target->getScaleY();
  // Copied because ScaleBy shares these fields but computes its final scale; both kinds thus leave
  // _final and _delta in the same form, whatever _endX and _endY mean.
  _finalX = _endX;
  _finalY = _endY;
  _deltaX = _endX - _startX;
  _deltaY = _endY - _startY;
}

void ScaleTo::update(float t) {
  scaleAt(t);
}

ScaleTo* ScaleTo::clone() const {
  return create(_duration, _endX, _endY);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
  return createAutoreleased<ScaleBy>(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target) {
  // Not ScaleTo's: that one reads _endX/_endY as the scale to reach, here they are factors.
  ActionInterval::startWithTarget(target);  // NOLINT(bugprone-parent-virtual-call)
  _startX = target->getScaleX();
  _startY = target->getScaleY();
  // _endX/_endY hold the factors here.
  _finalX = _startX * _endX;
  // At a scale of 2, a factor of 1.5 gives a final scale of 3 and a delta of 1.
  _finalY = _startY * _endY;
  _deltaX = _finalX - _startX;
  _deltaY = _finalY - _startY;
}

// Needed although the fields are ScaleTo's: the inherited clone would build a ScaleTo and take the
// factors for scales to reach.
ScaleBy* ScaleBy::clone() const {
  return create(_duration, _endX, _endY);
}

ScaleBy* ScaleBy::reverse() const {
  return create(_duration, 1 / _endX, 1 / _endY);
}

// --- FadeTo / FadeIn / FadeOut ----------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
  _toOpacity = opacity;
  return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _fromOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!_target) return;
  // The bytes are promoted to int before the subtraction, so fading down works: from 200 to 50 the
  // difference is -150, and t = 0.5 gives 125.
  _target->setOpacity(toByte(_fromOpacity + (_toOpacity - _fromOpacity) * t));
}

FadeTo* FadeTo::clone() const {
  return create(_duration, _toOpacity);
}

// Fades from the opacity the node has at start, which is not set to 0 first; on a node already at
// 255 nothing visible happens.
FadeIn* FadeIn::create(float duration) {
  return createAutoreleased<FadeIn>(duration, 255);
}
FadeIn* FadeIn::clone() const {
  return create(_duration);
}
// Ends at 0, not at the opacity the node had before the fade in.
FadeTo* FadeIn::reverse() const {
  return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float duration) {
  return createAutoreleased<FadeOut>(duration, 0);
}
FadeOut* FadeOut::clone() const {
  return create(_duration);
}
FadeTo* FadeOut::reverse() const {
  return FadeIn::create(_duration);
}

// --- TintTo ----------------------------------------------------------------------------------

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
  return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
  return createAutoreleased<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
  _to = color;
  return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _from = target->getColor();
}

// Each channel is interpolated by itself from the colour read at start, and toByte holds it in
// range when an easing overshoots.
void TintTo::update(float t) {
  if (!_target) return;
  _target->setColor(Color3B(toByte(_from.r + (_to.r - _from.r) * t),
                            toByte(_from.g + (_to.g - _from.g) * t),
                            toByte(_from.b + (_to.b - _from.b) * t)));
}

TintTo* TintTo::clone() const {
  return create(_duration, _to);
}

// --- TargetedAction ---------------------------------------------------------------------------

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
  return createAutoreleased<TargetedAction>(target, action);
}

bool TargetedAction::init(Node* target, FiniteTimeAction* action) {
  // Checked before anything is retained, so a refused call leaves no reference to give back.
  if (!target || !action) return false;
  _forcedTarget = target;
  _forcedTarget->retain();
  _inner = action;
  _inner->retain();
  return initWithDuration(action->getDuration());
}

TargetedAction::~TargetedAction() {
  safeRelease(_inner);
  safeRelease(_forcedTarget);
}

// The wrapper keeps the node it was run on as its own target, while the inner action works on
// _forcedTarget.
void TargetedAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _inner->startWithTarget(_forcedTarget);
}

void TargetedAction::stop() {
  if (_inner->getTarget()) _inner->stop();
  ActionInterval::stop();
}

void TargetedAction::update(float t) {
  _inner->update(t);
}

// Passes the seconds straight through, since both durations are equal. An inner Sequence thus gets
// the time itself, not one turned into a fraction and back.
void TargetedAction::updateAt(float elapsed) {
  _inner->updateAt(elapsed);
}

// The clone acts on the same node; only the inner action is copied.
TargetedAction* TargetedAction::clone() const {
  return create(_forcedTarget, _inner->clone());
}

TargetedAction* TargetedAction::reverse() const {
  FiniteTimeAction* reversed = _inner->reverse();
  return reversed ? create(_forcedTarget, reversed) : nullptr;
}

}  // namespace engine
