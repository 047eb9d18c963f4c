#include "backends/win32/window/DeviceScale.h"

namespace win32backend {

int SystemDpi(HWND window) {
  // Looked up, not imported: the program still starts on a Windows without it.
  using DpiForWindow = UINT(WINAPI*)(HWND);
  static const auto dpiForWindow = [] {
    HMODULE user = GetModuleHandleW(L"user32.dll");
    FARPROC found = user != nullptr ? GetProcAddress(user, "GetDpiForWindow") : nullptr;
    return reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(found));
  }();
  if (window != nullptr && dpiForWindow != nullptr) {
    const UINT dpi = dpiForWindow(window);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

components::ScaleDecision DecideForDpi(int dpi) {
  components::DesktopDensity desktop;
  desktop.screenDpi = dpi;
  return components::DecideScale(desktop);
}

}  // namespace win32backend
