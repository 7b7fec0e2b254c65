/*
 * One-shot actions that finish on their first step: callbacks, visibility, removal and placement.
 * Each kind puts its effect in update and leaves step, isDone and the restart to ActionInstant.
 * Arguments given to create are kept by init, and clone passes them to create again, so a clone
 * starts with no run state.
 */
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

// Runs once with t = 1 on its first step.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return _done; }
  ActionInstant* clone() const override = 0;

 protected:
  ActionInstant() = default;
  // Set by step and cleared by startWithTarget. Sequence, Spawn and Repeat drive their members
  // through updateAt and stop and do not read this flag.
  bool _done = false;
};

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(const std::function<void()>& function);
  bool init(const std::function<void()>& function);
  void update(float t) override;
  CallFunc* clone() const override;
  // A callback has no opposite, so the reverse calls the same function. Returning null instead
  // would make the reverse of a whole Sequence or Spawn holding it null.
  CallFunc* reverse() const override { return clone(); }

 protected:
  std::function<void()> _function;
};

// Calls back with the action's target.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(const std::function<void(Node*)>& function);
  bool init(const std::function<void(Node*)>& function);
  void update(float t) override;
  CallFuncN* clone() const override;
  CallFuncN* reverse() const override { return clone(); }

 protected:
  std::function<void(Node*)> _function;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  bool init() { return true; }
  void update(float t) override;
  Show* clone() const override;
  ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  bool init() { return true; }
  void update(float t) override;
  Hide* clone() const override;
  ActionInstant* reverse() const override;
};

// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  bool init(bool cleanup);
  void update(float t) override;
  RemoveSelf* clone() const override;
  // Still removes the node: the reverse does not add it back.
  RemoveSelf* reverse() const override { return clone(); }

 protected:
  bool _cleanup = true;
};

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  bool init(const Vec2& position);
  void update(float t) override;
  Place* clone() const override;
  // Places at the same point again; the position the node had before is not recorded.
  Place* reverse() const override { return clone(); }

 protected:
  Vec2 _position;
};

}  // namespace engine
