/*
 * Reads and writes a few settings under fixed keys and derives from them whether to offer a
 * rating. No value is held in memory here, so each question is answered from the store as it is at
 * that moment. Callers must raise the counters themselves; asking changes nothing.
 */
#include "app/RateManager.h"

#include <cstdint>

#include "engine/platform/UserDefault.h"

namespace {

const char* const kIsRatedKey = "isRated";
const char* const kShownCountKey = "shownCount";
const char* const kCallTimesKey = "callTimes";
// The spelling is part of the saved data: under a changed key, badge paths already stored would no
// longer be found.
const char* const kBadgeNameKey = "budge-name";

engine::UserDefault* store() {
  return engine::UserDefault::getInstance();
}

// The counters are plain 32-bit ints; the sum wraps instead of overflowing.
void addToCounter(const char* key, int n) {
  // Unsigned addition is defined on overflow, so 2147483647 plus 1 ends up as -2147483648. A
  // negative n lowers the counter.
  uint32_t sum =
      static_cast<uint32_t>(store()->getIntegerForKey(key, 0)) + static_cast<uint32_t>(n);
  store()->setIntegerForKey(key, static_cast<int>(sum));
}

}  // namespace

bool RateManager::isRated() {
  return store()->getBoolForKey(kIsRatedKey, false);
}

void RateManager::setRated(bool rated) {
  store()->setBoolForKey(kIsRatedKey, rated);
}

int RateManager::ratePopupShownCount() {
  return store()->getIntegerForKey(kShownCountKey, 0);
}

void RateManager::setRatePopupShownCount(int count) {
  store()->setIntegerForKey(kShownCountKey, count);
}

void RateManager::increaseRatePopupShownCount(int n) {
  addToCounter(kShownCountKey, n);
}

int RateManager::callTimes() {
  return store()->getIntegerForKey(kCallTimesKey, 0);
}

void RateManager::setCallTimes(int count) {
  store()->setIntegerForKey(kCallTimesKey, count);
}

void RateManager::increaseCallTimes(int n) {
  addToCounter(kCallTimesKey, n);
}

bool RateManager::shouldShowRateButton() {
  if (isRated()) return false;
  // The fifth call is the first that counts: 4 gives false, 5 gives true.
  return callTimes() > 4;
}

bool RateManager::shouldShowRatePopup() {
  if (isRated()) return false;
  if (callTimes() <= 4) return false;
  // One recorded showing is enough to end the offer, while the button stays until the app is
  // rated.
  return ratePopupShownCount() == 0;
}

std::string RateManager::badgeName() {
  return store()->getStringForKey(kBadgeNameKey, "");
}

void RateManager::setBudgeName(std::string path) {
  store()->setStringForKey(kBadgeNameKey, path);
}
