#pragma once

#include <chrono>
#include <functional>

namespace testing_support {

// Runs main-thread frames until `done` holds or `limit` of wall time has passed; returns done().
bool pumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
// Runs main-thread frames for `duration` of wall time (to see that nothing more arrives).
void pumpFor(std::chrono::milliseconds duration);

}  // namespace testing_support
