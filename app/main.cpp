// The program on the real window: the Qt backend under the program's own entry steps.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "app/Program.h"
#include "backends/qt/QtBackend.h"

namespace {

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
  const qtbackend::CommandLine line = qtbackend::ParseCommandLine(argc, argv);
  if (line.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (line.version) {
    std::printf("orbit %s\n", ORBIT_VERSION);
    return 0;
  }
  // Decided before Qt starts, which it does with the backend.
  std::string problem;
  std::optional<qtbackend::StartupSettings> settings =
      qtbackend::StartupSettings::Decide(line, problem);
  if (!settings) {
    // No window system to show the window on.
    std::fprintf(stderr, "%s: %s\n", qtbackend::ProgramName(line).c_str(), problem.c_str());
    return 1;
  }
  auto backend = qtbackend::CreateBackend(std::move(*settings), argc, argv);
  return app::RunProgram(*backend);
}
