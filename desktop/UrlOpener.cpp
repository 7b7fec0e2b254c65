#include "UrlOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"

void UrlOpener::install(bool launch) {
  engine::Application::setOpenURLHandler([launch](const std::string& url) {
    engine::log("openURL: %s", url.c_str());
    if (!launch) return true;
    return launchDetached("xdg-open", url);
  });
}

bool UrlOpener::launchDetached(const std::string& program, const std::string& url) {
  // Everything the children need is made before fork: after it only async-signal-safe calls.
  std::string programCopy = program;
  std::string urlCopy = url;
  char* argv[] = {&programCopy[0], &urlCopy[0], nullptr};

  // Double fork: the middle child exits at once, so the opener is never our zombie.
  pid_t child = fork();
  if (child < 0) {
    engine::logError("openURL: cannot fork for %s", program.c_str());
    return false;
  }
  if (child == 0) {
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(argv[0], argv);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!started) engine::logError("openURL: cannot start %s", program.c_str());
  return started;
}
