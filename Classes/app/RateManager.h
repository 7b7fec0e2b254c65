#pragma once

#include <string>

// The persisted numbers behind the rating offer: finished calls, openings of the rating popup,
// whether the app counts as rated, and the last shelf badge's path. Every write is one plain set
// of the settings store.
class RateManager {
 public:
  static bool isRated();
  static void setRated(bool rated);
  static int ratePopupShownCount();
  static void setRatePopupShownCount(int count);
  static void increaseRatePopupShownCount(int n);
  static int callTimes();
  static void setCallTimes(int count);
  static void increaseCallTimes(int n);

  // Not rated and more than four finished calls.
  static bool shouldShowRateButton();
  // Not rated, more than four finished calls and the popup never opened.
  static bool shouldShowRatePopup();

  static std::string badgeName();
  static void setBudgeName(std::string path);
};
