/*
 * Takes both strings by value and moves them into the entry, so a temporary is not copied again.
 */
#include "characters/AnimationCont.h"

#include <utility>

AnimationCont::AnimationCont(AnimationType type, std::string animationName, std::string soundFile,
                             float soundDelay)
    : type(type),
      animationName(std::move(animationName)),
      soundFile(std::move(soundFile)),
      soundDelay(soundDelay) {}
