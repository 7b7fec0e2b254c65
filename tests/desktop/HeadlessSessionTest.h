#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "HeadlessHost.h"
#include "HostSession.h"
#include "OffscreenTarget.h"
#include "Screenshots.h"
#include "support/TempDir.h"

// The app in a headless session on an offscreen frame, stepped by hand on exact 1/60 s frames.
class HeadlessSessionTest : public ::testing::Test {
 protected:
  // Launches the app on a frame of the options' size; its writable folder is a temporary one.
  void start(HostOptions options) {
    options.headless = true;
    options.writablePath = _dir.file("data/");
    _width = options.frameWidth;
    _height = options.frameHeight;
    _target = std::make_unique<OffscreenTarget>(_width, _height);
    ASSERT_NE(_target->renderer(), nullptr);
    _session = std::make_unique<HostSession>(
        options, engine::Size(static_cast<float>(_width), static_cast<float>(_height)), false);
    _session->attachRenderer(_target->renderer(), false);
    ASSERT_TRUE(_session->launch());
  }
  void TearDown() override {
    _session.reset();
    _target.reset();
  }

  void runSeconds(double seconds) {
    for (long i = 0; i < HeadlessHost::frameForTime(seconds); ++i)
      _session->frame(static_cast<float>(HeadlessHost::kStep));
  }
  // Screenshots go to a temporary folder, or where $TOYPHONE_SCREENSHOT_DIR says (to look at).
  Screenshot shoot(const std::string& name) {
    const char* keep = std::getenv("TOYPHONE_SCREENSHOT_DIR");
    std::string path = keep && *keep ? std::string(keep) + "/" + name : _dir.file(name);
    EXPECT_TRUE(_session->screenshot(path)) << name;
    Screenshot shot = Screenshot::load(path);
    EXPECT_TRUE(shot.valid()) << name;
    EXPECT_EQ(shot.width, _width) << name;
    EXPECT_EQ(shot.height, _height) << name;
    return shot;
  }

  testing_support::TempDir _dir;
  std::unique_ptr<OffscreenTarget> _target;
  std::unique_ptr<HostSession> _session;
  int _width = 0;
  int _height = 0;
};
