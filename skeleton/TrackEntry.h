#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "skeleton/Animation.h"

namespace skeleton {

class AnimationState;
struct SkeletonData;

// One animation played on a track: the current one, one queued after it, or one being mixed
// out. Reference counted: the state holds one reference while the entry takes part in a
// track, every pending event holds one, and a listener may retain it to keep it longer. Once
// the state lets go of it the entry stays readable and reports hasEnded().
class TrackEntry : public engine::Ref {
 public:
  const Animation& getAnimation() const { return *_animation; }
  const std::string& getAnimationName() const { return _animation->name; }
  int getTrackIndex() const { return _track; }
  bool getLoop() const { return _loop; }
  void setLoop(bool loop) { _loop = loop; }

  // Seconds this entry has played (keeps growing past a one-shot's end, which holds the pose).
  float getTrackTime() const { return _trackTime; }
  // The time sampled from the animation: wrapped for a loop, held at the end for a one-shot.
  float getAnimationTime() const;
  // A queued entry starts when the entry before it has played this many seconds.
  float getDelay() const { return _delay; }
  float getMixDuration() const { return _mixDuration; }
  void setMixDuration(float duration) { _mixDuration = duration > 0 ? duration : 0; }
  float getMixTime() const { return _mixTime; }
  TrackEntry* getMixingFrom() const { return _mixingFrom; }
  TrackEntry* getNext() const { return _next; }

  // The track's current entry: neither queued, nor being mixed out, nor ended.
  bool isCurrent() const { return _phase == Phase::Current; }
  bool isMixingOut() const { return _phase == Phase::MixingOut; }
  bool hasEnded() const { return _phase == Phase::Ended; }
  // Reached its end at least once.
  bool isComplete() const { return _completed; }

 private:
  friend class AnimationState;
  enum class Phase { Queued, Current, MixingOut, Ended };

  TrackEntry() = default;

  std::shared_ptr<const SkeletonData> _data;  // keeps _animation alive with the entry
  const Animation* _animation = nullptr;
  int _track = 0;
  bool _loop = false;
  bool _completed = false;
  bool _eventsStarted = false;
  Phase _phase = Phase::Queued;
  float _trackTime = 0;
  float _delay = 0;
  float _mixDuration = 0;
  float _mixTime = 0;
  TrackEntry* _mixingFrom = nullptr;  // owned by the state
  TrackEntry* _next = nullptr;        // owned by the state
};

}  // namespace skeleton
