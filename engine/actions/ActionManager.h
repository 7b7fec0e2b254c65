#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once per frame (first thing in the scheduler's step). Retains
// running actions and their targets. An action added or resumed during frame k first counts the
// dt of frame k+1. Adding, stopping or removing actions (or their targets) from inside an
// action's step is safe.
class ActionManager {
 public:
  static ActionManager* getInstance();
  // The instance if one exists (destructors use it so they never create one).
  static ActionManager* peekInstance();
  ~ActionManager();

  // The target's actions wait while it is paused; `paused` applies when the target has no
  // actions yet.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  size_t getNumberOfRunningActions() const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(Node* target) const;

  void update(float dt);

 private:
  ActionManager();

  struct Slot {
    Action* action;  // retained; once removed, an action of the manager's own that does nothing
    uint64_t activeFrom;
  };
  static constexpr uint64_t kNever = UINT64_MAX;
  struct Element {
    Node* target;  // retained
    std::vector<Slot> slots;
    bool paused;
    uint64_t activeFrom;  // the first frame its actions step in; kNever while paused
    // Not before activeFrom nor any slot's: from that frame on its slots need no frame test.
    uint64_t allActiveFrom;
    size_t index = 0;    // in _elements
    bool dirty = false;  // has empty slots, listed in _dirty
  };

  Element* find(const Node* target) const;
  void removeSlot(Element& element, size_t index);
  // After a step (of _stepping, at `index`) that finished its action or changed the lists:
  // whether the element's other actions still step (not when the step paused their target).
  bool afterStep(Element& element, size_t index, bool done);
  // Steps the slots that element `e` has now; `CheckSlots` while some may be new this frame.
  template <bool CheckSlots>
  void stepSlots(size_t e, uint64_t frame, float dt);
  void markDirty(Element& element);
  void compact();
  void squeezeHoles();
  uint64_t currentFrame() const;

  // In order of first action; an element whose actions are all gone leaves a hole, and the holes
  // are squeezed out once they are as many as the elements, so compaction only visits the
  // elements that lost actions.
  std::vector<Element*> _elements;
  // What a hole points to: an element that never steps, so the step loop needs no test of holes.
  Element _hole{nullptr, {}, true, kNever, kNever};
  size_t _holes = 0;
  std::vector<Element*> _dirty;     // elements with empty slots, compacted when the work is done
  std::vector<Element*> _dirtyNow;  // the ones the running compaction pass works on
  // The elements themselves: a node-based map, so an element stays where it is while others come
  // and go (one allocation a target, not two).
  std::unordered_map<const Node*, Element> _byTarget;
  std::vector<Node*> _releasing;  // targets left without actions, released after compaction
  Action* _stepping = nullptr;    // the action in its step
  bool _changed = false;          // an action added or removed or a target paused since read
  struct Batch;
  int _busy = 0;  // update or removal in progress: compaction waits
  bool _needsCompact = false;
  bool _compacting = false;
};

}  // namespace engine
