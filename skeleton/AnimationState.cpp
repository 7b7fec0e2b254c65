#include "skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "skeleton/AnimationApply.h"

namespace skeleton {
namespace {

// Entries being mixed out behind a current one; older ones end early beyond this.
constexpr int kMaxMixDepth = 4;
// Queued entries one update may start when a long step runs through several.
constexpr int kMaxStartsPerUpdate = 16;
// Float sums of frame times land a hair short of durations like 0.2 s; this much counts as
// arrived, so a crossfade ends in the frame its entry ends.
constexpr float kTimeEpsilon = 1e-5f;

}  // namespace

float TrackEntry::getAnimationTime() const {
  float duration = _animation->duration;
  if (duration <= 0) return 0;
  return _loop ? std::fmod(_trackTime, duration) : std::min(_trackTime, duration);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : _data(data ? std::move(data) : std::make_shared<SkeletonData>()), _mixes(_data) {
  _events.reserve(32);
}

AnimationState::~AnimationState() {
  // No events: entries simply leave; any held elsewhere report hasEnded().
  for (TrackEntry*& entry : _tracks) {
    if (!entry) continue;
    dropQueue(entry);
    for (TrackEntry* e = entry; e;) {
      TrackEntry* older = e->_mixingFrom;
      e->_mixingFrom = nullptr;
      e->_phase = TrackEntry::Phase::Ended;
      e->release();
      e = older;
    }
    entry = nullptr;
  }
}

bool AnimationState::checkTrack(int track) const {
  if (track >= 0 && track < kMaxTracks) return true;
  engine::logError("skeleton %s: track %d out of range", _data->name.c_str(), track);
  return false;
}

const Animation* AnimationState::findAnimation(std::string_view name) const {
  const Animation* animation = _data->findAnimation(name);
  if (!animation) {
    engine::logError("skeleton %s: no animation named %s", _data->name.c_str(),
                     std::string(name).c_str());
  }
  return animation;
}

TrackEntry* AnimationState::newEntry(int track, const Animation* animation, bool loop) {
  auto* entry = new TrackEntry();
  entry->_data = _data;
  entry->_animation = animation;
  entry->_track = track;
  entry->_loop = loop;
  return entry;
}

TrackEntry* AnimationState::getCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(_tracks.size())) return nullptr;
  return _tracks[track];
}

// Puts entry in the track's place; the entry it replaces is interrupted and mixed out over the
// entry's mix duration (or ended at once when there is none).
void AnimationState::makeCurrent(int track, TrackEntry* entry) {
  if (static_cast<int>(_tracks.size()) <= track) _tracks.resize(track + 1, nullptr);
  TrackEntry* previous = _tracks[track];
  _tracks[track] = entry;
  entry->_phase = TrackEntry::Phase::Current;
  if (previous) {
    previous->_phase = TrackEntry::Phase::MixingOut;
    queue(TrackEventType::Interrupt, previous);
    if (entry->_mixDuration > 0) {
      entry->_mixingFrom = previous;
      limitMixDepth(entry);
    } else {
      endFromChain(previous);
    }
  }
  queue(TrackEventType::Start, entry);
}

TrackEntry* AnimationState::setAnimation(int track, std::string_view name, bool loop) {
  if (!checkTrack(track)) return nullptr;
  const Animation* animation = findAnimation(name);
  if (!animation) return nullptr;
  TrackEntry* current = getCurrent(track);
  if (current) dropQueue(current);
  // The new reference is the track's; the local one keeps the entry alive through the drain.
  engine::RefPtr<TrackEntry> entry = newEntry(track, animation, loop);
  entry->_mixDuration = current ? _mixes.getMix(current->_animation, animation) : 0;
  makeCurrent(track, entry.get());
  drain();
  return entry->hasEnded() ? nullptr : entry.get();
}

