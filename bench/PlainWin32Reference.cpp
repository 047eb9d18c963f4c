// The yardstick for the Windows program's CPU under Wine: the plainest Win32 program that draws
// the same dots, one WM_TIMER of SetTimer per step, GetDC, the three ellipses, ReleaseDC. It
// runs for a given time and ends. Nothing of the program's layers is in it.
//   plain_win32_reference INTERVAL_MS SECONDS
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
int angle = 45, dotX = 0, dotY = 0;
COLORREF face = 0;

void Dot(HDC dc, COLORREF colour) {
  SetDCPenColor(dc, colour);
  SetDCBrushColor(dc, colour);
  Ellipse(dc, dotX - 4, dotY - 4, dotX + 4, dotY + 4);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == 1) {
    HDC dc = GetDC(window);
    SelectObject(dc, GetStockObject(DC_PEN));
    SelectObject(dc, GetStockObject(DC_BRUSH));
    Dot(dc, face);
    dotX = 350, dotY = 243;
    Dot(dc, RGB(0, 0, 0));
    ++angle;
    const double radians = angle * 3.14159265358979323846 / 180;
    dotX = 350 + std::max(-70, std::min(70, static_cast<int>(std::cos(radians) * 100)));
    dotY = 243 + std::max(-70, std::min(70, static_cast<int>(std::sin(radians) * 100)));
    Dot(dc, RGB(255, 0, 0));
    ReleaseDC(window, dc);
    return 0;
  }
  if (message == WM_TIMER && wParam == 2) {
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  face = GetSysColor(COLOR_BTNFACE);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &Procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = L"PlainReference";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, L"PlainReference", L"Form1", WS_OVERLAPPEDWINDOW, 616, 141, 700,
                                559, nullptr, nullptr, windowClass.hInstance, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  SetTimer(window, 1, static_cast<UINT>(std::atoi(argv[1])), nullptr);
  SetTimer(window, 2, static_cast<UINT>(std::atoi(argv[2]) * 1000), nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
