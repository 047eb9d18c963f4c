// What the process is started with: the show request of its launcher.
#pragma once

#include "components/Backend.h"

namespace win32backend {

// The launcher's request from the start-up information (STARTUPINFOW's dwFlags and
// wShowWindow): maximised and minimised without activation are honoured, anything else is
// the normal state.
components::ShowRequest ShowRequestFor(unsigned long startupFlags, unsigned short showWindow);

}  // namespace win32backend
