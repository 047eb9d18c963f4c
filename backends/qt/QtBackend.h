// The Qt 6 Widgets backend of the component layer: the real window.
#pragma once

#include <memory>

#include "components/Backend.h"

namespace qtbackend {

// Creates the application's Qt side (QApplication) from the command line, which Qt's own
// options are taken out of. Of the rest, the backend reads only the launcher's show request:
//   -iconic     start minimised, without activating the window
//   -maximized  start maximised
// (also written with two dashes); everything else is ignored.
// argc must outlive the backend.
// When no window system can be reached (no X display or a wrong one, no Wayland compositor),
// says so on stderr and returns nullptr.
std::unique_ptr<components::Backend> CreateBackend(int& argc, char** argv);

// The launcher's show request among the arguments (the last one given counts).
components::ShowRequest ShowRequestFromArguments(int argc, const char* const* argv);

// The picture of the program's icon, "MAINICON": 40 x 40 pixels in 16 colours, in XPM form.
const char* const* MainIconXpm();

}  // namespace qtbackend
