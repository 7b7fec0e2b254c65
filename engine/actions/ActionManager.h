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

  static constexpr uint32_t kNoRun = UINT32_MAX;
  struct Slot {
    Action* action;  // retained; once removed, an action of the manager's own that does nothing
    uint64_t activeFrom;
    uint32_t run = kNoRun;  // its entry in _runs, when the list was made with it
  };
  struct Element {
    Node* target;  // retained
    std::vector<Slot> slots;
    bool paused;
    uint64_t activeFrom;                  // the first frame its actions step in (unless paused)
    size_t index = 0;                     // in _elements
    bool dirty = false;                   // has empty slots, listed in _dirty
    uint32_t firstRun = 0, runCount = 0;  // its entries in _runs
  };
  // An action to step, in the order of the elements and their slots. Slots only move in
  // compaction, which never runs during a frame, so an entry finds its slot through a frame.
  struct Run {
    Action* action;  // what is stepped: kRemoved once removed, or its target paused, meanwhile
    Element* element;
    uint32_t slot;
  };

  Element* find(const Node* target) const;
  void removeSlot(Element& element, size_t index);
  // Lists the actions that step in `frame`.
  void makeRuns(uint64_t frame);
  // After a step that finished its action or marked its run (removed it, or paused its target).
  void afterStep(const Run& run, bool done);
  void markDirty(Element& element);
  void compact();
  void squeezeHoles();
  uint64_t currentFrame() const;

  // In order of first action; an element whose actions are all gone leaves a null hole, and the
  // holes are squeezed out once they are as many as the elements, so compaction only visits the
  // elements that lost actions.
  std::vector<Element*> _elements;
  size_t _holes = 0;
  std::vector<Element*> _dirty;     // elements with empty slots, compacted when the work is done
  std::vector<Element*> _dirtyNow;  // the ones the running compaction pass works on
  // The elements themselves: a node-based map, so an element stays where it is while others come
  // and go (one allocation a target, not two).
  std::unordered_map<const Node*, Element> _byTarget;
  std::vector<Node*> _releasing;  // targets left without actions, released after compaction
  // What a frame steps: one flat walk instead of one through every element's slots. Made again
  // at the start of a frame after anything was added, removed, paused or resumed, or while an
  // action waits for its first frame; in a frame, removing or pausing marks the entries instead.
  std::vector<Run> _runs;
  bool _runsStale = false;
  bool _updating = false;       // in update(): a nested update steps the same runs
  Action* _stepping = nullptr;  // the action in its step
  struct Batch;
  int _busy = 0;  // update or removal in progress: compaction waits
  bool _needsCompact = false;
  bool _compacting = false;
};

}  // namespace engine
