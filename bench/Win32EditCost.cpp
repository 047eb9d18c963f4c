// What the Windows edit control itself costs by the length of the text it holds whole: a window
// of its own with one EDIT control of the radius field's styles and font, and for each length of
// two texts, the paste benchmarks' mixed text ("9é€😀 x", a pair among its seven units) and a run
// of zeros (a radius with leading zeros, which Wine's control lays out far more slowly):
//   paste   WM_PASTE of the text from the clipboard into the emptied control, with its repaint;
//   set     the same text set outright (WM_SETTEXT), with its repaint;
//   type    a digit typed at its end (WM_CHAR), with the repaint;
//   box     a message box opening over the window: from MessageBoxW until the box shows (the
//           control losing the focus and the window its activation meanwhile);
//   close   from the box's OK until the window has repainted, the control's focus back;
//   repaint the whole control invalidated and painted again.
// Each figure is the median of five, in ms; the box's and close's include the system's own box,
// so the line of length 0 is their floor. A kind whose step took over a second at one length is
// not tried at the longer ones. One line per length:
//   text=mixed|zeros chars=N paste_ms=... set_ms=... type_ms=... box_ms=... close_ms=...
//   repaint_ms=...
//   orbit_edit_cost_win32 [length...]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChildWindows.h"
#include "SystemInput.h"
#include "backends/win32/FontCache.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void Die(const char* why) {
  std::fprintf(stderr, "orbit_edit_cost_win32: %s\n", why);
  std::exit(2);
}

// A text of piece repeated up to units UTF-16 units, never ending inside a pair.
std::wstring Repeated(const std::wstring& piece, std::size_t units) {
  std::wstring text;
  while (text.size() + piece.size() <= units) text += piece;
  for (const wchar_t unit : piece) {
    if (text.size() == units || (unit >= 0xD800 && unit <= 0xDBFF && text.size() + 2 > units))
      break;
    text += unit;
  }
  return text;
}

// Lets the thread's queue run dry.
void Settle() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) DispatchMessageW(&message);
}

// The box's open and close, seen from a thread timer that runs inside the box's own loop.
struct BoxWatch {
  Clock::time_point asked;
  Clock::time_point closing;
  double openMs = -1;
  bool closed = false;
};
BoxWatch* watch = nullptr;

void CALLBACK LookForBox(HWND, UINT, UINT_PTR, DWORD) {
  if (watch == nullptr || watch->openMs >= 0) return;
  HWND box = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM found) {
        if (wintest::ClassOf(window) != L"#32770" || IsWindowVisible(window) == FALSE) return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&box));
  if (box == nullptr) return;
  watch->openMs = MsSince(watch->asked);
  watch->closing = Clock::now();
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
}

double Median(std::vector<double> figures) {
  std::sort(figures.begin(), figures.end());
  return figures[figures.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> lengths;
  for (int i = 1; i < argc; ++i) lengths.push_back(std::strtoul(argv[i], nullptr, 10));
  if (lengths.empty()) lengths = {0, 4096, 8192, 12288, 16384, 24576, 32768};

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"OrbitEditCost";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, L"OrbitEditCost", L"edit cost", WS_OVERLAPPEDWINDOW, 0, 0, 700,
                                560, nullptr, nullptr, windowClass.hInstance, nullptr);
  // The radius field's styles and its font (the layer's default, MS Sans Serif of 11 pixels).
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 16,
                              470, 121, 24, window, nullptr, windowClass.hInstance, nullptr);
  if (window == nullptr || edit == nullptr) Die("no window");
  win32backend::FontCache fonts;
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.Get(components::TFont{})), TRUE);
  SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  SetForegroundWindow(window);
  SetFocus(edit);
  Settle();
  SetTimer(nullptr, 0, 1, &LookForBox);

  struct Kind {
    const char* name;
    std::wstring piece;
  };
  for (const Kind& kind : {Kind{"mixed", L"9\u00E9\u20AC\U0001F600 x"}, Kind{"zeros", L"0"},
                           Kind{"digits", L"0123456789"}, Kind{"letters", L"x"}}) {
    double slowest = 0;
    for (const std::size_t length : lengths) {
      if (slowest > 1000) break;
      const std::wstring text = Repeated(kind.piece, length);
      std::vector<double> paste, set, type, box, close, repaint;
      for (int round = 0; round < 5; ++round) {
        SetWindowTextW(edit, L"");
        if (!wintest::PutOnClipboard(text)) Die("the clipboard did not take the text");
        Settle();
        Clock::time_point start = Clock::now();
        SendMessageW(edit, WM_PASTE, 0, 0);
        UpdateWindow(edit);
        paste.push_back(MsSince(start));
        Settle();

        SetWindowTextW(edit, L"");
        Settle();
        start = Clock::now();
        SetWindowTextW(edit, text.c_str());
        UpdateWindow(edit);
        set.push_back(MsSince(start));
        SendMessageW(edit, EM_SETSEL, text.size(), text.size());
        Settle();

        start = Clock::now();
        SendMessageW(edit, WM_CHAR, L'5', 1);
        UpdateWindow(edit);
        type.push_back(MsSince(start));
        Settle();

        InvalidateRect(edit, nullptr, TRUE);
        start = Clock::now();
        UpdateWindow(edit);
        repaint.push_back(MsSince(start));
        Settle();

        BoxWatch seen;
        watch = &seen;
        seen.asked = Clock::now();
        MessageBoxW(window, L"'x' is not a valid integer value.", L"orbit", MB_OK | MB_ICONSTOP);
        SetFocus(edit);
        UpdateWindow(window);
        close.push_back(MsSince(seen.closing));
        box.push_back(seen.openMs);
        watch = nullptr;
        Settle();
      }
      std::printf(
          "text=%s chars=%zu paste_ms=%.1f set_ms=%.1f type_ms=%.1f box_ms=%.1f close_ms=%.1f "
          "repaint_ms=%.1f\n",
          kind.name, text.size(), Median(paste), Median(set), Median(type), Median(box),
          Median(close), Median(repaint));
      std::fflush(stdout);
      slowest = std::max({Median(paste), Median(set), Median(type), Median(close)});
    }
  }
  DestroyWindow(window);
  return 0;
}
