#pragma once

#include <functional>

namespace engine {

// Hands `function` to the main thread: it runs at the start of the next frame, in the order
// posted. Safe to call from any thread. Worker threads of the network layer report through it.
void postToMainThread(std::function<void()> function);

}  // namespace engine

namespace engine {

// Runs what was posted so far, in order (the frame's step 2; tests call it to pump).
void runPostedFunctions();

}  // namespace engine
