#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Recycler.h"

namespace engine {

class Ref;

constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

// Timers and per-frame callbacks, keyed by target (any pointer, usually a Node) and name.
//
// Timing: the director numbers its frames (beginFrame). Anything scheduled or resumed during
// frame k (or before frame k+1 starts) first counts the dt of frame k+1. A timer fires in the
// first frame in which its accumulated time reaches its delay or interval and keeps the surplus,
// so a long frame fires it once per whole interval it covers (capped by its repeat count).
// Scheduling, unscheduling, pausing and resuming from inside a callback are all safe.
class Scheduler {
 public:
  // Per-frame callbacks run in ascending priority; the action manager runs first.
  static constexpr int PRIORITY_SYSTEM = INT_MIN;
  static constexpr int PRIORITY_NON_SYSTEM_MIN = INT_MIN + 1;

  using Callback = std::function<void(float)>;

  static Scheduler* getInstance();
  // The instance if one exists (destructors use it so they never create one).
  static Scheduler* peekInstance();

  // interval 0: every frame. repeat: firings after the first (REPEAT_FOREVER: no end).
  // `keepAlive`, if any, is retained while the callback runs (a node its callback may remove).
  void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                bool paused, const std::string& key, Ref* keepAlive = nullptr);
  void schedule(Callback callback, void* target, float interval, bool paused,
                const std::string& key);
  // Fires once, `delay` seconds from now (0: in the next frame).
  void scheduleOnce(Callback callback, void* target, float delay, const std::string& key);
  void unschedule(const std::string& key, void* target);
  bool isScheduled(const std::string& key, void* target) const;

  void scheduleUpdate(void* target, int priority, bool paused, Callback callback);
  void unscheduleUpdate(void* target);
  // Every timer and the per-frame callback of the target.
  void unscheduleAllForTarget(void* target);

  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(void* target) const;

  // Thread-safe: runs `function` on the main thread at the start of the next frame, in the
  // order posted.
  void performFunctionInMainThread(std::function<void()> function);
  // Runs what has been posted so far (the director calls it in its frame).
  void runFunctionsPostedToMainThread();

  // Frame numbering (see above); the director calls beginFrame at the start of each frame.
  void beginFrame() { ++_frameIndex; }
  uint64_t getFrameIndex() const { return _frameIndex; }

  // Steps per-frame callbacks, then timers.
  void update(float dt);

  ~Scheduler();

 private:
  Scheduler() = default;

  struct Timer {
    void* target;
    std::string key;
    Callback callback;
    float interval;
    float delay;
    unsigned repeat;  // firings left after the next one
    bool forever;
    bool delayDone;  // the first firing has happened (or there was no delay)
    float elapsed = 0;
    uint64_t activeFrom;  // counts frames after this one
    bool dead = false;
    Timer* previousOfTarget = nullptr;  // the target's live timers, linked
    Timer* nextOfTarget = nullptr;
    Ref* keepAlive = nullptr;
  };
  struct UpdateEntry {
    void* target;
    int priority;
    Callback callback;
    uint64_t activeFrom;
    bool dead = false;
  };
  // What is live for one target, so scheduling and unscheduling never walk the other targets'
  // entries.
  struct TargetState {
    bool paused = false;
    uint64_t activeFrom = 0;
    Timer* timers = nullptr;        // the first of the live ones
    UpdateEntry* update = nullptr;  // the live per-frame callback
  };

  TargetState& stateOf(void* target, bool paused);
  TargetState* findState(void* target);
  Timer* findTimer(const std::string& key, void* target) const;
  static Timer* findTimerOf(const TargetState& state, const std::string& key);
  bool isActive(void* target, uint64_t activeFrom) const;
  void fire(Timer& timer, float dt);
  // Dead entries stay in the step's lists until a purge, which runs outside the step once they
  // are as many as the live ones (or at the end of a step), so removal costs no walk.
  void killTimer(Timer& timer, TargetState* state);
  void killUpdate(UpdateEntry& entry, TargetState* state);
  void deadAdded();
  void purge();

  uint64_t _frameIndex = 0;
  bool _updating = false;
  bool _purging = false;
  size_t _dead = 0;                             // dead entries not purged yet
  std::vector<Timer*> _timers;                  // in order of scheduling
  std::vector<UpdateEntry*> _updates;           // by priority, then order of scheduling
  std::vector<UpdateEntry*> _updatesThisFrame;  // the walk's copy (kept: no allocation)
  std::unordered_map<void*, TargetState> _targets;
  Recycler<Timer> _timerMemory;
  Recycler<UpdateEntry> _updateMemory;

  std::mutex _postedMutex;
  std::vector<std::function<void()>> _posted;
  std::vector<std::function<void()>> _running;
};

}  // namespace engine
