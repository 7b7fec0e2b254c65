#include "engine/base/Random.h"

#include <random>

#include "engine/base/Singletons.h"

namespace engine {
namespace {

struct Sources {
  std::function<uint32_t()> arc4;
  std::function<int()> rand;
  std::mt19937 arcEngine{std::random_device{}()};
  std::mt19937 randEngine{1};  // rand() is never seeded by the game: same sequence every run
};

Sources& sources() {
  static Sources s;
  return s;
}

}  // namespace

uint32_t arc4random() {
  Sources& s = sources();
  return s.arc4 ? s.arc4() : static_cast<uint32_t>(s.arcEngine());
}

int rand() {
  Sources& s = sources();
  return s.rand ? s.rand() : static_cast<int>(s.randEngine() & RAND_MAX_VALUE);
}

void setArc4randomSource(std::function<uint32_t()> source) {
  sources().arc4 = std::move(source);
}
void setRandSource(std::function<int()> source) {
  sources().rand = std::move(source);
}

void seedRandomSources(uint64_t seed) {
  Sources& s = sources();
  s.arc4 = nullptr;
  s.rand = nullptr;
  s.arcEngine.seed(static_cast<uint32_t>(seed));
  s.randEngine.seed(static_cast<uint32_t>(seed >> 32) ^ 0x5bd1e995u);
}

void resetRandomSources() {
  Sources& s = sources();
  s.arc4 = nullptr;
  s.rand = nullptr;
  s.arcEngine.seed(std::random_device{}());
  s.randEngine.seed(1);
}

// Scripted or seeded sources never outlive a test or a host session.
const StateReset kResetRandomSources(&resetRandomSources);

}  // namespace engine
