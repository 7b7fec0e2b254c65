#pragma once

#include <cstddef>

#include "engine/base/WorkCount.h"

namespace testing_support {

// The work steps (engine/base/WorkCount.h) that `work` takes on this thread.
template <class Work>
size_t stepsOf(Work&& work) {
  const size_t before = engine::workSteps();
  work();
  return engine::workSteps() - before;
}

}  // namespace testing_support
