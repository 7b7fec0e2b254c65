#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The platform's two random sources, as seams: the characters draw with rand(), everything else
// with arc4random(). Tests seed them or script exact values.
uint32_t arc4random();
int rand();
constexpr int RAND_MAX_VALUE = 0x7fffffff;

void setArc4randomSource(std::function<uint32_t()> source);
void setRandSource(std::function<int()> source);
void seedRandomSources(uint64_t seed);
// Back to the default sources (unpredictable arc4random, unseeded rand).
void resetRandomSources();

}  // namespace engine
