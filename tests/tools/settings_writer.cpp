// Writes settings through the real UserDefault as fast as it can, until it is killed. The kill
// test runs it as a separate process and kills it with SIGKILL at random moments.
// Usage: settings_writer <writable folder>
// Every round n writes "blob" (settingsWriterBlob(n)) and then "counter" = n, each through its own
// whole-file write, after reading where the last run stopped. It prints "writing" once
// the first write is done.
#include <cstdio>
#include <string>

#include "SettingsWriterBlob.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <writable folder>\n", argv[0]);
    return 2;
  }
  engine::FileUtils::getInstance()->setWritablePath(argv[1]);
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  settings->setBoolForKey("sound-on", true);
  std::printf("writing\n");
  std::fflush(stdout);
  for (int n = settings->getIntegerForKey("counter", 0) + 1;; ++n) {
    settings->setStringForKey("blob", settingsWriterBlob(n));
    settings->setIntegerForKey("counter", n);
  }
}
