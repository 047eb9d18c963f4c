// The name that Windows' accessibility gives a window, set by the program. Its accessible object
// (WM_GETOBJECT for the client) is then the standard one of its class, as CreateStdAccessibleObject
// makes it, under that name: everything else a screen reader asks is the standard object's. The
// standard object of an edit field or a track bar would name it by the static text before it in
// z-order (Wine's that of a track bar not even so), not by the label the layer chose.
#pragma once

#include <windows.h>

#include <string>

namespace win32backend {

// Gives window its accessible name from now on and tells assistive technology that it changed;
// an empty name gives it back its standard one. The name goes with the window.
void SetAccessibleName(HWND window, const std::wstring& name);

}  // namespace win32backend
