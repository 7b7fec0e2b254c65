#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Application.h"

// What the command line asks of the host. Both modes take the same options; the headless ones
// (--seconds) apply only with --headless.
struct HostOptions {
  bool headless = false;
  // The frame in pixels (the phone's screen); zero: 1080 x 1920. The window shows it scaled
  // down when it does not fit the screen.
  int frameWidth = 0;
  int frameHeight = 0;
  std::optional<engine::Application::Platform> platform;  // none: Android
  std::string languageCode;                               // "" reads the locale
  std::string resourceRoot;                               // "" is the built assets folder
  std::string writablePath;  // "" is $XDG_DATA_HOME/toyphone or ~/.local/share/toyphone
  std::string scriptFile;    // the script of timed events
  double seconds = 0;        // headless without a script: how long to run
  // The time of day the app shows (--clock HH:MM), in minutes after midnight; -1: the real
  // clock in the window, noon headless (so headless runs are reproducible).
  int clockMinutes = -1;
  bool openUrls = false;  // hand allowed URLs to xdg-open instead of only logging them
  bool mute = false;      // no audio output
  bool help = false;
};

// Parses argv; on a bad or unknown option gives nothing and writes the reason into `error`.
std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args,
                                            std::string* error);
const char* hostUsage();

// "android", "iphone" (or "ios"), "ipad", "linux", "windows", "mac".
std::optional<engine::Application::Platform> platformFromName(const std::string& name);
// The platform's own name ("android", "iphone", ...).
const char* platformName(engine::Application::Platform platform);
