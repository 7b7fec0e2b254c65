/*
 * Steps emitters by hand and checks how long they emit, how many particles they hold and whether
 * the seed alone fixes the result. The tests share one definition and change only the fields they
 * need, so the numbers they expect follow from burst().
 */
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/particles/ParticleEmitter.h"

namespace {

// A power of two, so sixteen steps add up to exactly 0.25 s and the frame count can be compared
// for equality.
constexpr float kStep = 1.0f / 64;

// 64 a second for 0.25 s would give 16 particles, twice the limit of 8. They live longer than the
// emitter emits, so some remain when it stops.
engine::ParticleDefinition burst() {
  engine::ParticleDefinition d;
  d.maxParticles = 8;
  d.duration = 0.25f;
  d.particleLifespan = 0.5f;
  d.emissionRate = 64;
  d.speed = 100;
  d.gravity = engine::Vec2(0, -10);
  d.startParticleSize = 10;
  d.finishParticleSize = 0;
  return d;
}

TEST(ParticleEmitter, FiniteEmitterStopsThenEmptiesAndNeverDrawsFromTheGameSources) {
  int gameDraws = 0;
  engine::setRandSource([&] { return ++gameDraws; });
  engine::setArc4randomSource([&] { return static_cast<uint32_t>(++gameDraws); });
  engine::ParticleEmitter emitter(burst(), 1);
  size_t most = 0;
  int frames = 0;
  while (emitter.isActive()) {
    emitter.update(kStep, engine::Vec2());
    most = std::max(most, emitter.particles().size());
    ++frames;
  }
  EXPECT_EQ(frames, 16);  // 0.25 s of 1/64 s frames
  EXPECT_EQ(most, 8u);    // the limit holds although the rate would emit 16
  EXPECT_FALSE(emitter.isFinished());
  for (int i = 0; i < 64 && !emitter.isFinished(); ++i)
    emitter.update(kStep, engine::Vec2());
  EXPECT_TRUE(emitter.isFinished());
  EXPECT_EQ(gameDraws, 0);
  // The sources capture a local by reference, so they must be replaced before the test returns.
  engine::resetRandomSources();
}

TEST(ParticleEmitter, EndlessEmitterRunsUntilStoppedAndResetsClean) {
  auto d = burst();
  d.duration = -1;
  engine::ParticleEmitter emitter(d, 2);
  for (int i = 0; i < 640; ++i)
    emitter.update(kStep, engine::Vec2());
  EXPECT_TRUE(emitter.isActive());
  ASSERT_FALSE(emitter.particles().empty());
  const auto& p = emitter.particles().front();
  EXPECT_GE(p.size, 0);
  EXPECT_GE(p.color.a, 0);
  emitter.setTotalParticles(3);
  EXPECT_LE(emitter.particles().size(), 3u);
  emitter.stop();
  EXPECT_FALSE(emitter.isActive());
  emitter.reset();
  EXPECT_TRUE(emitter.isActive());
  EXPECT_TRUE(emitter.particles().empty());
}

TEST(ParticleEmitter, SameSeedGivesTheSameParticles) {
  auto d = burst();
  d.angleVariance = 180;
  d.speedVariance = 50;
  // The variances make random draws matter; without them equal positions would prove little about
  // the seed.
  engine::ParticleEmitter a(d, 7), b(d, 7);
  for (int i = 0; i < 10; ++i) {
    a.update(kStep, engine::Vec2());
    b.update(kStep, engine::Vec2());
  }
  ASSERT_EQ(a.particles().size(), b.particles().size());
  for (size_t i = 0; i < a.particles().size(); ++i) {
    EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
  }
}

}  // namespace
