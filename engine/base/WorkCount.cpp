/*
 * Keeps a running total per thread; nothing resets it, so measure by difference.
 */
#include "engine/base/WorkCount.h"

namespace engine {
namespace {

thread_local size_t steps = 0;

}  // namespace

size_t workSteps() {
  return steps;
}

void addWorkSteps(size_t count) {
  steps += count;
}

}  // namespace engine
