// Starts a program and measures it from outside, through /proc, without touching it: the moment
// of exec (handed to the program in ORBIT_BENCH_EXEC_NS, CLOCK_MONOTONIC nanoseconds), its CPU
// seconds per second (user + system) between two moments of the run, its peak resident memory
// (VmHWM) and its private dirty memory (smaps_rollup) near the end, and optionally the CPU of
// another process over the same span (the X server). The program's own output passes through;
// then one line of figures follows. A program still running at the end is sent SIGTERM.
//
//   orbit_launch [--seconds T] [--warmup W] [--watch PID] -- program [arguments]
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ProcStat.h"

namespace {

std::int64_t MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// User + system seconds of a process, or -1 when it is gone.
double CpuSeconds(pid_t pid) {
  return bench::CpuSecondsFromStat("/proc/" + std::to_string(pid) + "/stat");
}

long long ProcKb(pid_t pid, const char* file, const char* key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) return std::strtoll(line.c_str() + prefix.size(), nullptr, 10);
  return -1;
}

void SleepUntil(std::int64_t ns) {
  const std::int64_t now = MonotonicNs();
  if (ns <= now) return;
  const std::int64_t d = ns - now;
  timespec t{static_cast<time_t>(d / 1000000000), static_cast<long>(d % 1000000000)};
  while (nanosleep(&t, &t) != 0) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 15, warmup = 1.5;
  pid_t watch = 0;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (i + 1 >= argc) break;
    if (std::strcmp(argv[i], "--seconds") == 0) {
      seconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--warmup") == 0) {
      warmup = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--watch") == 0) {
      watch = static_cast<pid_t>(std::atoi(argv[++i]));
    }
  }
  if (i + 1 >= argc || seconds <= warmup) {
    std::fprintf(stderr, "usage: %s [--seconds T] [--warmup W] [--watch PID] -- program [args]\n",
                 argv[0]);
    return 2;
  }
  char** command = argv + i + 1;

  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    const std::string now = std::to_string(MonotonicNs());
    setenv("ORBIT_BENCH_EXEC_NS", now.c_str(), 1);
    execvp(command[0], command);
    std::perror("exec");
    _exit(127);
  }
  const std::int64_t execNs = MonotonicNs();
  SleepUntil(execNs + static_cast<std::int64_t>(warmup * 1e9));
  const std::int64_t t0 = MonotonicNs();
  const double cpu0 = CpuSeconds(child), watch0 = watch > 0 ? CpuSeconds(watch) : -1;
  // A little before the end, so that a program that ends itself after the time is still there.
  SleepUntil(execNs + static_cast<std::int64_t>((seconds - 0.3) * 1e9));
  const std::int64_t t1 = MonotonicNs();
  const double cpu1 = CpuSeconds(child), watch1 = watch > 0 ? CpuSeconds(watch) : -1;
  const long long rssKb = ProcKb(child, "status", "VmRSS");
  // The kernel brings VmHWM up to date only now and then; the resident size seen is a floor.
  const long long peakKb = std::max(ProcKb(child, "status", "VmHWM"), rssKb);
  const long long privateDirtyKb = ProcKb(child, "smaps_rollup", "Private_Dirty");

  // Give a program that ends by itself time to do so; then end it.
  int status = 0;
  const std::int64_t deadline = MonotonicNs() + 3000000000LL;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (MonotonicNs() > deadline) {
      kill(child, SIGTERM);
      waitpid(child, &status, 0);
      break;
    }
    usleep(10000);
  }
  const double span = static_cast<double>(t1 - t0) / 1e9;
  std::printf("ext_cpu_percent=%.3f ext_rss_kb=%lld ext_peak_rss_kb=%lld ext_private_dirty_kb=%lld",
              cpu0 < 0 || cpu1 < 0 ? -1.0 : 100.0 * (cpu1 - cpu0) / span, rssKb, peakKb,
              privateDirtyKb);
  if (watch > 0)
    std::printf(" watched_cpu_percent=%.3f",
                watch0 < 0 || watch1 < 0 ? -1.0 : 100.0 * (watch1 - watch0) / span);
  std::printf("\n");
  return 0;
}
