#include "engine/base/Singletons.h"

#include <vector>

#include "engine/base/AutoreleasePool.h"

namespace engine {
namespace {

using Resets = std::vector<std::function<void()>>;

Resets& singletonResets() {
  static Resets list;
  return list;
}

// Filled during static initialisation, so it must exist before any other static.
Resets& stateResets() {
  static Resets list;
  return list;
}

}  // namespace

void registerSingletonReset(std::function<void()> destroy) {
  singletonResets().push_back(std::move(destroy));
}

void resetSingletons() {
  // What is still autoreleased goes before the singletons it may point into, and what they
  // autorelease while they go goes with them.
  AutoreleasePool::getInstance().clear();
  // Destroying one singleton may create or register another; take the list first.
  Resets pending;
  pending.swap(singletonResets());
  for (auto it = pending.rbegin(); it != pending.rend(); ++it)
    (*it)();
  AutoreleasePool::getInstance().clear();
  for (const auto& reset : stateResets())
    reset();
}

StateReset::StateReset(std::function<void()> reset) {
  stateResets().push_back(std::move(reset));
}

}  // namespace engine
