// One launch in a fresh process, up to the intro's first frame, for the launch benchmark and for
// counting system calls (strace -c -f). Prints three figures in nanoseconds: from process start
// to the end of that frame, from main() to it, and the CPU time the process has used by then
// (its threads and the dynamic loader included; on a busy machine the wall time is mostly
// waiting). Process start is the CLOCK_MONOTONIC reading the spawner passes as the first argument
// (without one, main()); the second argument, if any, is the app's data folder (without one, a new
// one: the first launch after install). Exits without tearing the engine down, as that is not
// part of a launch.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "BenchmarkedApp.h"
#include "app/VideoLayer.h"

namespace {

long long nanoseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  const long long atMain = nanoseconds(CLOCK_MONOTONIC);
  const long long start = argc > 1 ? std::atoll(argv[1]) : atMain;
  if (argc > 2) bench_support::useWritableFolder(argv[2]);
  bench_support::launchApp();
  bench_support::frame();
  const long long end = nanoseconds(CLOCK_MONOTONIC);
  const long long cpu = nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
  if (!bench_support::find<VideoLayer>()) {
    std::fprintf(stderr, "launch_probe: the intro is not on stage after one frame\n");
    _exit(1);
  }
  std::printf("%lld %lld %lld\n", end - start, end - atMain, cpu);
  std::fflush(stdout);
  _exit(0);
}
