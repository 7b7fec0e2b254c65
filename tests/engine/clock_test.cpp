#include <gtest/gtest.h>

#include "engine/base/Singletons.h"
#include "engine/platform/Clock.h"

namespace {

// The fixed clock stands still on the time it was given until the engine's reset brings the
// real one back.
TEST(ClockTest, FixedUntilTheEngineResets) {
  engine::resetSingletons();
  EXPECT_FALSE(engine::Clock::isFixed());
  engine::Clock::setFixedTimeOfDay(9, 41);
  const std::tm fixed = engine::Clock::localTime();
  EXPECT_EQ(fixed.tm_hour, 9);
  EXPECT_EQ(fixed.tm_min, 41);
  EXPECT_EQ(fixed.tm_year, 100);

  engine::resetSingletons();
  EXPECT_FALSE(engine::Clock::isFixed());
  // The real clock reads the system's local time; a minute may turn over between the readings.
  const std::time_t before = std::time(nullptr);
  std::tm shown = engine::Clock::localTime();
  const std::time_t after = std::time(nullptr);
  const std::time_t read = std::mktime(&shown);
  EXPECT_GE(read, before);
  EXPECT_LE(read, after);
}

}  // namespace
