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
  // What updateAt feeds the curve.
  float progressAt(float elapsed) const { return _duration > 0 ? elapsed / _duration : 1.0f; }
  // The inner action's update; called directly for a move or a scale, the kinds eased most.
  void updateInner(float t);
  // Strictly inside the duration the progress is strictly inside (0, 1) (a quotient of floats
  // e < d rounds below 1): it needs no clamp, and the curve no test of its range (`Inside`).
  bool insideDuration(float elapsed) const { return elapsed > 0 && elapsed < _duration; }
  // The eased progress `elapsed` seconds in, under `Curve`.
  template <float (*Curve)(float), float (*Inside)(float)>
  float easedAt(float elapsed) const;
  // The manager's per-frame call of an eased action: step under `Curve` (`Inside` where the
  // progress is inside (0, 1)), then whether done.
  template <float (*Curve)(float), float (*Inside)(float)>
  bool stepUnder(float dt);
  // stepUnder's rest at the start, at the end or past it, out of line.
  template <float (*Curve)(float)>
  [[gnu::noinline]] bool stepOutside();
  bool updateInnerAndCheckDone(float t, bool done);
  // For an inner action of another kind than a move or a scale: its update, then whether done.
  [[gnu::noinline]] bool updateOtherAndCheckDone(float t);

  // Which update the inner action's is (of its exact class, so no override is skipped).
  enum class InnerKind : unsigned char { other, move, scale };
  ActionInterval* _inner = nullptr;  // retained
  InnerKind _innerKind = InnerKind::other;
};

// One easing class per curve; reverse() reverses the inner action under the mirrored curve.
// The macro's argument is a class name, which cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
// Final, with the per-frame path (step, updateAt, update) calling the curve directly instead of
// through ease(): an eased action is stepped every frame.
#define ENGINE_DECLARE_EASE(Name)                                        \
  class Name final : public ActionEase {                                 \
   public:                                                               \
    static Name* create(ActionInterval* action);                         \
    bool init(ActionInterval* action) { return initWithAction(action); } \
    Name* clone() const override;                                        \
    ActionInterval* reverse() const override;                            \
    void step(float dt) override;                                        \
    bool stepAndCheckDone(float dt) override;                            \
    void update(float t) override;                                       \
    void updateAt(float elapsed) override;                               \
                                                                         \
   protected:                                                            \
    float ease(float t) const override;                                  \
  };

// NOLINTEND(bugprone-macro-parentheses)

ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)
ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
#undef ENGINE_DECLARE_EASE

}  // namespace engine
