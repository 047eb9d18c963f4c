// The windows inside a window, as the Windows tests find the program's controls and a box's
// parts: by their class, among all of a window's descendants.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace wintest {

// Every descendant of root, in the order EnumChildWindows gives them.
inline std::vector<HWND> Descendants(HWND root) {
  std::vector<HWND> found;
  EnumChildWindows(
      root,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The window's class name ("Edit", "Button", "msctls_trackbar32", or one of the program's own).
inline std::wstring ClassOf(HWND window) {
  wchar_t name[128] = {};
  GetClassNameW(window, name, 128);
  return name;
}

}  // namespace wintest
