#pragma once

#include <string>

#include "engine/base/Types.h"

// Drives the real app object without a host program: what a host sets up before the launch,
// frames and touches. The tests' whole runs and the benchmarks share it (the host program's own
// headless mode, with its screenshots, is desktop/HeadlessHost.h).
namespace app_harness {

// What a host sets before the app object launches.
struct HostSetup {
  std::string resourceRoot;  // ends with '/'
  std::string writablePath;  // ends with '/'
  std::string language = "en";
  std::string shelfUrl;
  std::string statisticsUrl;
};

// Port 9 (discard) has no listener here: every connection to it is refused.
constexpr const char* kClosedServerUrl = "http://127.0.0.1:9";

// Resource root, writable folder, language and server addresses, and no-op answers for the Java
// calls the app makes on every run.
void prepareHost(const HostSetup& setup);
// The window the Director draws into, of the given frame size.
void attachView(const std::string& name, float width, float height);

// One main-loop pass of `step` seconds.
void stepFrame(float step);
// Touches in design space; ids tell fingers apart.
void touchBegan(int id, const engine::Vec2& point);
void touchMoved(int id, const engine::Vec2& point);
void touchEnded(int id, const engine::Vec2& point);

}  // namespace app_harness
