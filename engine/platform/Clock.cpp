/*
 * Answers the local time from the system clock or, while one is set, from a fixed calendar time
 * held in a single optional.
 */
#include "engine/platform/Clock.h"

#include <optional>

#include "engine/base/Singletons.h"

namespace engine {
namespace {

std::optional<std::tm>& fixedTime() {
  // A function's static is built on first use, so it is ready even during static initialisation.
  static std::optional<std::tm> time;
  return time;
}

const StateReset kBackToRealTime(&Clock::useRealTime);

}  // namespace

std::tm Clock::localTime() {
  if (fixedTime()) return *fixedTime();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

void Clock::setFixedLocalTime(const std::tm& time) {
  fixedTime() = time;
}

void Clock::setFixedTimeOfDay(int hour, int minute) {
  std::tm time{};
  // tm_year counts from 1900, so 100 is the year 2000; tm_mon stays 0, which is January.
  time.tm_year = 100;
  time.tm_mday = 1;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_isdst = -1;
  setFixedLocalTime(time);
}

void Clock::useRealTime() {
  fixedTime().reset();
}

bool Clock::isFixed() {
  return fixedTime().has_value();
}

}  // namespace engine
