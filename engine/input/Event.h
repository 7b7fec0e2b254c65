#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of everything the event dispatcher hands to listeners.
class Event : public Ref {
 public:
  enum class Type { TOUCH, KEYBOARD, CUSTOM };

  explicit Event(Type type) : _type(type) {}

  Type getType() const { return _type; }
  // A listener stops the event from reaching the listeners after it.
  void stopPropagation() { _stopped = true; }
  bool isStopped() const { return _stopped; }
  // The node of the listener being called (null for listeners bound to no node).
  Node* getCurrentTarget() const { return _currentTarget; }
  void setCurrentTarget(Node* target) { _currentTarget = target; }

 private:
  Type _type;
  bool _stopped = false;
  Node* _currentTarget = nullptr;
};

}  // namespace engine
