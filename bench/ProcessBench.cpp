// The real program on the Qt backend, measured from inside: the same entry (app::RunProgram),
// window description and handlers, on a backend that forwards every call to the Qt backend and
// timestamps each red dot (MeasuringBackend). The speed is set as the user sets it: Stop, the
// slider moved to the speed, Start, all through the layer before the message loop runs; at the
// default speed nothing is touched. After the run it prints one line of figures:
//   platform, speed, nominal and achieved steps per second, the tick intervals (median, 99th
//   percentile, worst), CPU seconds per second (user + system from /proc/self/stat), peak
//   resident memory (VmHWM), private dirty memory (smaps_rollup) and the time from exec to the
//   first red dot, and on the way to it the moments main() ran, the Qt side stood, the timer was
//   last started (FormCreate) and the message loop began (all from exec).
// The launcher (orbit_launch) passes the moment of exec in ORBIT_BENCH_EXEC_NS (CLOCK_MONOTONIC);
// without it the time is counted from main().
//
//   orbit_bench [--speed S] [--seconds T] [--warmup W] [Qt options]
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "backends/qt/QtBackend.h"
#include "bench/MeasuringBackend.h"
#include "bench/ProcStat.h"
#include "bench/RedDotRate.h"
#include "components/Events.h"
#include "ui/Unit1.h"

namespace {

struct Sample {
  std::int64_t ns = 0;
  double cpuSeconds = 0;  // user + system of the whole process
};

double ProcessCpuSeconds() {
  return bench::CpuSecondsFromStat("/proc/self/stat");
}

Sample Now() {
  return Sample{bench::MonotonicNs(), ProcessCpuSeconds()};
}

// A "Key:  value kB" line of a /proc file, in kB, or -1.
long long ProcKb(const char* file, const char* key) {
  std::ifstream in(file);
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) return std::strtoll(line.c_str() + prefix.size(), nullptr, 10);
  return -1;
}

[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "orbit_bench: %s\n", what);
  std::exit(2);
}

// Stop, the slider to the speed, Start: what the user does, through the layer's reports.
}  // namespace

int main(int argc, char** argv) {
  const std::int64_t mainNs = bench::MonotonicNs();
  std::int32_t speed = 45;
  double seconds = 15, warmup = 1.5;
  // Our options are taken out; the rest goes to Qt.
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) Die("an option lacks its value");
      return argv[++i];
    };
    if (std::strcmp(argv[i], "--speed") == 0) {
      speed = std::atoi(value());
    } else if (std::strcmp(argv[i], "--seconds") == 0) {
      seconds = std::atof(value());
    } else if (std::strcmp(argv[i], "--warmup") == 0) {
      warmup = std::atof(value());
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (speed < 1 || speed > 90 || seconds <= warmup) Die("speed 1..90, seconds above warmup");
  const char* execEnv = std::getenv("ORBIT_BENCH_EXEC_NS");
  const std::int64_t execNs = execEnv != nullptr ? std::atoll(execEnv) : mainNs;
  rest.push_back(nullptr);
  static int qtArgc = static_cast<int>(rest.size()) - 1;

  auto qt = qtbackend::CreateBackend(qtArgc, rest.data());
  const std::int64_t backendNs = bench::MonotonicNs();
  std::int64_t loopNs = 0, timerNs = 0;
  bench::MeasuringBackend backend(*qt, static_cast<std::size_t>(seconds * 100) + 1000);
  Sample start, end;
  long long privateDirtyKb = -1, rssKb = -1;
  backend.SetBeforeLoop([&] {
    loopNs = bench::MonotonicNs();
    timerNs = backend.LastTimerStart();
    if (speed != 45) {
      if (const char* failed = bench::SetSpeedAsTheUserDoes(speed)) Die(failed);
    }
    QTimer::singleShot(static_cast<int>(warmup * 1000), [&] { start = Now(); });
    QTimer::singleShot(static_cast<int>(seconds * 1000), [&] {
      end = Now();
      privateDirtyKb = ProcKb("/proc/self/smaps_rollup", "Private_Dirty");
      rssKb = ProcKb("/proc/self/status", "VmRSS");
      components::events::CloseRequested(*Form1);
    });
  });
  const std::string platform = QGuiApplication::platformName().toStdString();
  const int exitCode = app::RunProgram(backend);
  // The kernel brings VmHWM up to date only now and then; the resident size seen is a floor.
  const long long peakKb = std::max(ProcKb("/proc/self/status", "VmHWM"), rssKb);
  if (exitCode != 0 || end.ns == 0) Die("the program did not run to the end");

  const std::vector<std::int64_t>& dots = backend.RedDots();
  if (dots.empty()) Die("no red dot was drawn");
  const bench::RateFigures rate = bench::RateOfRedDots(dots, start.ns, end.ns, speed);
  const double cpuPercent =
      100.0 * (end.cpuSeconds - start.cpuSeconds) / (static_cast<double>(end.ns - start.ns) / 1e9);

  std::printf(
      "platform=%s speed=%d nominal=%.3f achieved=%.3f deviation_percent=%+.3f ticks=%zu "
      "median_ms=%.3f p99_ms=%.3f worst_ms=%.3f cpu_percent=%.3f rss_kb=%lld peak_rss_kb=%lld "
      "private_dirty_kb=%lld first_dot_ms=%.1f first_dot_from=%s main_ms=%.1f backend_ms=%.1f "
      "timer_ms=%.1f loop_ms=%.1f\n",
      platform.c_str(), speed, rate.nominal, rate.achieved, rate.deviationPercent, rate.ticks,
      rate.medianMs, rate.p99Ms, rate.worstMs, cpuPercent, rssKb, peakKb, privateDirtyKb,
      static_cast<double>(dots.front() - execNs) / 1e6, execEnv != nullptr ? "exec" : "main",
      static_cast<double>(mainNs - execNs) / 1e6, static_cast<double>(backendNs - execNs) / 1e6,
      static_cast<double>(timerNs - execNs) / 1e6, static_cast<double>(loopNs - execNs) / 1e6);
  return 0;
}
