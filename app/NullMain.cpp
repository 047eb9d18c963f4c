// The program without a window: the headless backend under the program's own entry steps. The
// user here waits for a given number of timer ticks (--ticks N, 10 by default), or until no timer
// counts any more, and then presses the window's close button. Prints what ran, and exits with
// the program's exit code.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Program.h"
#include "backends/null/NullBackend.h"

int main(int argc, char** argv) {
  unsigned long long ticks = 10;
  for (int i = 1; i < argc; ++i) {
    if ((std::strcmp(argv[i], "--ticks") == 0 || std::strcmp(argv[i], "-ticks") == 0) &&
        i + 1 < argc) {
      char* end = nullptr;
      ticks = std::strtoull(argv[++i], &end, 10);
      if (end == argv[i] || *end != '\0') {
        std::fprintf(stderr, "orbit-null: --ticks takes a number of ticks\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "Usage: orbit-null [--ticks N]\n");
      return 2;
    }
  }
  nullbackend::NullBackend backend(argc > 0 && argv[0] != nullptr ? argv[0] : "orbit-null");
  bool closed = false;
  backend.SetUser([ticks, &closed](nullbackend::NullBackend& b) {
    if (closed || (b.Summary().ticks < ticks && b.TimerCounting())) return;
    closed = true;
    b.CloseWindow();
  });
  const int exitCode = app::RunProgram(backend);
  const nullbackend::NullRunSummary& summary = backend.Summary();
  std::printf(
      "orbit-null: %llu ticks at %u ms in %lld ms, %llu repaints, %llu ellipses, %llu message "
      "boxes, exit code %d\n",
      static_cast<unsigned long long>(summary.ticks), summary.intervalMs,
      static_cast<long long>(summary.elapsed.count()),
      static_cast<unsigned long long>(summary.repaints),
      static_cast<unsigned long long>(summary.ellipses),
      static_cast<unsigned long long>(summary.messageBoxes), exitCode);
  return exitCode;
}
