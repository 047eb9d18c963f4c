// What the Windows tests do as a user's hand: a click through the system's input, and a text put
// on the clipboard as another program puts it there.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>

namespace wintest {

// A click of a mouse button at a point of the screen, through the system's input.
inline void ClickAt(POINT at, DWORD down = MOUSEEVENTF_LEFTDOWN, DWORD up = MOUSEEVENTF_LEFTUP) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input[3] = {};
  for (INPUT& one : input) {
    one.type = INPUT_MOUSE;
    one.mi.dx = static_cast<LONG>((at.x * 65535 + width / 2) / (width - 1));
    one.mi.dy = static_cast<LONG>((at.y * 65535 + height / 2) / (height - 1));
  }
  input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  input[1].mi.dwFlags = down | MOUSEEVENTF_ABSOLUTE;
  input[2].mi.dwFlags = up | MOUSEEVENTF_ABSOLUTE;
  SendInput(3, input, sizeof(INPUT));
}

// Puts text on the clipboard as CF_UNICODETEXT; false when another program holds it open.
inline bool PutOnClipboard(const std::wstring& text) {
  if (OpenClipboard(nullptr) == FALSE) return false;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
  return true;
}

}  // namespace wintest
