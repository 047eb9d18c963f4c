// The screen's density as the system tells it, the scale rule's decision for it, and the layer's
// rectangles as the system's. The factor itself and its conversions are the kit's
// (backends/kit/DeviceScale.h): below a desktop factor of 1.5 it is 1 and nothing is converted;
// from 1.5 on the program sees 96 dpi and the whole window is the 96 dpi window enlarged.
#pragma once

#include <windows.h>

#include "backends/kit/DeviceScale.h"
#include "components/DesktopScale.h"
#include "components/Graphics.h"

namespace win32backend {

using kit::DeviceScale;

inline RECT ToRect(const components::TRect& rect) {
  return RECT{rect.Left, rect.Top, rect.Right, rect.Bottom};
}
inline components::TRect FromRect(const RECT& rect) {
  return {rect.left, rect.top, rect.right, rect.bottom};
}

// The screen's density for the program's windows: what the system tells for a window (Windows 10
// 1607 on; for the program, declared aware of the system's density, that density), else the
// system's (LOGPIXELSY). window: one of the program's, or nullptr.
int SystemDpi(HWND window);

// The rule of the layer for a density the system reports.
components::ScaleDecision DecideForDpi(int dpi);

}  // namespace win32backend
