#include "backends/win32/startup/WindowClasses.h"

#include "backends/win32/peers/PanelWindow.h"
#include "backends/win32/window/ApplicationWindow.h"
#include "backends/win32/window/FormWindow.h"

namespace win32backend {

bool RegisterWindowClasses(HINSTANCE instance) {
  auto loadIcon = [instance](int size) {
    auto icon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, 0));
    return icon != nullptr ? icon : LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  };
  HICON icon = loadIcon(GetSystemMetrics(SM_CXICON));
  HICON smallIcon = loadIcon(GetSystemMetrics(SM_CXSMICON));

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &ApplicationWindow::Procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hIconSm = smallIcon;
  windowClass.lpszClassName = ApplicationWindow::kClassName;
  return RegisterClassExW(&windowClass) != 0 &&
         FormWindow::DefineClass(instance, icon, smallIcon) && PanelWindow::DefineClass(instance);
}

void ForgetWindowClasses(HINSTANCE instance) {
  UnregisterClassW(ApplicationWindow::kClassName, instance);
  FormWindow::ForgetClass(instance);
  PanelWindow::ForgetClass(instance);
}

}  // namespace win32backend
