// scripts/shelf_server.sh, the sample shelf for desktop runs: stopping the script stops its
// server, so the port is free again.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/ChildProcess.h"

namespace {

// Runs the script once per stop signal on a fresh loopback port and probes that port by connecting
// to it. Each round waits for the server to answer, signals the script, then waits for the script
// to exit and the port to go quiet. The results are kept in flags and asserted only after the
// cleanup.
sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A port nothing listens on now (the kernel's pick of an ephemeral one).
int freePort() {
  // Binding port 0 lets the kernel choose, and getsockname reads the choice back; -1 means either
  // call failed.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = loopback(0);
  socklen_t size = sizeof address;
  int port = -1;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

bool answers(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = loopback(port);
  const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

template <class Pred>
bool within(std::chrono::seconds limit, Pred done) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the clock, so it runs at least once even with a zero limit.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

TEST(ShelfServerScriptTest, StoppingTheScriptFreesItsPort) {
  const std::string script =
      std::filesystem::path(TOYPHONE_ASSETS_DIR).parent_path() / "scripts" / "shelf_server.sh";
  const std::string build = std::filesystem::path(TOYPHONE_BUILD_ASSETS_DIR).parent_path();
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    const int port = freePort();
    ASSERT_GT(port, 0);
    const pid_t pid = testing_support::startProgram(
        {{"/bin/bash", script, build, std::to_string(port)}, "", {}, true});
    ASSERT_GT(pid, 0);
    const bool started = within(std::chrono::seconds(30), [&] { return answers(port); });
    // The signal goes to the script's pid alone, not its group, so the server's end depends on the
    // script.
    if (started) kill(pid, signal);
    const bool ended =
        within(std::chrono::seconds(10), [&] { return waitpid(pid, nullptr, WNOHANG) == pid; });
    const bool freed = within(std::chrono::seconds(5), [&] { return !answers(port); });
    // Whatever is left of the script and its server.
    kill(-pid, SIGKILL);
    // A successful poll above has already reaped the child, so only a script that outlived it is
    // waited for here.
    if (!ended) waitpid(pid, nullptr, 0);
    // A failed ASSERT returns from the test at once, so before the kill it would leave processes
    // running.
    ASSERT_TRUE(started) << "the shelf server did not start";
    EXPECT_TRUE(ended) << "the script did not end";
    EXPECT_TRUE(freed) << "the server still holds port " << port;
  }
}

}  // namespace
