// What the process is started with: the title its executable's name gives, and the show
// request of its launcher.
#pragma once

#include <string>

#include "components/Backend.h"

namespace win32backend {

// The file name without its folder (after the last \ or /) and without everything from its
// first period on, every character after the first in lower case: "C:\\x\\DEMO.EXE" gives
// "Demo", "demo.test.exe" gives "demo". The task-bar button shows it.
std::wstring ApplicationTitle(const std::wstring& executablePath);

// The launcher's request from the start-up information (STARTUPINFOW's dwFlags and
// wShowWindow): maximised and minimised without activation are honoured, anything else is
// the normal state.
components::ShowRequest ShowRequestFor(unsigned long startupFlags, unsigned short showWindow);

}  // namespace win32backend
