#pragma once

#include <cstdint>

namespace engine {

// The particle systems' own random source (splitmix64), so emitting never consumes draws from
// engine::arc4random() or engine::rand() that the game's logic and its tests rely on.
class ParticleRandom {
 public:
  explicit ParticleRandom(uint64_t seed) : _state(seed) {}
  // Uniform in [-1, 1].
  float minusOneToOne() { return static_cast<float>(next() >> 40) / float(1 << 23) - 1.0f; }

 private:
  uint64_t next() {
    uint64_t z = (_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }

  uint64_t _state;
};

}  // namespace engine
