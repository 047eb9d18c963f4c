// The program's entry, on whichever backend the executable links.
#pragma once

namespace components {
class Backend;
}

namespace app {

// Starts the run-time, creates the main window and runs the message loop. Returns the exit code:
// 0 after the window closed, 1 when the main window could not be constructed.
int RunProgram(components::Backend& backend);

}  // namespace app
