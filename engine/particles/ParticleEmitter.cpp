/*
 * Simulates one emitter's particles in a flat vector. Each update first emits what the elapsed
 * time allows, then checks the duration, then ages every particle, removing the expired and moving
 * the rest. emitOne draws a particle's starting values and turns its end values into rates per
 * second, which advance then applies step by step.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

float clamp01(float v) {
  return std::min(1.0f, std::max(0.0f, v));
}

Color4F clampColour(const Color4F& c) {
  return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)};
}

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleDefinition& definition, uint64_t seed)
    : _definition(definition), _random(seed) {
  // Room for the full limit is taken at once, so emitting does not reallocate unless the limit is
  // raised later.
  _particles.reserve(static_cast<size_t>(std::max(0, _definition.maxParticles)));
}

// Ends emission only: live particles keep moving in update until they expire, and isFinished turns
// true after the last one.
void ParticleEmitter::stop() {
  _active = false;
  _elapsed = _definition.duration;
  _emitCounter = 0;
}

// The random state is not rewound, so a restarted emitter continues its sequence instead of
// repeating the first run.
void ParticleEmitter::reset() {
  _active = true;
  _elapsed = 0;
  _emitCounter = 0;
  _particles.clear();
}

void ParticleEmitter::setTotalParticles(int total) {
  _definition.maxParticles = std::max(0, total);
  if (_particles.size() > static_cast<size_t>(_definition.maxParticles)) {
    _particles.resize(static_cast<size_t>(_definition.maxParticles));
  }
}

void ParticleEmitter::update(float dt, const Vec2& emitterWorldPosition) {
  // Written as a negation so that a NaN step is refused along with a negative one.
  if (!(dt >= 0)) return;
  if (_active && _definition.emissionRate > 0) {
    const float interval = 1.0f / _definition.emissionRate;
    // Unused time carries over to the next step. At 10 particles per second a step of 0.25 emits
    // two and keeps about 0.05.
    _emitCounter += dt;
    while (_emitCounter > 0 && _emitCounter >= interval &&
           _particles.size() < static_cast<size_t>(_definition.maxParticles)) {
      emitOne(emitterWorldPosition);
      _emitCounter -= interval;
    }
    // At the limit the saved time is capped at one interval. Without this, a long wait at the
    // limit would release a burst as soon as places became free.
    if (_particles.size() >= static_cast<size_t>(_definition.maxParticles)) {
      _emitCounter = std::min(_emitCounter, interval);
    }
  }
  if (_active) {
    _elapsed += dt;
    // Runs after emission, so the step that reaches the duration still emits its particles.
    if (_definition.duration != -1 && _elapsed >= _definition.duration) stop();
  }
  // The mode and gravity are locals: written particles could alias the definition's floats,
  // which would reload them every particle.
  const bool gravityMode = _definition.emitterType == ParticleDefinition::EmitterMode::Gravity;
  const Vec2 gravity = _definition.gravity;
  for (size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      // The last particle fills the gap, which avoids shifting the rest but does not keep their
      // order. The index stays put so that the moved particle is aged in this step too.
      _particles[i] = _particles.back();
      _particles.pop_back();
      continue;
    }
    advance(p, dt, gravityMode, gravity);
    ++i;
  }
}

void ParticleEmitter::emitOne(const Vec2& emitterWorldPosition) {
  const ParticleDefinition& d = _definition;
  auto vary = [this](float base, float variance) {
    return base + variance * _random.minusOneToOne();
  };
  // Braced initialisation draws the channels in order: r, g, b, a.
  auto varyColour = [&vary](const Color4F& base, const Color4F& variance) {
    return clampColour({vary(base.r, variance.r), vary(base.g, variance.g),
                        vary(base.b, variance.b), vary(base.a, variance.a)});
  };
  Particle p;
  p.timeToLive = std::max(0.0f, vary(d.particleLifespan, d.particleLifespanVariance));
  p.position = Vec2(d.sourcePositionVariance.x * _random.minusOneToOne(),
                    d.sourcePositionVariance.y * _random.minusOneToOne());
  p.startPosition = emitterWorldPosition;
  Color4F start = varyColour(d.startColor, d.startColorVariance);
  Color4F end = varyColour(d.finishColor, d.finishColorVariance);
  p.color = start;
  // A particle with no lifetime divides by 1 instead of 0. The ageing loop of the same update
  // removes it.
  float life = p.timeToLive > 0 ? p.timeToLive : 1;
  // Change per second: red going from 1 to 0 over 2 seconds gives -0.5.
  p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                  (end.a - start.a) / life};
  p.size = std::max(0.0f, vary(d.startParticleSize, d.startParticleSizeVariance));
  if (d.finishParticleSize != -1) {
    float endSize = std::max(0.0f, vary(d.finishParticleSize, d.finishParticleSizeVariance));
    p.deltaSize = (endSize - p.size) / life;
  }
  p.rotation = vary(d.rotationStart, d.rotationStartVariance);
  p.deltaRotation = (vary(d.rotationEnd, d.rotationEndVariance) - p.rotation) / life;
  float angle = vary(d.angle, d.angleVariance) * kDegreesToRadians;
  if (d.emitterType == ParticleDefinition::EmitterMode::Gravity) {
    float speed = vary(d.speed, d.speedVariance);
    p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAcceleration = vary(d.radialAcceleration, d.radialAccelVariance);
    p.tangentialAcceleration = vary(d.tangentialAcceleration, d.tangentialAccelVariance);
  } else {
    p.radius = vary(d.maxRadius, d.maxRadiusVariance);
    // The radius runs from its maximum to minRadius over the lifetime: 100 to 20 in 4 seconds is
    // -20 per second.
    p.deltaRadius = (d.minRadius - p.radius) / life;
    // Back to degrees, the unit in which advance adds degreesPerSecond.
    p.angle = angle / kDegreesToRadians;
    p.degreesPerSecond = vary(d.rotatePerSecond, d.rotatePerSecondVariance);
  }
  _particles.push_back(p);
}

void ParticleEmitter::advance(Particle& p, float dt, bool gravityMode, const Vec2& gravity) {
  if (gravityMode) {
    Vec2 acceleration = gravity;
    // Most definitions have neither acceleration: no unit vector to compute for them.
    if (p.radialAcceleration != 0 || p.tangentialAcceleration != 0) {
      Vec2 radial;
      float length = p.position.length();
      // At the emission point itself there is no outward direction, and dividing by the zero
      // length must be avoided.
      if (length > 0) radial = p.position / length;
      Vec2 tangential(-radial.y, radial.x);
      acceleration += radial * p.radialAcceleration + tangential * p.tangentialAcceleration;
    }
    // direction is a velocity, updated before the position uses it. From rest, a gravity of -100
    // over 0.1 seconds gives -10, and the particle moves by -1 in that same step.
    p.direction += acceleration * dt;
    p.position += p.direction * dt;
  } else {
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    float a = p.angle * kDegreesToRadians;
    // The position is computed afresh from angle and radius, so the offset drawn at emission has
    // no effect in this mode. Angle 0 with radius 10 gives (-10, 0).
    p.position = Vec2(-std::cos(a) * p.radius, -std::sin(a) * p.radius);
  }
  // Clamped in every step, because the drawing code converts these channels to bytes and needs
  // them within 0 to 1.
  p.color = clampColour({p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                         p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt});
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
}

}  // namespace engine
