#pragma once

#include <functional>

namespace engine {

// The one reset of everything global, so a test (or a new host session) starts from a clean
// process with one call.
//
// Every singleton registers how to destroy itself when it is first created; destruction runs
// in the reverse order of creation. State that lives from the program's start (statics of
// services, installed factories, settings made at run time) registers once, during static
// initialisation, how to go back to its start value; those resets run after the singletons
// are gone, in the order they were registered. What is autoreleased is drained before and after
// the singletons go.
void registerSingletonReset(std::function<void()> destroy);
void resetSingletons();

// Registers a start-value reset at static initialisation:
//   const engine::StateReset kResetTheme([] { _currentThemeIndex = kLanguageThemeIndex; });
class StateReset {
 public:
  explicit StateReset(std::function<void()> reset);
};

}  // namespace engine
