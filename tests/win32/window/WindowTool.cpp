// What the window test asks of the program's windows from outside, as another Windows process
// under the same Wine: where a control is, what it shows, where the focus is, what a message
// box says; the clipboard's text; the close button.
//   win32_window_tool client                  client origin and size of Form1 on the screen
//   win32_window_tool rect CLASS [N]          screen rectangle of the N-th (0) control of a class
//   win32_window_tool text CLASS [N]          its text
//   win32_window_tool enabled CLASS [N]       1 or 0
//   win32_window_tool focus                   class and text of the control with the focus
//   win32_window_tool box                     the open message box: caption, texts, icon, buttons
//   win32_window_tool clipboard TEXT          puts TEXT on the clipboard
//   win32_window_tool close                   the close button of Form1
//   win32_window_tool window                  outer rectangle of Form1 on the screen
//   win32_window_tool state                   how the program shows: Form1 visible or not,
//                                             minimised or not, active or not, and the same of
//                                             the application window (the task-bar button)
//   win32_window_tool restore                 restores the program from its task-bar button
//   win32_window_tool startup FILE            writes its own start-up show request to FILE:
//                                             whether one is given, and its SW_ value
//   win32_window_tool launch-minimized EXE    starts EXE with the show request "minimised
//                                             without activation" and prints its process id
// Exits 1 (with a reason on stderr) when what is asked for is not there.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "ChildWindows.h"
#include "SystemInput.h"
#include "backends/win32/WideText.h"

namespace {

using win32backend::Utf8ToWide;
using win32backend::WideToUtf8;

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "win32_window_tool: %s\n", why.c_str());
  std::exit(1);
}

HWND Form() {
  HWND form = FindWindowW(L"OrbitForm", L"Form1");
  if (form == nullptr) Fail("no window Form1");
  return form;
}

std::wstring TextOf(HWND window) {
  // WM_GETTEXT reaches a control of another process; GetWindowText would not.
  const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const auto copied = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(length + 1),
                                   reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

HWND Control(const std::wstring& windowClass, int index) {
  int seen = 0;
  for (HWND child : wintest::Descendants(Form())) {
    if (_wcsicmp(wintest::ClassOf(child).c_str(), windowClass.c_str()) == 0 && seen++ == index) {
      return child;
    }
  }
  Fail("no control " + WideToUtf8(windowClass) + " " + std::to_string(index));
}

void Print(const std::wstring& text) {
  std::printf("%s\n", WideToUtf8(text).c_str());
}

HWND MessageBoxWindow() {
  HWND box = nullptr;
  EnumWindows(
      [](HWND window, LPARAM result) {
        if (wintest::ClassOf(window) == L"#32770" && IsWindowVisible(window) != FALSE) {
          *reinterpret_cast<HWND*>(result) = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&box));
  if (box == nullptr) Fail("no message box");
  return box;
}

void SetClipboard(const std::wstring& text) {
  if (!wintest::PutOnClipboard(text)) Fail("the clipboard is not free");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) Fail("no command");
  const std::wstring command = argv[1];
  const int index = argc > 3 ? _wtoi(argv[3]) : 0;
  if (command == L"client") {
    HWND form = Form();
    POINT origin{0, 0};
    ClientToScreen(form, &origin);
    RECT client{};
    GetClientRect(form, &client);
    std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
  } else if (command == L"rect" && argc > 2) {
    RECT rect{};
    GetWindowRect(Control(argv[2], index), &rect);
    std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
  } else if (command == L"text" && argc > 2) {
    Print(TextOf(Control(argv[2], index)));
  } else if (command == L"enabled" && argc > 2) {
    std::printf("%d\n", IsWindowEnabled(Control(argv[2], index)) != FALSE ? 1 : 0);
  } else if (command == L"focus") {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(Form(), nullptr), &info) == FALSE) {
      Fail("no thread information");
    }
    if (info.hwndFocus == nullptr) Fail("no focus");
    Print(wintest::ClassOf(info.hwndFocus) + L" " + TextOf(info.hwndFocus));
  } else if (command == L"box") {
    HWND box = MessageBoxWindow();
    Print(L"caption " + TextOf(box));
    for (HWND child : wintest::Descendants(box)) {
      const std::wstring kind = wintest::ClassOf(child);
      const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
      if (_wcsicmp(kind.c_str(), L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
        Print(L"icon");
      } else if (_wcsicmp(kind.c_str(), L"Static") == 0 && !TextOf(child).empty()) {
        Print(L"text " + TextOf(child));
      } else if (_wcsicmp(kind.c_str(), L"Button") == 0 && IsWindowVisible(child) != FALSE) {
        Print(L"button " + TextOf(child));
      }
    }
    Print(std::wstring(L"owner ") + (GetWindow(box, GW_OWNER) == Form() ? L"Form1" : L"other"));
    Print(std::wstring(L"form ") + (IsWindowEnabled(Form()) != FALSE ? L"enabled" : L"disabled"));
  } else if (command == L"clipboard" && argc > 2) {
    SetClipboard(argv[2]);
  } else if (command == L"window") {
    RECT rect{};
    GetWindowRect(Form(), &rect);
    std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
  } else if (command == L"state") {
    HWND form = Form();
    HWND application = GetWindow(form, GW_OWNER);
    auto describe = [](const wchar_t* name, HWND window) {
      std::printf("%s visible=%d minimized=%d foreground=%d\n", WideToUtf8(name).c_str(),
                  window != nullptr && IsWindowVisible(window) != FALSE ? 1 : 0,
                  window != nullptr && IsIconic(window) != FALSE ? 1 : 0,
                  window != nullptr && GetForegroundWindow() == window ? 1 : 0);
    };
    describe(L"form", form);
    describe(L"application", application);
  } else if (command == L"restore") {
    // What a click on the task-bar button of a minimised program sends.
    PostMessageW(GetWindow(Form(), GW_OWNER), WM_SYSCOMMAND, SC_RESTORE, 0);
  } else if (command == L"startup" && argc > 2) {
    // To a file: a program that a shell's start command runs has no output of the caller's.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    FILE* out = _wfopen(argv[2], L"w");
    if (out == nullptr) Fail("cannot write " + WideToUtf8(argv[2]));
    std::fprintf(out, "uses=%d show=%u\n", (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? 1 : 0,
                 static_cast<unsigned>(startup.wShowWindow));
    std::fclose(out);
  } else if (command == L"launch-minimized" && argc > 2) {
    // As a shell's shortcut set to "Run: Minimized" starts a program.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINNOACTIVE;
    PROCESS_INFORMATION process{};
    std::wstring line = L"\"" + std::wstring(argv[2]) + L"\"";
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process) == FALSE) {
      Fail("could not start " + WideToUtf8(argv[2]));
    }
    std::printf("%lu\n", process.dwProcessId);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else if (command == L"close") {
    PostMessageW(Form(), WM_CLOSE, 0, 0);
  } else {
    Fail("unknown command " + WideToUtf8(command));
  }
  return 0;
}
