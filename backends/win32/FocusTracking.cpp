#include "backends/win32/FocusTracking.h"

#include "backends/win32/FormWindow.h"

namespace win32backend {

void NoteFocus(HWND child) {
  if (FormWindow* form = FormWindow::Containing(child)) form->RememberFocus(child);
}

}  // namespace win32backend
