// The modal message box: the system's own, with the layer's icon, owned by a window of the
// program's (disabled while the box is open); a modal loop of the system's runs meanwhile.
#pragma once

#include <windows.h>

#include <string>

#include "backends/win32/loop/MessageLoop.h"
#include "components/Backend.h"

namespace win32backend {

void ShowMessageBox(MessageLoop& loop, HWND owner, const components::MessageBoxRequest& request);

// The text a message box shows: what the layer chose to show of the message, and how many
// characters it left out. The system's box lays out all of its text, which takes seconds for a
// megabyte.
std::wstring MessageBoxText(const components::MessageBoxRequest& request);

}  // namespace win32backend
