// A component's name on its window, for tools that find the program's controls (from this
// process or another): a window property holding a global atom of the name.
#pragma once

#include <windows.h>

#include <string>

namespace win32backend {

void NameWindow(HWND window, const std::string& name);
// The name a window was given; empty when none.
std::string NameOf(HWND window);
// Takes the name off before the window goes.
void ForgetName(HWND window);

}  // namespace win32backend
