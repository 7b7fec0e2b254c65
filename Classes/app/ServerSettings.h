#pragma once

#include <string>

// Where the app's servers live, and the support address of the feedback mail. Each value is a
// build setting with a loopback default and can be overridden at run time by an environment
// variable, or by a host or a test with set() (which comes first and goes with the engine's
// reset); a URL carries its scheme (http or https) and never ends in '/'.
//
//   setting              build define                    environment variable
//   statistics server    TOYPHONE_STATISTICS_URL         TOYPHONE_STATISTICS_URL
//   shelf server         TOYPHONE_SHELF_URL              TOYPHONE_SHELF_URL
//   parents' web site    TOYPHONE_PARENTS_URL            TOYPHONE_PARENTS_URL
//   support e-mail       TOYPHONE_SUPPORT_EMAIL          TOYPHONE_SUPPORT_EMAIL
//   window title         TOYPHONE_WINDOW_TITLE           TOYPHONE_WINDOW_TITLE
class ServerSettings {
 public:
  static std::string statisticsServerUrl();
  static std::string shelfServerUrl();
  static std::string parentsSiteUrl();
  static std::string supportEmail();
  static std::string windowTitle();

  // A server URL setting: the set or environment value when it is an http or https URL (a
  // trailing '/' dropped), else the build default with a logged error for the refused value.
  static std::string serverUrl(const char* variable, const char* buildDefault);

  // Sets the value named by its environment variable's name; "" takes the set value away.
  static void set(const std::string& variable, const std::string& value);
};
