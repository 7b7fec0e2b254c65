#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Wraps an interval action: keeps its duration and feeds it the eased progress.
class ActionEase : public ActionInterval {
 public:
  bool initWithAction(ActionInterval* action);
  ~ActionEase() override;

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void updateAt(float elapsed) override;
  ActionInterval* getInnerAction() const { return _inner; }
  ActionEase* clone() const override = 0;

 protected:
  ActionEase() = default;
  virtual float ease(float t) const = 0;
  ActionInterval* _inner = nullptr;  // retained
};

// One easing class per curve; reverse() reverses the inner action under the mirrored curve.
#define ENGINE_DECLARE_EASE(Name)                                        \
  class Name : public ActionEase {                                       \
   public:                                                               \
    static Name* create(ActionInterval* action);                         \
    bool init(ActionInterval* action) { return initWithAction(action); } \
    Name* clone() const override;                                        \
    ActionInterval* reverse() const override;                            \
                                                                         \
   protected:                                                            \
    float ease(float t) const override;                                  \
  };

ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)
ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseBackInOut)
ENGINE_DECLARE_EASE(EaseBounceIn)
ENGINE_DECLARE_EASE(EaseBounceOut)
ENGINE_DECLARE_EASE(EaseBounceInOut)
ENGINE_DECLARE_EASE(EaseExponentialIn)
ENGINE_DECLARE_EASE(EaseExponentialOut)
ENGINE_DECLARE_EASE(EaseExponentialInOut)
ENGINE_DECLARE_EASE(EaseQuadraticActionIn)
ENGINE_DECLARE_EASE(EaseQuadraticActionOut)
ENGINE_DECLARE_EASE(EaseQuadraticActionInOut)
ENGINE_DECLARE_EASE(EaseCubicActionIn)
ENGINE_DECLARE_EASE(EaseCubicActionOut)
ENGINE_DECLARE_EASE(EaseCubicActionInOut)
#undef ENGINE_DECLARE_EASE

// Curves with a rate: t^rate and its mirror.
class EaseRateAction : public ActionEase {
 public:
  bool initWithAction(ActionInterval* action, float rate);
  float getRate() const { return _rate; }
  void setRate(float rate) { _rate = rate; }

 protected:
  float _rate = 2;
};

#define ENGINE_DECLARE_RATE_EASE(Name)                                                     \
  class Name : public EaseRateAction {                                                     \
   public:                                                                                 \
    static Name* create(ActionInterval* action, float rate);                               \
    bool init(ActionInterval* action, float rate) { return initWithAction(action, rate); } \
    Name* clone() const override;                                                          \
    ActionInterval* reverse() const override;                                              \
                                                                                           \
   protected:                                                                              \
    float ease(float t) const override;                                                    \
  };

ENGINE_DECLARE_RATE_EASE(EaseIn)
ENGINE_DECLARE_RATE_EASE(EaseOut)
ENGINE_DECLARE_RATE_EASE(EaseInOut)
#undef ENGINE_DECLARE_RATE_EASE

// Elastic curves with a period (default 0.3).
class EaseElastic : public ActionEase {
 public:
  bool initWithAction(ActionInterval* action, float period);
  float getPeriod() const { return _period; }

 protected:
  float _period = 0.3f;
};

#define ENGINE_DECLARE_ELASTIC_EASE(Name)                                                      \
  class Name : public EaseElastic {                                                            \
   public:                                                                                     \
    static Name* create(ActionInterval* action, float period = 0.3f);                          \
    bool init(ActionInterval* action, float period) { return initWithAction(action, period); } \
    Name* clone() const override;                                                              \
    ActionInterval* reverse() const override;                                                  \
                                                                                               \
   protected:                                                                                  \
    float ease(float t) const override;                                                        \
  };

ENGINE_DECLARE_ELASTIC_EASE(EaseElasticIn)
ENGINE_DECLARE_ELASTIC_EASE(EaseElasticOut)
ENGINE_DECLARE_ELASTIC_EASE(EaseElasticInOut)
#undef ENGINE_DECLARE_ELASTIC_EASE

}  // namespace engine
