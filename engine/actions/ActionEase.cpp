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
  _inner->update(ease(_duration > 0 ? elapsed / _duration : 1.0f));
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
  _rate = rate;
  return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
  _period = period;
  return ActionEase::initWithAction(action);
}

namespace {

// Reverses the inner action under the mirrored curve (null when the inner has no reverse).
template <class Ease, class... Args>
ActionInterval* reversedUnder(const ActionInterval* inner, Args... args) {
  ActionInterval* reversed = inner->reverse();
  return reversed ? Ease::create(reversed, args...) : nullptr;
}

}  // namespace

#define ENGINE_DEFINE_EASE(Name, Mirror, curve) \
  Name* Name::create(ActionInterval* action) {  \
    return createAutoreleased<Name>(action);    \
  }                                             \
  Name* Name::clone() const {                   \
    return create(_inner->clone());             \
  }                                             \
  ActionInterval* Name::reverse() const {       \
    return reversedUnder<Mirror>(_inner);       \
  }                                             \
  float Name::ease(float t) const {             \
    return easing::curve(t);                    \
  }

ENGINE_DEFINE_EASE(EaseSineIn, EaseSineOut, sineIn)
ENGINE_DEFINE_EASE(EaseSineOut, EaseSineIn, sineOut)
ENGINE_DEFINE_EASE(EaseSineInOut, EaseSineInOut, sineInOut)
ENGINE_DEFINE_EASE(EaseBackIn, EaseBackOut, backIn)
ENGINE_DEFINE_EASE(EaseBackOut, EaseBackIn, backOut)
ENGINE_DEFINE_EASE(EaseBackInOut, EaseBackInOut, backInOut)
ENGINE_DEFINE_EASE(EaseBounceIn, EaseBounceOut, bounceIn)
ENGINE_DEFINE_EASE(EaseBounceOut, EaseBounceIn, bounceOut)
ENGINE_DEFINE_EASE(EaseBounceInOut, EaseBounceInOut, bounceInOut)
ENGINE_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut, exponentialIn)
ENGINE_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn, exponentialOut)
ENGINE_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut, exponentialInOut)
ENGINE_DEFINE_EASE(EaseQuadraticActionIn, EaseQuadraticActionOut, quadraticIn)
ENGINE_DEFINE_EASE(EaseQuadraticActionOut, EaseQuadraticActionIn, quadraticOut)
ENGINE_DEFINE_EASE(EaseQuadraticActionInOut, EaseQuadraticActionInOut, quadraticInOut)
ENGINE_DEFINE_EASE(EaseCubicActionIn, EaseCubicActionOut, cubicIn)
ENGINE_DEFINE_EASE(EaseCubicActionOut, EaseCubicActionIn, cubicOut)
ENGINE_DEFINE_EASE(EaseCubicActionInOut, EaseCubicActionInOut, cubicInOut)
#undef ENGINE_DEFINE_EASE

#define ENGINE_DEFINE_PARAM_EASE(Name, Mirror, curve, param) \
  Name* Name::create(ActionInterval* action, float value) {  \
    return createAutoreleased<Name>(action, value);          \
  }                                                          \
  Name* Name::clone() const {                                \
    return create(_inner->clone(), param);                   \
  }                                                          \
  ActionInterval* Name::reverse() const {                    \
    return reversedUnder<Mirror>(_inner, param);             \
  }                                                          \
  float Name::ease(float t) const {                          \
    return easing::curve(t, param);                          \
  }

ENGINE_DEFINE_PARAM_EASE(EaseIn, EaseOut, rateIn, _rate)
ENGINE_DEFINE_PARAM_EASE(EaseOut, EaseIn, rateOut, _rate)
ENGINE_DEFINE_PARAM_EASE(EaseInOut, EaseInOut, rateInOut, _rate)
ENGINE_DEFINE_PARAM_EASE(EaseElasticIn, EaseElasticOut, elasticIn, _period)
ENGINE_DEFINE_PARAM_EASE(EaseElasticOut, EaseElasticIn, elasticOut, _period)
ENGINE_DEFINE_PARAM_EASE(EaseElasticInOut, EaseElasticInOut, elasticInOut, _period)
#undef ENGINE_DEFINE_PARAM_EASE

}  // namespace engine
