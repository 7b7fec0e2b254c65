#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Singletons.h"

namespace engine {
namespace {

Scheduler* s_instance = nullptr;

}  // namespace

Scheduler* Scheduler::getInstance() {
  if (!s_instance) {
    s_instance = new Scheduler();
    registerSingletonReset([] {
      Scheduler* dying = s_instance;
      s_instance = nullptr;
      delete dying;
    });
  }
  return s_instance;
}

Scheduler* Scheduler::peekInstance() {
  return s_instance;
}

Scheduler::~Scheduler() {
  for (Timer* timer : _timers)
    _timerMemory.recycle(timer);
  for (UpdateEntry* entry : _updates)
    _updateMemory.recycle(entry);
}

// --- targets ----------------------------------------------------------------------------------

Scheduler::TargetState& Scheduler::stateOf(void* target, bool paused) {
  auto [at, added] = _targets.try_emplace(target);
  if (added) {
    at->second.paused = paused;
    at->second.activeFrom = _frameIndex;
  }
  return at->second;
}

Scheduler::TargetState* Scheduler::findState(void* target) {
  auto found = _targets.find(target);
  return found == _targets.end() ? nullptr : &found->second;
}

bool Scheduler::isActive(void* target, uint64_t activeFrom) const {
  if (activeFrom >= _frameIndex) return false;
  auto found = _targets.find(target);
  return found == _targets.end() ||
         (!found->second.paused && found->second.activeFrom < _frameIndex);
}

void Scheduler::pauseTarget(void* target) {
  auto found = _targets.find(target);
  if (found != _targets.end()) found->second.paused = true;
}

void Scheduler::resumeTarget(void* target) {
  auto found = _targets.find(target);
  if (found == _targets.end() || !found->second.paused) return;
  found->second.paused = false;
  // Resumed during this frame: counts from the next one.
  found->second.activeFrom = _frameIndex;
}

bool Scheduler::isTargetPaused(void* target) const {
  auto found = _targets.find(target);
  return found != _targets.end() && found->second.paused;
}

// --- timers -----------------------------------------------------------------------------------

Scheduler::Timer* Scheduler::findTimerOf(const TargetState& state, const std::string& key) {
  for (Timer* timer = state.timers; timer; timer = timer->nextOfTarget) {
    if (timer->key == key) return timer;
  }
  return nullptr;
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, void* target) const {
  auto found = _targets.find(target);
  return found == _targets.end() ? nullptr : findTimerOf(found->second, key);
}

void Scheduler::killTimer(Timer& timer, TargetState* state) {
  timer.dead = true;
  if (state) {
    if (timer.previousOfTarget) {
      timer.previousOfTarget->nextOfTarget = timer.nextOfTarget;
    } else if (state->timers == &timer) {
      state->timers = timer.nextOfTarget;
    }
    if (timer.nextOfTarget) timer.nextOfTarget->previousOfTarget = timer.previousOfTarget;
  }
  timer.previousOfTarget = timer.nextOfTarget = nullptr;
  deadAdded();
}

void Scheduler::killUpdate(UpdateEntry& entry, TargetState* state) {
  entry.dead = true;
  if (state && state->update == &entry) state->update = nullptr;
  deadAdded();
}

void Scheduler::deadAdded() {
  ++_dead;
  if (!_updating && !_purging && _dead > 32 && _dead * 2 > _timers.size() + _updates.size())
    purge();
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key, Ref* keepAlive) {
  if (!callback) return;
  // Scheduling a key again replaces the timer (also from inside its own callback).
  TargetState& state = stateOf(target, paused);
  if (Timer* old = findTimerOf(state, key)) killTimer(*old, &state);
  Timer* timer = _timerMemory.make(
      target, key, std::move(callback), std::max(0.0f, interval), std::max(0.0f, delay), repeat,
      repeat == REPEAT_FOREVER, delay <= 0, 0.0f, _frameIndex, false, nullptr, nullptr, keepAlive);
  _timers.push_back(timer);
  timer->nextOfTarget = state.timers;
  if (state.timers) state.timers->previousOfTarget = timer;
  state.timers = timer;
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused,
                         const std::string& key) {
  schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::scheduleOnce(Callback callback, void* target, float delay, const std::string& key) {
  auto found = _targets.find(target);
  bool paused = found != _targets.end() && found->second.paused;
  schedule(std::move(callback), target, 0, 0, delay, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
  TargetState* state = findState(target);
  if (Timer* timer = state ? findTimerOf(*state, key) : nullptr) killTimer(*timer, state);
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  return findTimer(key, target) != nullptr;
}

// --- per-frame callbacks ----------------------------------------------------------------------

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback callback) {
  if (!callback) return;
  unscheduleUpdate(target);
  TargetState& state = stateOf(target, paused);
  UpdateEntry* entry = _updateMemory.make(target, priority, std::move(callback), _frameIndex);
  state.update = entry;
  // After every entry of equal priority: equal priority keeps the order of scheduling. Most go
  // last, which needs no search through the others.
  if (_updates.empty() || _updates.back()->priority <= priority) {
    _updates.push_back(entry);
    return;
  }
  auto at = std::upper_bound(_updates.begin(), _updates.end(), priority,
                             [](int p, const UpdateEntry* e) { return p < e->priority; });
  _updates.insert(at, entry);
}

void Scheduler::unscheduleUpdate(void* target) {
  TargetState* state = findState(target);
  if (state && state->update) killUpdate(*state->update, state);
}

void Scheduler::unscheduleAllForTarget(void* target) {
  auto found = _targets.find(target);
  if (found == _targets.end()) return;
  // Taken out first: a purge that killing starts must not meet the state half emptied.
  TargetState state = found->second;
  _targets.erase(found);
  for (Timer* timer = state.timers; timer;) {
    Timer* next = timer->nextOfTarget;
    killTimer(*timer, nullptr);
    timer = next;
  }
  if (state.update) killUpdate(*state.update, nullptr);
}

// --- posted functions -------------------------------------------------------------------------

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
  std::lock_guard<std::mutex> lock(_postedMutex);
  _posted.push_back(std::move(function));
}

void Scheduler::runFunctionsPostedToMainThread() {
  {
    std::lock_guard<std::mutex> lock(_postedMutex);
    if (_posted.empty()) return;
    _running.swap(_posted);
  }
  // Functions posted while these run wait for the next frame.
  for (auto& function : _running) {
    if (function) function();
  }
  _running.clear();
}

// --- the step ---------------------------------------------------------------------------------

void Scheduler::fire(Timer& timer, float dt) {
  // The callback may unschedule or replace its own timer: that only marks it dead, and dead
  // timers are deleted after the step, so the timer and its callback outlive the call.
  if (!timer.forever) {
    if (timer.repeat == 0) {
      killTimer(timer, findState(timer.target));
    } else {
      --timer.repeat;
    }
  }
  RefPtr<Ref> hold(timer.keepAlive);
  timer.callback(dt);
}

void Scheduler::update(float dt) {
  _updating = true;

  // Per-frame callbacks (the action manager first, at the system priority). Entries added
  // during the loop start next frame; removed ones are skipped and purged after it. The walk
  // goes over a copy: an entry inserted ahead of the current one (a lower priority) would
  // otherwise shift the rest, running one twice and pushing the last out of the frame.
  _updatesThisFrame.assign(_updates.begin(), _updates.end());
  for (UpdateEntry* entry : _updatesThisFrame) {
    if (entry->dead || !isActive(entry->target, entry->activeFrom)) continue;
    entry->callback(dt);
  }
  _updatesThisFrame.clear();

  // Timers, in order of scheduling.
  size_t timerCount = _timers.size();
  for (size_t i = 0; i < timerCount; ++i) {
    Timer* timer = _timers[i];
    if (timer->dead || !isActive(timer->target, timer->activeFrom)) continue;
    if (timer->interval <= 0 && timer->delayDone) {
      // Every frame: one firing per frame, with the frame's dt.
      fire(*timer, dt);
      continue;
    }
    timer->elapsed += dt;
    if (!timer->delayDone) {
      if (timer->elapsed < timer->delay) continue;
      timer->elapsed -= timer->delay;
      timer->delayDone = true;
      fire(*timer, timer->delay);
      if (timer->interval <= 0) {
        timer->elapsed = 0;
        continue;
      }
    }
    // Catch up: one firing per whole interval covered.
    while (!timer->dead && timer->elapsed >= timer->interval) {
      timer->elapsed -= timer->interval;
      fire(*timer, timer->interval);
    }
  }

  _updating = false;
  if (_dead > 0 && !_purging) purge();
}

void Scheduler::purge() {
  // Deleting a callback may unschedule more: those wait for the next purge.
  _purging = true;
  _dead = 0;
  auto deadTimer = [this](Timer* timer) {
    if (!timer->dead) return false;
    _timerMemory.recycle(timer);
    return true;
  };
  _timers.erase(std::remove_if(_timers.begin(), _timers.end(), deadTimer), _timers.end());
  auto deadEntry = [this](UpdateEntry* entry) {
    if (!entry->dead) return false;
    _updateMemory.recycle(entry);
    return true;
  };
  _updates.erase(std::remove_if(_updates.begin(), _updates.end(), deadEntry), _updates.end());
  _purging = false;
}

}  // namespace engine
