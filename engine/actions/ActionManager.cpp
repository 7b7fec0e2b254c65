#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

ActionManager* s_instance = nullptr;

// What the slot of a removed action holds until compaction: an action that does nothing and is
// never done, so the step loop needs no test of empty slots. Never retained or released.
class NoAction final : public Action {
 public:
  Action* clone() const override { return nullptr; }
  void step(float) override {}
  bool stepAndCheckDone(float) override { return false; }
};

NoAction s_noAction;
Action* const kRemoved = &s_noAction;

// How many actions ahead the step loop asks for an action's lines.
constexpr size_t kPrefetchAhead = 8;

}  // namespace

ActionManager* ActionManager::getInstance() {
  if (!s_instance) {
    // The scheduler steps the manager, so it is created first and destroyed last.
    Scheduler* scheduler = Scheduler::getInstance();
    s_instance = new ActionManager();
    scheduler->scheduleUpdate(s_instance, Scheduler::PRIORITY_SYSTEM, false,
                              [](float dt) { s_instance->update(dt); });
    registerSingletonReset([] {
      ActionManager* dying = s_instance;
      s_instance = nullptr;
      if (Scheduler* live = Scheduler::peekInstance()) live->unscheduleAllForTarget(dying);
      delete dying;
    });
  }
  return s_instance;
}

ActionManager* ActionManager::peekInstance() {
  return s_instance;
}

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
  // Releasing targets may destroy nodes; they find no manager (peekInstance is null by now).
  std::vector<Element*> elements;
  elements.swap(_elements);
  std::unordered_map<const Node*, Element> byTarget;
  byTarget.swap(_byTarget);
  for (Element* element : elements) {
    if (!element) continue;
    for (Slot& slot : element->slots) {
      if (slot.action != kRemoved) slot.action->release();
    }
    element->target->release();
  }
}

uint64_t ActionManager::currentFrame() const {
  Scheduler* scheduler = Scheduler::peekInstance();
  return scheduler ? scheduler->getFrameIndex() : 0;
}

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto found = _byTarget.find(target);
  // The manager's own element: const here only because the look-up is.
  return found == _byTarget.end() ? nullptr : const_cast<Element*>(&found->second);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  auto [at, added] = _byTarget.try_emplace(target);
  Element* element = &at->second;
  if (added) {
    element->target = target;
    element->paused = paused;
    element->activeFrom = currentFrame();
    element->index = _elements.size();
    target->retain();
    _elements.push_back(element);
  }
  for (const Slot& slot : element->slots) {
    if (slot.action == action) {
      logError("ActionManager::addAction: the action is already running");
      return;
    }
  }
  action->retain();
  element->slots.push_back(Slot{action, currentFrame()});
  _runsStale = true;
  action->startWithTarget(target);
}

void ActionManager::removeSlot(Element& element, size_t index) {
  Action* action = element.slots[index].action;
  if (action == kRemoved) return;
  Slot& slot = element.slots[index];
  slot.action = kRemoved;
  // A frame's walk must not step it (its release may come first).
  if (slot.run < _runs.size() && _runs[slot.run].action == action)
    _runs[slot.run].action = kRemoved;
  markDirty(element);
  // Stopping may run code that touches the manager again; the slot is already empty.
  if (action->getTarget()) action->stop();
  // The action in its step is released by update() once the step returns.
  if (action != _stepping) action->release();
}

void ActionManager::markDirty(Element& element) {
  _needsCompact = true;
  _runsStale = true;  // compaction moves slots
  if (element.dirty) return;
  element.dirty = true;
  _dirty.push_back(&element);
}

