// The focus as the backend follows it: which control of a form had it last (to give it back
// when the form is activated again, as Windows' dialogs do), and whether a focus change is the
// layer's own (not reported back).
#pragma once

#include <windows.h>

namespace win32backend {

// While one lives, focus changes are not reported (the layer's SetFocus and ClearFocus).
class FocusReportsOff {
 public:
  FocusReportsOff();
  ~FocusReportsOff();
  FocusReportsOff(const FocusReportsOff&) = delete;
  FocusReportsOff& operator=(const FocusReportsOff&) = delete;
};
bool FocusReportsOn();

// A child window got the focus: its form remembers it.
void NoteFocus(HWND child);

}  // namespace win32backend
