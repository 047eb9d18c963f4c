// The Qt 6 Widgets backend of the component layer: the real window.
#pragma once

#include <memory>

#include "backends/qt/startup/CommandLine.h"
#include "backends/qt/startup/Startup.h"
#include "components/Backend.h"

namespace qtbackend {

// Creates the application's Qt side (QApplication) from the settings decided before and the
// command line, which Qt's own options are taken out of. Of the rest, the backend reads only the
// launcher's show request (CommandLine.h); everything else is ignored. argc must outlive the
// backend. When Qt starts on no window system (a Wayland compositor missing, a display gone since
// the check), says so on stderr and ends the program with exit code 1.
std::unique_ptr<components::Backend> CreateBackend(StartupSettings settings, int& argc,
                                                   char** argv);

// The same from the command line alone: parsed, decided, created. When no window system can be
// reached (no X display or a wrong one), says so on stderr and returns nullptr.
std::unique_ptr<components::Backend> CreateBackend(int& argc, char** argv);

// The picture of the program's icon, "MAINICON": 40 x 40 pixels in 16 colours, in XPM form.
const char* const* MainIconXpm();

}  // namespace qtbackend
