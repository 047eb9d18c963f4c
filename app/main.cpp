// The program on the real window: the Qt backend under the program's own entry steps.
#include <cstdio>
#include <cstring>

#include "app/Program.h"
#include "backends/qt/QtBackend.h"

namespace {

bool IsOption(const char* arg, const char* name) {
  // One dash or two, as Qt's own options.
  if (arg[0] != '-') return false;
  const char* rest = arg[1] == '-' ? arg + 2 : arg + 1;
  return std::strcmp(rest, name) == 0;
}

constexpr const char* kUsage =
    "Usage: orbit [-iconic | -maximized] [Qt options]\n"
    "A red dot travels around a square about a black centre dot.\n"
    "\n"
    "  -iconic              start minimised, without taking the focus\n"
    "  -maximized           start maximised\n"
    "  -help                show this text and exit\n"
    "  -version             show the version and exit\n"
    "\n"
    "Qt's own options, among others:\n"
    "  -display <display>   the X display to open (default: $DISPLAY)\n"
    "  -platform <name>     the window system: xcb, wayland, offscreen (default: "
    "$QT_QPA_PLATFORM)\n"
    "  -style <style>       the widget style, for example Fusion\n"
    "  -reverse             lay the window out from right to left\n"
    "Options may be written with two dashes too.\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (IsOption(argv[i], "help") || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (IsOption(argv[i], "version")) {
      std::printf("orbit %s\n", ORBIT_VERSION);
      return 0;
    }
  }
  auto backend = qtbackend::CreateBackend(argc, argv);
  if (!backend) return 1;  // no window system to show the window on; the reason is printed
  return app::RunProgram(*backend);
}
