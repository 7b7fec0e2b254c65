#pragma once

#include <functional>
#include <string>
#include <vector>

#include "characters/AnimationCont.h"
#include "characters/CharacterAnimationTable.h"
#include "engine/scene/Node.h"

namespace skeleton {
class SkeletonAnimation;
class TrackEntry;
}  // namespace skeleton

// The animated character of a phone call: one skinned skeleton driven from a table of
// animation entries per AnimationType, with their sounds, the background music for dancing
// and sleeping, a looping idle after every ordinary animation and an idle timer that makes a
// resting character talk or say hey. Every completion the skeleton reports runs `callback`.
class BaseCharacter : public engine::Node {
 public:
  // The track every character animation plays on.
  static constexpr int kTrack = 1;
  // Crossfade between any two animations of the table.
  static constexpr float kMixDuration = 0.2f;
  // An idle character acts once it has idled longer than this.
  static constexpr float kIdleTimeout = 9.0f;

  BaseCharacter() = default;
  ~BaseCharacter() override;

  static BaseCharacter* create();
  static BaseCharacter* createCharacter();

  bool init() override;
  void update(float dt) override;

  // Builds the skinned skeleton; called once by init().
  virtual skeleton::SkeletonAnimation* getSpine();
  // Fills animationSets and backgroundMusicFile; the base has no table.
  virtual void setAnimationSet();
  // The character's name: its skin, its asset folder and its analytics name.
  virtual std::string classname();

  void playAnimation(AnimationType type, bool loop);
  void playAnimation(AnimationCont animation, bool loop);
  void playAnimationSound(AnimationCont animation, bool loop);
  void mixAnimations();
  void stopAllSounds();
  // Stops the skeleton node's actions and every tracked sound effect.
  void endCall();
  void playBackgroundMusic();
  void stopBackgroundMusic();
  std::vector<AnimationCont> getAnimationSet(AnimationType type);

  // The completion hook, shared by all characters. It is called through a copy, so it may
  // replace itself while it runs.
  static std::function<void()> callback;

  skeleton::SkeletonAnimation* spine = nullptr;
  engine::Node* soundDelayNode = nullptr;  // runs only the delayed-sound sequences
  AnimationSets animationSets;
  std::string backgroundMusicFile;
  AnimationCont currentAnimation;
  AnimationCont lastAnimation;
  std::vector<int> soundIds;
  bool idleTimerRunning = false;
  float idleTime = 0;
  int danceIndex = 0;

 protected:
  // The one table all six characters share, for this character's name.
  void fillSharedAnimationSet();

 private:
  void onSpineAnimationCompleted(skeleton::TrackEntry* entry);
  void playDelayedSound(const AnimationCont& animation, bool loop);
  bool isIdleSoundPlaying() const;

  // The looping idle sound that is playing, so an idle loop does not stack another copy.
  int _idleSoundId = -1;
};
