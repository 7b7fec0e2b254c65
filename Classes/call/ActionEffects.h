#pragma once

#include <array>
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
class ParticleSystemQuad;
}  // namespace engine

// The effects that the calling page's action buttons put in front of the character. Every
// effect node is a child of the effects layer, and every timed step of an effect runs on that
// layer, so clearing the layer removes them all and cancels whatever was still waiting.
// `background` is the layer's size: the character background's unscaled size. A missing image
// or particle definition leaves its part out, with a logged error.
namespace action_effects {

// The particle definition files of the effects and of the chest's burst.
inline constexpr const char* kTunesParticles = "particle/tunes.plist";
inline constexpr const char* kMixtureParticles = "particle/mixture.plist";
inline constexpr const char* kRainParticles = "particle/rain.plist";
inline constexpr const char* kSnowStormParticles = "particle/snow-storm.plist";
inline constexpr const char* kSnowWindParticles = "particle/snow-wind.plist";
inline constexpr const char* kChestParticles = "tomb-obj.plist";
inline constexpr std::array<const char*, 6> kParticleFiles = {
    kTunesParticles,     kMixtureParticles,  kRainParticles,
    kSnowStormParticles, kSnowWindParticles, kChestParticles};

// A particle system from a definition file whose particles move with their emitter; `halved`
// keeps half of the definition's particle count (rounded down). Null when the file is missing.
engine::ParticleSystemQuad* groupedParticles(const std::string& file, bool halved);

// A kiss that flies down to the right from the middle, grows, shrinks and fades within 1 s.
void addFlyingKiss(engine::Node* layer, const engine::Size& background);

// Two boomboxes on the background's side edges with pumping speakers, turning outwards, and
// six note bursts alternating left and right every 0.6 s.
void addBoomboxes(engine::Node* layer, const engine::Size& background);

// A green mixture burst after 3.5 s and a pink one after 9 s.
void scheduleMixtureBursts(engine::Node* layer, const engine::Size& background);

// Rain from the top middle, scaled like the character's skeleton.
void addRain(engine::Node* layer, const engine::Size& background, float scale);

// A snow storm from the top middle and a snow wind from the right edge, scaled like the
// character's skeleton.
void addSnow(engine::Node* layer, const engine::Size& background, float scale);

}  // namespace action_effects
