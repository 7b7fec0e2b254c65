/*
 * Drives the director from the calling thread against a wall-clock deadline, for tests that wait
 * on work done elsewhere.
 */
#include "support/MainThreadPump.h"

#include <thread>

#include "engine/scene/Director.h"

namespace testing_support {
namespace {

void oneFrame() {
  engine::Director::getInstance()->mainLoop(1.0f / 64);
  // Leaves other threads time to run; engine time may pass faster than wall time.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

}  // namespace

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested first, so no frame runs if it already holds.
  while (!done() && std::chrono::steady_clock::now() < deadline)
    oneFrame();
  return done();
}

void pumpFor(std::chrono::milliseconds duration) {
  auto deadline = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < deadline)
    oneFrame();
}

}  // namespace testing_support
