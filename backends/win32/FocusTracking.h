// The focus as the backend follows it: which control of a form had it last, to give it back when
// the form is activated again, as Windows' dialogs do. (A focus change that the layer's own
// SetFocus or ClearFocus causes is not reported back: kit::LayerFocusMoves.)
#pragma once

#include <windows.h>

namespace win32backend {

// A child window got the focus: its form remembers it.
void NoteFocus(HWND child);

}  // namespace win32backend