// Holds compaction off while a removal walks an element (stopping an action may remove more).
struct ActionManager::Batch {
  explicit Batch(ActionManager& manager) : _manager(manager) { ++_manager._busy; }
  ~Batch() {
    if (--_manager._busy == 0 && _manager._needsCompact) _manager.compact();
  }
  ActionManager& _manager;
};

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Batch batch(*this);
  Element* element = find(action->getOriginalTarget());
  if (!element) return;
  for (size_t i = 0; i < element->slots.size(); ++i) {
    if (element->slots[i].action == action) {
      removeSlot(*element, i);
      return;
    }
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Batch batch(*this);
  Element* element = find(target);
  if (!element) return;
  for (size_t i = 0; i < element->slots.size(); ++i) {
    Action* action = element->slots[i].action;
    if (action != kRemoved && action->getTag() == tag) {
      removeSlot(*element, i);
      return;
    }
  }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  Batch batch(*this);
  Element* element = find(target);
  if (!element) return;
  for (size_t i = 0; i < element->slots.size(); ++i) {
    Action* action = element->slots[i].action;
    if (action != kRemoved && action->getTag() == tag) removeSlot(*element, i);
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Batch batch(*this);
  Element* element = find(target);
  if (!element) return;
  for (size_t i = 0; i < element->slots.size(); ++i)
    removeSlot(*element, i);
}

void ActionManager::removeAllActions() {
  Batch batch(*this);
  for (size_t e = 0; e < _elements.size(); ++e) {
    Element* element = _elements[e];
    if (!element) continue;
    for (size_t i = 0; i < element->slots.size(); ++i)
      removeSlot(*element, i);
  }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* element = find(target);
  if (!element) return nullptr;
  for (const Slot& slot : element->slots) {
    if (slot.action != kRemoved && slot.action->getTag() == tag) return slot.action;
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Element* element = find(target);
  if (!element) return 0;
  return static_cast<size_t>(
      std::count_if(element->slots.begin(), element->slots.end(),
                    [](const Slot& slot) { return slot.action != kRemoved; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
  size_t count = 0;
  for (const Element* element : _elements) {
    if (element) count += getNumberOfRunningActionsInTarget(element->target);
  }
  return count;
}

void ActionManager::pauseTarget(Node* target) {
  Element* element = find(target);
  if (!element) return;
  element->paused = true;
  // In a frame, its actions not stepped yet wait from now on.
  for (uint32_t r = element->firstRun; r < element->firstRun + element->runCount; ++r)
    _runs[r].action = kRemoved;
  _runsStale = true;
}

void ActionManager::resumeTarget(Node* target) {
  Element* element = find(target);
  if (!element || !element->paused) return;
  element->paused = false;
  // Resumed during this frame: counts from the next one.
  element->activeFrom = currentFrame();
  _runsStale = true;
}

bool ActionManager::isTargetPaused(Node* target) const {
  Element* element = find(target);
  return element && element->paused;
}

void ActionManager::makeRuns(uint64_t frame) {
  _runs.clear();
  _runsStale = false;
  for (Element* element : _elements) {
    if (!element) continue;  // a hole
    element->firstRun = static_cast<uint32_t>(_runs.size());
    const bool waits = element->activeFrom >= frame;   // resumed or added in this frame
    if (waits && !element->paused) _runsStale = true;  // it steps from a later frame on
    for (uint32_t i = 0; i < element->slots.size(); ++i) {
      Slot& slot = element->slots[i];
      slot.run = kNoRun;
      if (element->paused || waits || slot.action == kRemoved) continue;
      if (slot.activeFrom >= frame) {
        _runsStale = true;
        continue;
      }
      slot.run = static_cast<uint32_t>(_runs.size());
      _runs.push_back(Run{slot.action, element, i});
    }
    element->runCount = static_cast<uint32_t>(_runs.size()) - element->firstRun;
  }
}

void ActionManager::update(float dt) {
  Batch batch(*this);
  // Actions and targets added meanwhile wait for the next frame, so the runs made now are all
  // there is to step; removed ones are marked in them, and their slots compacted at the end.
  if (_runsStale && !_updating) makeRuns(currentFrame());
  const bool nested = _updating;
  _updating = true;
  const Run* runs = _runs.data();
  const size_t count = _runs.size();
  for (size_t r = 0; r < count; ++r) {
    // The step chases pointers (action, inner action, target) that a frame which also draws has
    // mostly pushed out of the cache: ask for the later actions ahead of their turn.
    if (r + kPrefetchAhead < count) __builtin_prefetch(runs[r + kPrefetchAhead].action);
    Action* action = runs[r].action;
    // afterStep reads the action from here; nothing else runs until the next step sets it.
    _stepping = action;
    bool done = action->stepAndCheckDone(dt);
    if (done || runs[r].action != action) afterStep(runs[r], done);
  }
  _stepping = nullptr;
  _updating = nested;
}

void ActionManager::afterStep(const Run& run, bool done) {
  Action* action = _stepping;
  _stepping = nullptr;
  Slot& slot = run.element->slots[run.slot];
  if (slot.action == kRemoved) {
    // Removed during its own step: its release was left to here (see removeSlot).
    action->release();
  } else if (done) {
    slot.action = kRemoved;
    markDirty(*run.element);
    action->stop();
    action->release();
  }
}

void ActionManager::compact() {
  // Releasing a target may run code that stops actions again: that only asks for another pass.
  if (_compacting) {
    _needsCompact = true;
    return;
  }
  _compacting = true;
  do {
    _needsCompact = false;
    // Elements stay at their index until here, so removal inside update() never shifts them.
    _dirtyNow.swap(_dirty);
    for (Element* element : _dirtyNow) {
      element->dirty = false;
      auto& slots = element->slots;
      slots.erase(std::remove_if(slots.begin(), slots.end(),
                                 [](const Slot& s) { return s.action == kRemoved; }),
                  slots.end());
      if (slots.empty()) {
        Node* target = element->target;
        _releasing.push_back(target);
        _elements[element->index] = nullptr;
        ++_holes;
        _byTarget.erase(target);  // the element goes with its map entry
      }
    }
    _dirtyNow.clear();
    if (_holes * 2 > _elements.size()) squeezeHoles();
    for (Node* target : _releasing)
      target->release();
    _releasing.clear();
  } while (_needsCompact);
  _compacting = false;
}

void ActionManager::squeezeHoles() {
  size_t kept = 0;
  for (Element* element : _elements) {
    if (!element) continue;
    element->index = kept;
    _elements[kept++] = element;
  }
  _elements.resize(kept);
  _holes = 0;
}

}  // namespace engine
