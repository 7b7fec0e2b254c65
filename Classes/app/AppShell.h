#pragma once

#include <string>

#include "engine/platform/Application.h"

// The app's one application object: sets the engine up at launch, runs the intro, starts the
// shelf load, and pauses and restarts the music (and the intro video) around the background.
class AppShell : public engine::Application {
 public:
  AppShell();
  ~AppShell() override;

  bool onLaunch() override;
  void onEnterBackground() override;
  void onEnterForeground() override;
  void setGLContextAttributes() override;

  // Notification hooks and texts; nothing in the app calls them yet.
  void showNotificaton();
  void cancelNotification();
  // The missed-call text in the device language.
  std::string getNotificationString();
  // The word for cow or for cat in the device language, at random.
  std::string getNotificationTitle();
};
