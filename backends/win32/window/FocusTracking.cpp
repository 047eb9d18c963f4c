#include "backends/win32/window/FocusTracking.h"

#include "backends/win32/window/FormWindow.h"

namespace win32backend {

namespace {
int quietDepth = 0;  // one thread: the program's
}  // namespace

FocusReportsOff::FocusReportsOff() {
  ++quietDepth;
}
FocusReportsOff::~FocusReportsOff() {
  --quietDepth;
}
bool FocusReportsOn() {
  return quietDepth == 0;
}

void NoteFocus(HWND child) {
  if (FormWindow* form = FormWindow::Containing(child)) form->RememberFocus(child);
}

}  // namespace win32backend
