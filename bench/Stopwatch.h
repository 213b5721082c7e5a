// zkbench::Stopwatch: the two clocks of a timed step, for benchmarks that compare a step with
// plainly reading or writing bytes on a machine other jobs share.
#pragma once

#include <time.h>

#include <chrono>
#include <utility>

namespace zkbench {

// Both clocks of a timed step: the wall clock, and the CPU time of this thread (its own work
// and the kernel's work for it: reads, writes, page faults). Other jobs on the machine stretch
// the first, not the second, so the ratios are given by both.
struct Stopwatch {
  std::chrono::steady_clock::time_point wall;
  timespec cpu{};
  Stopwatch() { restart(); }
  void restart() {
    wall = std::chrono::steady_clock::now();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
  }
  // Seconds since the start (wall, cpu), then starts again.
  std::pair<double, double> lap() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    const auto wallNow = std::chrono::steady_clock::now();
    std::pair<double, double> s{std::chrono::duration<double>(wallNow - wall).count(),
                                double(now.tv_sec - cpu.tv_sec) + 1e-9 * double(now.tv_nsec - cpu.tv_nsec)};
    wall = wallNow;
    cpu = now;
    return s;
  }
};

}  // namespace zkbench
