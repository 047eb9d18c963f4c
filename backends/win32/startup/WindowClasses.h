// The window classes of the program's own: the application window's, a form's and a panel's,
// with the program's icon (the executable's MAINICON, else the system's) at the two sizes the
// system shows it.
#pragma once

#include <windows.h>

namespace win32backend {

// False when the system refused one (its last error says why).
bool RegisterWindowClasses(HINSTANCE instance);
// A later backend of the same process registers them afresh.
void ForgetWindowClasses(HINSTANCE instance);

}  // namespace win32backend
