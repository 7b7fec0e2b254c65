// Counts the heap allocations of the whole process through a replaced global operator new (in
// AllocationCounter.cpp, linked into the benchmark programs only), so a benchmark can report how
// many allocations one frame makes.
#pragma once

#include <cstddef>

namespace bench_support {

// Allocations (every operator new and new[]) since the process started.
size_t allocationCount();

}  // namespace bench_support
