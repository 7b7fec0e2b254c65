#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

// An action that lasts `duration` seconds: step adds dt to the elapsed time and applies
// update(min(elapsed / duration, 1)); done once the elapsed time reaches the duration.
class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float duration);
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return _elapsed >= _duration; }
  float getElapsed() const { return _elapsed; }
  ActionInterval* clone() const override = 0;
  ActionInterval* reverse() const override;

 protected:
  ActionInterval() = default;
  // What step applies once dt is added.
  float clampedElapsed() const { return std::clamp(_elapsed, 0.0f, _duration); }
  // The manager's per-frame call for a final class: its own step and isDone, called directly.
  template <class Final>
  static bool stepAndCheckDoneOf(Final& action, float dt) {
    action.Final::step(dt);
    return action.Final::isDone();
  }
  float _elapsed = 0;
};

template <class... A>
constexpr bool allActions = (std::is_convertible_v<A, FiniteTimeAction*> && ...);

// Runs its steps one after another. Each step gets its final update and stop before the next
// starts, even when one long frame jumps over several, so every callback runs once, in order.
// Null steps are skipped.
class Sequence final : public ActionInterval {
 public:
  template <class... A, class = std::enable_if_t<allActions<A...>>>
  static Sequence* create(A... actions) {
    return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
  }
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
  bool init(const std::vector<FiniteTimeAction*>& actions);
  ~Sequence() override;

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void updateAt(float elapsed) override;
  bool stepAndCheckDone(float dt) override { return stepAndCheckDoneOf(*this, dt); }
  Sequence* clone() const override;
  Sequence* reverse() const override;

 protected:
  struct Step {
    FiniteTimeAction* action;  // retained
    float start, end;          // in the sequence's time
  };
  std::vector<Step> _steps;
  size_t _current = 0;  // the step running (== size when all are done)
  bool _currentStarted = false;
};

// Runs its members together; lasts as long as the longest, the shorter hold their end state.
class Spawn : public ActionInterval {
 public:
  template <class... A, class = std::enable_if_t<allActions<A...>>>
  static Spawn* create(A... actions) {
    return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
  }
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
  bool init(const std::vector<FiniteTimeAction*>& actions);
  ~Spawn() override;

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void updateAt(float elapsed) override;
  Spawn* clone() const override;
  Spawn* reverse() const override;

 protected:
  std::vector<FiniteTimeAction*> _actions;  // retained
  std::vector<char> _finished;
};

// Runs the inner action `times` times; each restart keeps the surplus time.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  bool init(FiniteTimeAction* action, unsigned times);
  ~Repeat() override;

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void updateAt(float elapsed) override;
  Repeat* clone() const override;
  Repeat* reverse() const override;
  FiniteTimeAction* getInnerAction() const { return _inner; }

 protected:
  FiniteTimeAction* _inner = nullptr;  // retained
  unsigned _times = 0;
  unsigned _completed = 0;  // whole runs finished
};

// Runs the inner action again and again, keeping the surplus at each restart; never done.
class RepeatForever final : public ActionInterval {
 public:
  static RepeatForever* create(FiniteTimeAction* action);
  bool init(FiniteTimeAction* action);
  ~RepeatForever() override;

  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  bool stepAndCheckDone(float dt) override { return stepAndCheckDoneOf(*this, dt); }
  RepeatForever* clone() const override;
  RepeatForever* reverse() const override;
  FiniteTimeAction* getInnerAction() const { return _inner; }

 protected:
  FiniteTimeAction* _inner = nullptr;  // retained
  float _innerElapsed = 0;
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  bool init(float duration) { return initWithDuration(duration); }
  DelayTime* clone() const override;
  DelayTime* reverse() const override { return clone(); }
};

// Moves by a delta. Several MoveBy on one node add up: each applies only its own
// change since its previous update.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  bool init(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveBy* clone() const override;
  MoveBy* reverse() const override;
  // What update does, inline for eased moves (IntervalUpdates.h).
  inline void moveAt(float t);

 protected:
  Vec2 _delta;
  Vec2 _startPosition;
  Vec2 _previousPosition;
};

// Moves to a position read against the position at start.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  bool init(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  MoveTo* clone() const override;
  MoveTo* reverse() const override;

 protected:
  Vec2 _endPosition;
};

// Turns to an angle the shortest way (at most 180 degrees either way).
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  static RotateTo* create(float duration, float degreesX, float degreesY);
  bool init(float duration, float degreesX, float degreesY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateTo* clone() const override;
  RotateTo* reverse() const override;

 protected:
  float _dstX = 0, _dstY = 0;
  float _startX = 0, _startY = 0;
  float _diffX = 0, _diffY = 0;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  static RotateBy* create(float duration, float degreesX, float degreesY);
  bool init(float duration, float degreesX, float degreesY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateBy* clone() const override;
  RotateBy* reverse() const override;

 protected:
  float _deltaX = 0, _deltaY = 0;
  float _startX = 0, _startY = 0;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool init(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleTo* clone() const override;
  // What update does, inline for eased scales (IntervalUpdates.h).
  inline void scaleAt(float t);

 protected:
  float _endX = 1, _endY = 1;
  float _startX = 1, _startY = 1;
  float _deltaX = 0, _deltaY = 0;
  float _finalX = 1, _finalY = 1;
};

// Multiplies the scale at start.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  ScaleBy* clone() const override;
  ScaleBy* reverse() const override;
};

// Fades from the opacity at start.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool init(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FadeTo* clone() const override;

 protected:
  uint8_t _toOpacity = 255;
  uint8_t _fromOpacity = 255;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;
  FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;
  FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
  static TintTo* create(float duration, const Color3B& color);
  bool init(float duration, const Color3B& color);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  TintTo* clone() const override;

 protected:
  Color3B _to;
  Color3B _from;
};

// Runs an action on another node than the one it is run on.
class TargetedAction : public ActionInterval {
 public:
  static TargetedAction* create(Node* target, FiniteTimeAction* action);
  bool init(Node* target, FiniteTimeAction* action);
  ~TargetedAction() override;

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void updateAt(float elapsed) override;
  TargetedAction* clone() const override;
  TargetedAction* reverse() const override;

 protected:
  Node* _forcedTarget = nullptr;       // retained
  FiniteTimeAction* _inner = nullptr;  // retained
};

}  // namespace engine
