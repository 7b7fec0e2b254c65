#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/resources/PlistValue.h"

namespace engine {

// The emitter settings a particle definition file carries. Missing keys keep these defaults;
// a key of the wrong type makes the definition invalid.
struct ParticleDefinition {
  enum class EmitterMode { Gravity = 0, Radius = 1 };

  int maxParticles = 0;
  float duration = -1;  // -1: emits until stopped
  float particleLifespan = 1;
  float particleLifespanVariance = 0;
  // Particles per second; files that do not give one emit maxParticles / particleLifespan.
  float emissionRate = 0;
  float angle = 0;
  float angleVariance = 0;
  float speed = 0;
  float speedVariance = 0;
  Vec2 gravity;
  float radialAcceleration = 0;
  float radialAccelVariance = 0;
  float tangentialAcceleration = 0;
  float tangentialAccelVariance = 0;
  Vec2 sourcePositionVariance;
  Color4F startColor{1, 1, 1, 1};
  Color4F startColorVariance{0, 0, 0, 0};
  Color4F finishColor{1, 1, 1, 0};
  Color4F finishColorVariance{0, 0, 0, 0};
  float startParticleSize = 0;
  float startParticleSizeVariance = 0;
  float finishParticleSize = -1;  // -1: keeps the start size
  float finishParticleSizeVariance = 0;
  float rotationStart = 0;
  float rotationStartVariance = 0;
  float rotationEnd = 0;
  float rotationEndVariance = 0;
  EmitterMode emitterType = EmitterMode::Gravity;
  float maxRadius = 0;
  float maxRadiusVariance = 0;
  float minRadius = 0;
  float rotatePerSecond = 0;
  float rotatePerSecondVariance = 0;
  int positionType = 0;  // 0 free, 1 relative, 2 grouped
  std::string textureFileName;
};

// Reads a definition from a parsed property list (its top-level dictionary).
bool readParticleDefinition(const PlistValue& root, ParticleDefinition& out, std::string& error);

}  // namespace engine
