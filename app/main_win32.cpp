// The program on Windows: the Windows API backend under the program's own entry steps.
#include <windows.h>

#include "app/Program.h"
#include "backends/win32/Win32Backend.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  win32backend::Win32Backend backend;
  if (!backend.Ok()) {
    // Without its windows the program has nowhere to report to but a box of the system's.
    MessageBoxW(nullptr, backend.Error().c_str(), L"orbit", MB_OK | MB_ICONSTOP);
    return 1;
  }
  return app::RunProgram(backend);
}
