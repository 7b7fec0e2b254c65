#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/particles/ParticleDefinition.h"
#include "engine/particles/ParticleRandom.h"

namespace engine {

struct Particle {
  Vec2 position;       // relative to the emission point
  Vec2 startPosition;  // the emitter's world position at emission (free and relative modes)
  Vec2 direction;
  float radialAcceleration = 0;
  float tangentialAcceleration = 0;
  float angle = 0;  // radius mode, degrees
  float degreesPerSecond = 0;
  float radius = 0;
  float deltaRadius = 0;
  Color4F color;
  Color4F deltaColor;
  float size = 0;
  float deltaSize = 0;
  float rotation = 0;
  float deltaRotation = 0;
  float timeToLive = 0;
};

// The simulation of one emitter, without any scene-graph node: emits at the definition's rate
// up to the particle limit, ages and moves particles, and stops emitting after `duration`
// seconds (never, for -1).
class ParticleEmitter {
 public:
  explicit ParticleEmitter(const ParticleDefinition& definition, uint64_t seed);

  // Advances by dt; `emitterWorldPosition` is recorded on new particles.
  void update(float dt, const Vec2& emitterWorldPosition);

  void stop();
  void reset();
  bool isActive() const { return _active; }
  bool isFinished() const { return !_active && _particles.empty(); }

  // Shrinking the limit drops the newest particles beyond it.
  void setTotalParticles(int total);
  int getTotalParticles() const { return _definition.maxParticles; }
  const std::vector<Particle>& particles() const { return _particles; }
  ParticleDefinition& definition() { return _definition; }
  const ParticleDefinition& definition() const { return _definition; }

 private:
  void emitOne(const Vec2& emitterWorldPosition);
  static void advance(Particle& p, float dt, bool gravityMode, const Vec2& gravity);

  ParticleDefinition _definition;
  ParticleRandom _random;
  std::vector<Particle> _particles;
  float _emitCounter = 0;
  float _elapsed = 0;
  bool _active = true;
};

}  // namespace engine
