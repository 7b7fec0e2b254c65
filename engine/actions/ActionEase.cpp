#include "engine/actions/ActionEase.h"

#include <typeinfo>

#include "engine/actions/Easing.h"
#include "engine/actions/IntervalUpdates.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
  if (!action) return false;
  _inner = action;
  _inner->retain();
  const std::type_info& kind = typeid(*action);
  if (kind == typeid(MoveBy) || kind == typeid(MoveTo)) {
    _innerKind = InnerKind::move;
  } else if (kind == typeid(ScaleTo) || kind == typeid(ScaleBy)) {
    _innerKind = InnerKind::scale;
  }
  return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
  safeRelease(_inner);
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _inner->startWithTarget(target);
}

void ActionEase::stop() {
  if (_inner->getTarget()) _inner->stop();
  ActionInterval::stop();
}

inline void ActionEase::updateInner(float t) {
  switch (_innerKind) {
    case InnerKind::move:
      static_cast<MoveBy*>(_inner)->moveAt(t);
      break;
    case InnerKind::scale:
      static_cast<ScaleTo*>(_inner)->scaleAt(t);
      break;
    case InnerKind::other:
      _inner->update(t);
      break;
  }
}

// A move's or a scale's update cannot change this action's time, so `done`, known before, is the
// answer; another kind's update is called out of line and the answer read after it.
inline bool ActionEase::updateInnerAndCheckDone(float t, bool done) {
  switch (_innerKind) {
    case InnerKind::move:
      static_cast<MoveBy*>(_inner)->moveAt(t);
      return done;
    case InnerKind::scale:
      static_cast<ScaleTo*>(_inner)->scaleAt(t);
      return done;
    case InnerKind::other:
      break;
  }
  return updateOtherAndCheckDone(t);
}

template <float (*Curve)(float), float (*Inside)(float)>
inline float ActionEase::easedAt(float elapsed) const {
  return insideDuration(elapsed) ? Inside(elapsed / _duration) : Curve(progressAt(elapsed));
}

template <float (*Curve)(float), float (*Inside)(float)>
inline bool ActionEase::stepUnder(float dt) {
  _elapsed += dt;
  // Inside the duration it is not done, and for a move or a scale the step calls nothing.
  if (insideDuration(_elapsed)) return updateInnerAndCheckDone(Inside(_elapsed / _duration), false);
  return stepOutside<Curve>();
}

template <float (*Curve)(float)>
bool ActionEase::stepOutside() {
  return updateInnerAndCheckDone(Curve(progressAt(clampedElapsed())), ActionInterval::isDone());
}

bool ActionEase::updateOtherAndCheckDone(float t) {
  _inner->update(t);
  return ActionInterval::isDone();
}

void ActionEase::update(float t) {
  updateInner(ease(t));
}

// The per-frame path: one call less than going through update().
void ActionEase::updateAt(float elapsed) {
  updateInner(ease(progressAt(elapsed)));
}

namespace {

// Reverses the inner action under the mirrored curve (null when the inner has no reverse).
template <class Ease>
ActionInterval* reversedUnder(const ActionInterval* inner) {
  ActionInterval* reversed = inner->reverse();
  return reversed ? Ease::create(reversed) : nullptr;
}

}  // namespace

// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names, not expressions
#define ENGINE_DEFINE_EASE(Name, Mirror, curve, inside)   \
  Name* Name::create(ActionInterval* action) {            \
    return createAutoreleased<Name>(action);              \
  }                                                       \
  Name* Name::clone() const {                             \
    return create(_inner->clone());                       \
  }                                                       \
  ActionInterval* Name::reverse() const {                 \
    return reversedUnder<Mirror>(_inner);                 \
  }                                                       \
  float Name::ease(float t) const {                       \
    return easing::curve(t);                              \
  }                                                       \
  void Name::step(float dt) {                             \
    _elapsed += dt;                                       \
    updateAt(clampedElapsed());                           \
  }                                                       \
  bool Name::stepAndCheckDone(float dt) {                 \
    return stepUnder<easing::curve, inside>(dt);          \
  }                                                       \
  void Name::update(float t) {                            \
    updateInner(easing::curve(t));                        \
  }                                                       \
  void Name::updateAt(float elapsed) {                    \
    updateInner(easedAt<easing::curve, inside>(elapsed)); \
  }

// NOLINTEND(bugprone-macro-parentheses)

// The last argument is the curve for progress inside (0, 1).
ENGINE_DEFINE_EASE(EaseSineIn, EaseSineOut, sineIn, easing::detail::sineInInside)
ENGINE_DEFINE_EASE(EaseSineOut, EaseSineIn, sineOut, easing::detail::sineOutInside)
ENGINE_DEFINE_EASE(EaseSineInOut, EaseSineInOut, sineInOut, easing::detail::sineInOutInside)
ENGINE_DEFINE_EASE(EaseBackIn, EaseBackOut, backIn, easing::backIn)
ENGINE_DEFINE_EASE(EaseBackOut, EaseBackIn, backOut, easing::backOut)
#undef ENGINE_DEFINE_EASE

}  // namespace engine
