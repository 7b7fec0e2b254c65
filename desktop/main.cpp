// The toy phone on a Linux desktop: in a window (the default) or headless for scripts.
// `toyphone --help` lists the options; desktop/SCRIPT.md describes the headless scripts.
#include <cstdio>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "HeadlessHost.h"
#include "HostOptions.h"
#include "HostScript.h"
#include "WindowHost.h"
#include "engine/platform/FileUtils.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<HostOptions> options = parseHostOptions(args, &error);
  if (!options) {
    std::fprintf(stderr, "toyphone: %s\n%s", error.c_str(), hostUsage());
    return 2;
  }
  if (options->help) {
    std::fputs(hostUsage(), stdout);
    return 0;
  }
  // Held until the process ends: one host per data folder.
  DataFolder data;
  if (!data.open(options->writablePath.empty() ? engine::FileUtils::defaultWritablePath()
                                               : options->writablePath,
                 &error)) {
    std::fprintf(stderr, "toyphone: %s\n", error.c_str());
    return 1;
  }
  options->writablePath = data.path();
  std::vector<ScriptEvent> script;
  if (!options->scriptFile.empty()) {
    auto loaded = loadHostScript(options->scriptFile, &error);
    if (!loaded) {
      std::fprintf(stderr, "toyphone: %s\n", error.c_str());
      return 2;
    }
    script = std::move(*loaded);
  }
  if (!options->headless) return WindowHost::run(*options, script);

  if (script.empty() && options->seconds <= 0) options->seconds = 3;
  HeadlessHost::Result result = HeadlessHost::run(*options, script);
  if (!result.ok) {
    std::fprintf(stderr, "toyphone: %s\n", result.error.c_str());
    return 1;
  }
  std::printf("toyphone: ran %ld frames; %zu screenshot(s)\n", result.frames,
              result.screenshots.size());
  return 0;
}
