#include "engine/actions/ActionEase.h"

#include "engine/actions/Easing.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
  if (!action) return false;
  _inner = action;
  _inner->retain();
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

void ActionEase::update(float t) {
  _inner->update(ease(t));
}

// The per-frame path: one call less than going through update().
void ActionEase::updateAt(float elapsed) {
  _inner->update(ease(progressAt(elapsed)));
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
#define ENGINE_DEFINE_EASE(Name, Mirror, curve)         \
  Name* Name::create(ActionInterval* action) {          \
    return createAutoreleased<Name>(action);            \
  }                                                     \
  Name* Name::clone() const {                           \
    return create(_inner->clone());                     \
  }                                                     \
  ActionInterval* Name::reverse() const {               \
    return reversedUnder<Mirror>(_inner);               \
  }                                                     \
  float Name::ease(float t) const {                     \
    return easing::curve(t);                            \
  }                                                     \
  void Name::step(float dt) {                           \
    _elapsed += dt;                                     \
    updateAt(clampedElapsed());                         \
  }                                                     \
  bool Name::stepAndCheckDone(float dt) {               \
    return stepAndCheckDoneOf(*this, dt);               \
  }                                                     \
  void Name::update(float t) {                          \
    _inner->update(easing::curve(t));                   \
  }                                                     \
  void Name::updateAt(float elapsed) {                  \
    _inner->update(easing::curve(progressAt(elapsed))); \
  }

// NOLINTEND(bugprone-macro-parentheses)

ENGINE_DEFINE_EASE(EaseSineIn, EaseSineOut, sineIn)
ENGINE_DEFINE_EASE(EaseSineOut, EaseSineIn, sineOut)
ENGINE_DEFINE_EASE(EaseSineInOut, EaseSineInOut, sineInOut)
ENGINE_DEFINE_EASE(EaseBackIn, EaseBackOut, backIn)
ENGINE_DEFINE_EASE(EaseBackOut, EaseBackIn, backOut)
#undef ENGINE_DEFINE_EASE

}  // namespace engine
