#pragma once

#include <functional>

namespace engine {

// Hands `function` to the main thread: the scheduler runs it at the start of the next frame, in
// the order posted. Safe from any thread. Once the scheduler has been reset, what is posted is
// dropped (never run on a dead scheduler).
void postToMainThread(std::function<void()> function);

// Called on the main thread before work that will post from other threads (sending a request,
// starting a download): makes sure the scheduler exists, so it outlives that work.
void bindMainThreadQueue();

}  // namespace engine