TrackEntry* AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
  if (!checkTrack(track)) return nullptr;
  const Animation* animation = findAnimation(name);
  if (!animation) return nullptr;
  TrackEntry* last = getCurrent(track);
  if (!last) return setAnimation(track, name, loop);
  while (last->_next)
    last = last->_next;

  TrackEntry* entry = newEntry(track, animation, loop);
  if (delay <= 0) {
    // Start so the crossfade ends with the previous entry's end (its current loop's end).
    float duration = last->_animation->duration;
    float end = duration;
    if (last->isCurrent()) {
      if (last->_loop && duration > 0) {
        end = duration * (1 + std::floor(last->_trackTime / duration));
      } else {
        end = std::max(duration, last->_trackTime);
      }
    }
    delay += end - _mixes.getMix(last->_animation, animation);
  }
  entry->_delay = delay;
  entry->_mixDuration = _mixes.getMix(last->_animation, animation);
  last->_next = entry;
  return entry;
}

void AnimationState::clearTrack(int track) {
  TrackEntry* entry = getCurrent(track);
  if (!entry) return;
  dropQueue(entry);
  _tracks[track] = nullptr;
  endFromChain(entry);
  drain();
}

void AnimationState::clearTracks() {
  // Every track is cleared before the first end is delivered.
  for (int track = 0; track < static_cast<int>(_tracks.size()); ++track) {
    if (TrackEntry* entry = _tracks[track]) {
      dropQueue(entry);
      _tracks[track] = nullptr;
      endFromChain(entry);
    }
  }
  drain();
}

// Ends an entry and every entry it was still mixing from.
void AnimationState::endFromChain(TrackEntry* entry) {
  while (entry) {
    TrackEntry* older = entry->_mixingFrom;
    entry->_mixingFrom = nullptr;
    entry->_phase = TrackEntry::Phase::Ended;
    queue(TrackEventType::End, entry);
    entry->release();
    entry = older;
  }
}

// Queued entries never started: they leave without events.
void AnimationState::dropQueue(TrackEntry* entry) {
  TrackEntry* queued = entry->_next;
  entry->_next = nullptr;
  while (queued) {
    TrackEntry* after = queued->_next;
    queued->_next = nullptr;
    queued->_phase = TrackEntry::Phase::Ended;
    queued->release();
    queued = after;
  }
}

void AnimationState::limitMixDepth(TrackEntry* entry) {
  int depth = 0;
  for (TrackEntry* e = entry; e->_mixingFrom; e = e->_mixingFrom) {
    if (++depth == kMaxMixDepth) {
      TrackEntry* oldest = e->_mixingFrom;
      e->_mixingFrom = nullptr;
      endFromChain(oldest);
      return;
    }
  }
}

void AnimationState::queue(TrackEventType type, TrackEntry* entry, const EventKey* key) {
  _events.push_back({type, engine::RefPtr<TrackEntry>(entry), key});
}

void AnimationState::queueUserEvents(TrackEntry* entry, float from, float to) {
  const auto& keys = entry->_animation->events;
  if (keys.empty()) return;
  // The first advance includes keys at the very start.
  bool inclusive = !entry->_eventsStarted;
  entry->_eventsStarted = true;
  float duration = entry->_animation->duration;
  if (!entry->_loop || duration <= 0) {
    for (const EventKey& key : keys) {
      if ((key.time > from || (inclusive && key.time == from)) && key.time <= to) {
        queue(TrackEventType::Event, entry, &key);
      }
    }
    return;
  }
  float firstCycle = std::floor(from / duration), lastCycle = std::floor(to / duration);
  firstCycle = std::max(firstCycle, lastCycle - 3);  // a huge step reports its last loops only
  for (float cycle = firstCycle; cycle <= lastCycle; ++cycle) {
    for (const EventKey& key : keys) {
      float time = key.time + cycle * duration;
      if ((time > from || (inclusive && time == from)) && time <= to) {
        queue(TrackEventType::Event, entry, &key);
      }
    }
  }
}

// Plays an entry on by dt and raises its completion: at each loop for a looping entry, once
// when the end is reached for a one-shot.
void AnimationState::advance(TrackEntry* entry, float dt) {
  float last = entry->_trackTime;
  float now = last + dt;
  entry->_trackTime = now;
  if (entry->isCurrent()) queueUserEvents(entry, last, now);
  float duration = entry->_animation->duration;
  bool completed;
  if (entry->_loop) {
    completed = duration > 0 ? std::floor(now / duration) > std::floor(last / duration) : dt > 0;
  } else {
    completed = !entry->_completed && now >= duration;
  }
  if (completed) {
    entry->_completed = true;
    queue(TrackEventType::Complete, entry);
  }
}

