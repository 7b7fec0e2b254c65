#pragma once

#include <functional>

namespace engine {

// Every singleton registers how to destroy itself when it is first created, so a test can start
// from a clean engine with one call. Destruction runs in the reverse order of creation.
void registerSingletonReset(std::function<void()> destroy);
void resetSingletons();

}  // namespace engine
