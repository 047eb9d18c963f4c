#include "backends/win32/startup/Launch.h"

#include <windows.h>

namespace win32backend {

components::ShowRequest ShowRequestFor(unsigned long startupFlags, unsigned short showWindow) {
  if ((startupFlags & STARTF_USESHOWWINDOW) == 0) return components::ShowRequest::Normal;
  switch (showWindow) {
    case SW_SHOWMAXIMIZED:
      return components::ShowRequest::Maximized;
    case SW_SHOWMINNOACTIVE:
      return components::ShowRequest::MinimizedNoActivate;
    default:
      return components::ShowRequest::Normal;
  }
}

}  // namespace win32backend
