#include "engine/base/Singletons.h"

#include <vector>

namespace engine {
namespace {

std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> list;
  return list;
}

}  // namespace

void registerSingletonReset(std::function<void()> destroy) {
  resets().push_back(std::move(destroy));
}

void resetSingletons() {
  // Destroying one singleton may create or register another; take the list first.
  std::vector<std::function<void()>> pending;
  pending.swap(resets());
  for (auto it = pending.rbegin(); it != pending.rend(); ++it)
    (*it)();
}

}  // namespace engine
