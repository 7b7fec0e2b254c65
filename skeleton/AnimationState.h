#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/RefPtr.h"
#include "skeleton/MixTable.h"
#include "skeleton/Skeleton.h"
#include "skeleton/TrackEntry.h"

namespace skeleton {

enum class TrackEventType { Start, Interrupt, Complete, End, Event };

// Plays animations on tracks (sparse: any index from 0 to kMaxTracks - 1 may be used alone),
// crossfades between them by the mix table, queues entries, and reports what happened.
//
// Events raised during a call (update, setAnimation, addAnimation, clearTrack...) are gathered
// and delivered when that call has done its work, in the order they arose. Listeners may call
// back into the state; what they cause is delivered in the same pass. The entry handed to a
// listener stays valid for the call (retain it to keep it longer); entry->isCurrent() (or
// getCurrent(track) == entry) tells whether it is still the track's current entry.
//
// Do not destroy the state from inside its own listener.
class AnimationState {
 public:
  static constexpr int kMaxTracks = 32;

  using TrackListener = std::function<void(TrackEntry*)>;
  using EventListener = std::function<void(TrackEntry*, const EventData&, const EventKey&)>;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  MixTable& mixes() { return _mixes; }
  bool setMix(std::string_view from, std::string_view to, float duration) {
    return _mixes.setMix(from, to, duration);
  }

  // Replaces the track's current entry at once (crossfading from it over the mix) and drops
  // the track's queue. Null, with a logged error, for an unknown name or track.
  TrackEntry* setAnimation(int track, std::string_view name, bool loop);
  // Queues after the track's last entry. delay > 0: start when that entry has played delay
  // seconds; delay <= 0: start so the crossfade ends as that entry ends (its current loop,
  // for a looping one), plus delay. On an empty track the entry starts at once.
  TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay);
  TrackEntry* getCurrent(int track) const;
  // Ends the track's entries (end events) and drops its queue.
  void clearTrack(int track);
  void clearTracks();

  // Advances every track by dt seconds: completions, queued starts, finished crossfades.
  void update(float dt);
  // Poses the skeleton's bones and slots from the tracks (lower tracks first); bones and slots
  // no track keys keep the pose the skeleton had.
  void apply(Skeleton& skeleton);

  void setStartListener(TrackListener listener) { _onStart = std::move(listener); }
  void setInterruptListener(TrackListener listener) { _onInterrupt = std::move(listener); }
  void setCompleteListener(TrackListener listener) { _onComplete = std::move(listener); }
  void setEndListener(TrackListener listener) { _onEnd = std::move(listener); }
  void setEventListener(EventListener listener) { _onEvent = std::move(listener); }

 private:
  struct QueuedEvent {
    TrackEventType type;
    engine::RefPtr<TrackEntry> entry;
    const EventKey* key = nullptr;
  };

  bool checkTrack(int track) const;
  const Animation* findAnimation(std::string_view name) const;
  TrackEntry* newEntry(int track, const Animation* animation, bool loop);
  void makeCurrent(int track, TrackEntry* entry);
  void advance(TrackEntry* entry, float dt);
  void updateMixingFrom(TrackEntry* to, float dt);
  void endMixIfDone(TrackEntry* to);
  void endFromChain(TrackEntry* entry);
  void dropQueue(TrackEntry* entry);
  void limitMixDepth(TrackEntry* entry);
  void queue(TrackEventType type, TrackEntry* entry, const EventKey* key = nullptr);
  void queueUserEvents(TrackEntry* entry, float from, float to);
  void drain();
  const TrackListener& listenerFor(TrackEventType type) const;
  void applyEntry(const TrackEntry* entry, float weight, Skeleton& skeleton);

  std::shared_ptr<const SkeletonData> _data;
  MixTable _mixes;
  std::vector<TrackEntry*> _tracks;  // one reference each, held by the state
  std::vector<QueuedEvent> _events;
  bool _draining = false;
  bool _updating = false;
  std::vector<Bone> _baseBones;  // the pose before a track is applied
  std::vector<Slot> _baseSlots;

  TrackListener _onStart, _onInterrupt, _onComplete, _onEnd;
  EventListener _onEvent;
};

}  // namespace skeleton
