#pragma once

#include <chrono>
#include <functional>

namespace testing_support {

// Runs director frames (dt 1/64) until `done` holds or `limit` of wall time has passed; returns
// done().
bool pumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
// Runs director frames for `duration` of wall time (to see that nothing more arrives).
void pumpFor(std::chrono::milliseconds duration);

}  // namespace testing_support
