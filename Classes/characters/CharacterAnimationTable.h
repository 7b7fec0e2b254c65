#pragma once

#include <map>
#include <string>
#include <vector>

#include "characters/AnimationCont.h"

// The animation table every character acts from: per type, the entries its playAnimation
// chooses among. Sounds live in the character's folder (its name), except the three dance
// tracks, which all characters share under their bare names.
using AnimationSets = std::map<AnimationType, std::vector<AnimationCont>>;

AnimationSets characterAnimationTable(const std::string& folder);

// The character's own background music.
std::string characterBackgroundMusic(const std::string& folder);

// The track that replaces the music while the character sleeps.
std::string characterSleepMusic(const std::string& folder);

// The crossfades a character sets up, in the order it sets them: the animation names of all
// types in type order (repeats kept), then for every pair of positions i < j the mix from i
// to j followed by the mix from j to i.
struct AnimationMix {
  std::string from;
  std::string to;
};
std::vector<AnimationMix> characterMixPairs(const AnimationSets& table);
