// The real program on the Windows backend under Wine, measured from inside: the same entry
// (app::RunProgram), window description and handlers, on a backend that forwards every call to
// the Windows backend and timestamps each red dot (MeasuringBackend). The speed is set as the
// user sets it: Stop, the slider moved to the speed, Start, through the layer's reports before
// the message loop runs. After the run it prints one line of figures: speed, nominal and
// achieved steps per second, the tick intervals (median, 99th percentile, worst), from the
// warm-up on. The CPU of the process and of Wine's other processes is measured from outside
// (scripts/bench/windows.sh), over the span this prints as its start and end on the clock.
//   orbit_bench_win32 [--speed S] [--seconds T] [--warmup W]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/Program.h"
#include "bench/MeasuringBackend.h"
#include "bench/RedDotRate.h"
#include "components/Events.h"
#include "ui/Unit1.h"
// After the layer's headers: windows.h's macros (CreateWindow) would rename their members.
#include "backends/win32/Win32Backend.h"

namespace {

[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "orbit_bench_win32: %s\n", what);
  std::exit(2);
}

std::int64_t startNs = 0, endNs = 0;

}  // namespace

int main(int argc, char** argv) {
  std::int32_t speed = 45;
  double seconds = 10, warmup = 1.5;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--speed") == 0) {
      speed = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--seconds") == 0) {
      seconds = std::atof(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--warmup") == 0) {
      warmup = std::atof(argv[i + 1]);
    } else {
      Die("usage: orbit_bench_win32 [--speed S] [--seconds T] [--warmup W]");
    }
  }
  if (speed < 1 || speed > 90 || seconds <= warmup) Die("speed 1..90, seconds above warmup");

  win32backend::Win32Backend win32;
  if (!win32.Ok()) Die("the Windows backend could not make its windows");
  bench::MeasuringBackend backend(win32, static_cast<std::size_t>(seconds * 100) + 1000);
  backend.SetBeforeLoop([&] {
    if (speed != 45) {
      if (const char* failed = bench::SetSpeedAsTheUserDoes(speed)) Die(failed);
    }
    SetTimer(nullptr, 0, static_cast<UINT>(warmup * 1000), [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      startNs = bench::MonotonicNs();
      std::printf("span_start\n");
      std::fflush(stdout);
    });
    SetTimer(nullptr, 0, static_cast<UINT>(seconds * 1000), [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      endNs = bench::MonotonicNs();
      std::printf("span_end\n");
      std::fflush(stdout);
      components::events::CloseRequested(*Form1);
    });
  });
  const int exitCode = app::RunProgram(backend);
  if (exitCode != 0 || endNs == 0) Die("the program did not run to the end");

  const bench::RateFigures rate = bench::RateOfRedDots(backend.RedDots(), startNs, endNs, speed);
  std::printf(
      "platform=wine speed=%d nominal=%.3f achieved=%.3f deviation_percent=%+.3f ticks=%zu "
      "median_ms=%.3f p99_ms=%.3f worst_ms=%.3f\n",
      speed, rate.nominal, rate.achieved, rate.deviationPercent, rate.ticks, rate.medianMs,
      rate.p99Ms, rate.worstMs);
  return 0;
}