// Entries being mixed out still advance (and complete) until the crossfade into the entry
// above them is over; then they end.
void AnimationState::updateMixingFrom(TrackEntry* to, float dt) {
  TrackEntry* from = to->_mixingFrom;
  if (!from) return;
  updateMixingFrom(from, dt);
  advance(from, dt);
  to->_mixTime += dt;
  endMixIfDone(to);
}

// Once the crossfade into `to` is over, the entries it was mixing from end.
void AnimationState::endMixIfDone(TrackEntry* to) {
  TrackEntry* from = to->_mixingFrom;
  if (!from || to->_mixTime + kTimeEpsilon < to->_mixDuration) return;
  to->_mixingFrom = nullptr;
  endFromChain(from);
}

void AnimationState::update(float dt) {
  if (_updating) {
    engine::logError("skeleton %s: update called from inside its own update", _data->name.c_str());
    return;
  }
  if (!(dt > 0)) dt = 0;  // also turns NaN into no time
  _updating = true;
  for (size_t track = 0; track < _tracks.size(); ++track) {
    TrackEntry* entry = _tracks[track];
    if (!entry) continue;
    advance(entry, dt);
    updateMixingFrom(entry, dt);
    for (int starts = 0; starts < kMaxStartsPerUpdate; ++starts) {
      TrackEntry* next = entry->_next;
      if (!next || entry->_trackTime < next->_delay) break;
      // The surplus past the start point belongs to the new entry and its crossfade.
      float surplus = std::max(0.0f, entry->_trackTime - next->_delay);
      entry->_next = nullptr;
      makeCurrent(static_cast<int>(track), next);
      advance(next, surplus);
      next->_mixTime = surplus;
      endMixIfDone(next);
      entry = next;
    }
  }
  _updating = false;
  drain();
}

const AnimationState::TrackListener& AnimationState::listenerFor(TrackEventType type) const {
  switch (type) {
    case TrackEventType::Start:
      return _onStart;
    case TrackEventType::Interrupt:
      return _onInterrupt;
    case TrackEventType::Complete:
      return _onComplete;
    case TrackEventType::End:
    case TrackEventType::Event:
      break;
  }
  return _onEnd;
}

void AnimationState::drain() {
  if (_draining) return;  // the outer pass delivers what a listener caused
  _draining = true;
  // Index loop: listeners may append while we deliver.
  for (size_t i = 0; i < _events.size(); ++i) {
    QueuedEvent event = _events[i];
    TrackEntry* entry = event.entry.get();
    if (event.type == TrackEventType::Event) {
      if (_onEvent) {
        EventListener onEvent = _onEvent;  // the listener may replace itself
        onEvent(entry, _data->events[event.key->event], *event.key);
      }
      continue;
    }
    TrackListener listener = listenerFor(event.type);  // a copy, for the same reason
    if (listener) listener(entry);
  }
  _events.clear();
  _draining = false;
}

void AnimationState::apply(Skeleton& skeleton) {
  if (&skeleton.data() != _data.get()) {
    engine::logError("skeleton %s: applied to a skeleton of another file", _data->name.c_str());
    return;
  }
  for (TrackEntry* entry : _tracks) {
    if (!entry) continue;
    _baseBones = skeleton.bones();
    _baseSlots = skeleton.slots();
    applyEntry(entry, 1, skeleton);
  }
}

void AnimationState::applyEntry(const TrackEntry* entry, float weight, Skeleton& skeleton) {
  if (const TrackEntry* from = entry->_mixingFrom) {
    float alpha =
        entry->_mixDuration > 0 ? std::min(1.0f, entry->_mixTime / entry->_mixDuration) : 1.0f;
    applyEntry(from, weight * (1 - alpha), skeleton);
    weight *= alpha;
  }
  applyAnimation(*entry->_animation, entry->getAnimationTime(), weight, skeleton, _baseBones,
                 _baseSlots);
}

}  // namespace skeleton
