#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time, run by the action manager.
//
// Life of an action: startWithTarget (reads start values), then step(dt) once per frame until
// isDone(), then stop(). update(t) applies the state at progress t (0 start, 1 end; easing may
// take it outside [0, 1]).
class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  virtual Action* clone() const = 0;
  virtual void startWithTarget(Node* target);
  // Ends the action without finishing it (also called once it is done).
  virtual void stop();
  virtual void step(float dt) = 0;
  virtual void update(float t) {}
  virtual bool isDone() const { return true; }
  // The action manager's call each frame: step(dt), then isDone(). Final classes answer both in
  // one call.
  virtual bool stepAndCheckDone(float dt);

  Node* getTarget() const { return _target; }
  Node* getOriginalTarget() const { return _originalTarget; }
  void setTag(int tag) { _tag = tag; }
  int getTag() const { return _tag; }
  void setFlags(unsigned flags) { _flags = flags; }
  unsigned getFlags() const { return _flags; }

 protected:
  Action() = default;

  Node* _target = nullptr;
  Node* _originalTarget = nullptr;
  int _tag = INVALID_TAG;
  unsigned _flags = 0;
};

// An action with a duration (0 for instant actions).
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return _duration; }
  void setDuration(float duration) { _duration = duration; }

  FiniteTimeAction* clone() const override = 0;
  // The same change backwards, or null (with a logged error) when there is none.
  virtual FiniteTimeAction* reverse() const;

  // Applies the state `elapsed` seconds in. Composite actions override it to split time between
  // their steps exactly; the default maps it to update(elapsed / duration).
  virtual void updateAt(float elapsed);

 protected:
  FiniteTimeAction() = default;
  float _duration = 0;
};

}  // namespace engine
