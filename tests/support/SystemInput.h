// What the Windows tests and benchmarks do as a user's hand: a click and a shortcut key through
// the system's input, and a text put on the clipboard as another program puts it there.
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

// A modifier (Ctrl, Shift) and a key pressed together, then both let go, through the system's
// input.
inline void PressWith(WORD modifier, WORD key) {
  INPUT input[4] = {};
  const WORD keys[4] = {modifier, key, key, modifier};
  for (int i = 0; i < 4; ++i) {
    input[i].type = INPUT_KEYBOARD;
    input[i].ki.wVk = keys[i];
    input[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
  }
  SendInput(4, input, sizeof(INPUT));
}

inline void PressWithControl(WORD key) {
  PressWith(VK_CONTROL, key);
}

// Puts text on the clipboard as CF_UNICODETEXT; false when another program holds the clipboard
// open, or there is no memory for the text, or the clipboard refuses it.
inline bool PutOnClipboard(const std::wstring& text) {
  if (OpenClipboard(nullptr) == FALSE) return false;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  bool taken = false;
  if (memory != nullptr) {
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    taken = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!taken) GlobalFree(memory);
  }
  CloseClipboard();
  return taken;
}

}  // namespace wintest
