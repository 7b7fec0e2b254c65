#pragma once

#include <cstdint>
#include <string>

// The kinds of animation a character can be asked for. 0..15 key a character's animation
// table (ordered by this value); ANIM_NONE is the type of an empty entry and is never played.
enum AnimationType : int32_t {
  ANIM_HELLO = 0,
  ANIM_HEY,
  ANIM_TALK,
  ANIM_LAUGH,
  ANIM_DANCE,
  ANIM_COLD,
  ANIM_BALL,
  ANIM_BUBBLE_GUM,
  ANIM_SKATE,
  ANIM_RAIN,
  ANIM_KISS,
  ANIM_INSECT,
  ANIM_SLEEP,
  ANIM_MIXTURE,
  ANIM_ROPE,
  ANIM_IDLE,
  ANIM_NONE,
};

// One animation entry: a skeleton animation with the sound that accompanies it and the delay
// before that sound starts. A plain value, always copied.
class AnimationCont {
 public:
  AnimationCont() = default;
  AnimationCont(AnimationType type, std::string animationName, std::string soundFile,
                float soundDelay);

  AnimationType type = ANIM_NONE;
  std::string animationName;
  std::string soundFile;  // relative to the search paths; empty means no sound
  float soundDelay = 0;   // seconds between the animation's start and its sound's
};
