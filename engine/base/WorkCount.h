#pragma once

#include <cstddef>

namespace engine {

// The steps (name comparisons, element moves) that readers of outside input take on this
// thread. Hostile input makes a per-element scan quadratic; tests bound a reader's work on it by
// this count instead of a clock.
size_t workSteps();
void addWorkSteps(size_t steps);

}  // namespace engine
