// Pastes a large text into the Windows program's stopped radius field from outside, as another
// Windows process under the same Wine, and watches it meanwhile: the text goes on the clipboard,
// the field gets WM_PASTE, and a second thread asks the program's window every 10 ms whether it
// answers (WM_NULL through SendMessageTimeout, as the system does to find a hung window). The
// steps are those of every paste row (PasteSteps.h), in its order, and then one of its own
// (repaste: a short paste over the whole text). One line of figures per step:
//   step=NAME longest_ms=... box_ms=... box_gone_ms=...
// longest_ms is the longest time a question sent during the step went unanswered, box_ms and
// box_gone_ms the time from the step's start until the program's message box showed or went (-1:
// it did not). Then one line of the clipboard's figure and the program's memory, read from the
// system's process table of the Unix process given (Wine's Z: drive):
//   clipboard_ms=... read_ms=... read_copy_ms=... idle_kb=... peak_kb=... kept_kb=... back_kb=...
//   cleared_kb=...
// clipboard_ms is the time SetClipboardData took to take the text, read_ms the time another
// process takes to read it and convert it to UTF-8 as the program's paste does (from the
// system's memory), read_copy_ms the same with the text copied out of it first, as the program
// read it before. peak_kb is the high-water
// mark since the caller reset it (before starting this), kept_kb the memory once the first box
// is closed, back_kb after the short text, cleared_kb after a short paste over it as well (the
// text the program read from the clipboard stays in its memory, the system's, until it reads the
// clipboard again).
// With --keys the paste is a click into the field and Shift+Insert on the keyboard (SendInput):
// Ctrl+V types a character that the field's key filter withholds.
// With --box-cpu the probe only pastes, and measures the CPU of the program's Unix process (user +
// system, % of one core, from its stat in clock ticks) over three seconds while it is idle before
// the paste and while the error box is open, asking nothing of it meanwhile:
//   idle_cpu=... box_cpu=...
// With --set-text it pastes the text (WM_PASTE) and, once that box is closed, sets the same text
// as another program does (WM_SETTEXT, sent): the steps paste and set as above (box_ms: from the
// message to its box), then how long the WM_SETTEXT took to be answered (-1: it was not, within
// a minute):
//   set_answered_ms=...
// Wine carries no text of more than about a million characters in a message between processes
// (the receiver fails), so --set-text-here runs the real program in the probe's own process
// instead and takes the same steps from a thread of its own: the text then reaches the field as
// it does from another program on Windows, without Wine's copy between processes.
//   orbit_paste_probe_win32 <text file (UTF-8)> <Unix process id of the program>
//                           [--keys | --box-cpu | --set-text]
//   orbit_paste_probe_win32 <text file (UTF-8)> --set-text-here
#include "app/Program.h"
// After the program's entry: windows.h's macros (CreateWindow) would rename the layer's members.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "PasteSteps.h"
#include "SystemInput.h"
#include "backends/win32/WideText.h"
#include "backends/win32/Win32Backend.h"

namespace {

using pastesteps::NowMs;

double MsSince(double start) {
  return NowMs() - start;
}

[[noreturn]] void Die(const std::string& why) {
  std::fprintf(stderr, "orbit_paste_probe_win32: %s\n", why.c_str());
  std::exit(2);
}

struct Step {
  std::string name;
  double start = 0;
  double longest = -1;
  double box = -1;
  double boxGone = -1;
};

// The steps so far, the last one running; the pinging thread adds to the one it sent in.
class Steps {
 public:
  void Begin(std::string_view name) {
    const std::lock_guard<std::mutex> lock(mutex_);
    steps_.push_back({std::string(name), NowMs()});
  }
  // One of the paste's steps, which come in their order.
  void BeginPasteStep(std::string_view name) {
    if (!order_.Next(name)) Die("a step out of order: " + std::string(name));
    Begin(name);
  }
  std::string CurrentName() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return steps_.back().name;
  }
  std::size_t Current() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return steps_.size() - 1;
  }
  void Answered(std::size_t step, double waited) {
    const std::lock_guard<std::mutex> lock(mutex_);
    steps_[step].longest = std::max(steps_[step].longest, waited);
  }
  void Box(bool shown) {
    const std::lock_guard<std::mutex> lock(mutex_);
    Step& step = steps_.back();
    double& figure = shown ? step.box : step.boxGone;
    if (figure < 0) figure = MsSince(step.start);
  }
  void Print() {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const Step& step : steps_)
      std::printf("step=%s longest_ms=%.0f box_ms=%.0f box_gone_ms=%.0f\n", step.name.c_str(),
                  step.longest, step.box, step.boxGone);
  }

 private:
  std::mutex mutex_;
  std::vector<Step> steps_;
  pastesteps::Order order_;
};

std::wstring ClassOf(HWND window) {
  wchar_t name[128] = {};
  GetClassNameW(window, name, 128);
  return name;
}

HWND Child(HWND form, const wchar_t* windowClass) {
  struct Search {
    const wchar_t* windowClass;
    HWND found;
  } search{windowClass, nullptr};
  EnumChildWindows(
      form,
      [](HWND child, LPARAM data) {
        auto* s = reinterpret_cast<Search*>(data);
        if (_wcsicmp(ClassOf(child).c_str(), s->windowClass) != 0) return TRUE;
        s->found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) Die("no control of the class asked for");
  return search.found;
}

// The program's shown message box, or nullptr.
HWND BoxOf(DWORD process) {
  struct Search {
    DWORD process;
    HWND found;
  } search{process, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != s->process || ClassOf(window) != L"#32770" || IsWindowVisible(window) == FALSE)
          return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Waits (at most 60 s) until the program's box is shown or gone; notes when in the step.
HWND WaitForBox(Steps& steps, DWORD process, bool shown) {
  const double start = NowMs();
  while (MsSince(start) < 60000) {
    HWND box = BoxOf(process);
    if ((box != nullptr) == shown) {
      steps.Box(shown);
      return box;
    }
    Sleep(5);
  }
  Die((shown ? "no error box in the step " : "the error box stayed open in the step ") +
      steps.CurrentName());
}

// A field of the Unix process's status (VmRSS, VmHWM) in kB, or -1.
long MemoryKb(const std::string& unixPid, const std::string& key) {
  std::ifstream status("Z:\\proc\\" + unixPid + "\\status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key + ":", 0) == 0)
      return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
  return -1;
}

// The CPU time of the Unix process so far, in clock ticks (user + system).
long CpuTicks(const std::string& unixPid) {
  std::ifstream stat("Z:\\proc\\" + unixPid + "\\stat");
  std::string line;
  std::getline(stat, line);
  // The fields after the command's name, which is in parentheses: utime and stime are the 12th
  // and 13th of them.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 1; i <= 13 && fields >> field; ++i)
    if (i >= 12) ticks += std::strtol(field.c_str(), nullptr, 10);
  return ticks;
}

// The process's CPU in % of one core over the next seconds (clock ticks of 10 ms).
double CpuOver(const std::string& unixPid, double seconds) {
  const double start = NowMs();
  const long before = CpuTicks(unixPid);
  Sleep(static_cast<DWORD>(seconds * 1000));
  const long after = CpuTicks(unixPid);
  return 100.0 * static_cast<double>(after - before) / 100.0 / (MsSince(start) / 1000.0);
}

double PutOnClipboard(const std::wstring& text) {
  const double start = NowMs();
  if (!wintest::PutOnClipboard(text)) Die("the clipboard did not take the text");
  return MsSince(start);
}

void CloseBox(HWND box) {
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
}

void Type(HWND edit, wchar_t character) {
  PostMessageW(edit, WM_CHAR, character, 1);
}

// A click on a window's middle, as the user's mouse.
void ClickOn(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  wintest::ClickAt(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

// How long another process takes to read the clipboard's text (ms): the same transfer the
// program's paste makes, measured apart from it. The process is this program again, with the
// mode given (--read or --read-copy), whose exit code is the figure.
long ClipboardReadMs(const wchar_t* mode) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(path) + L"\" " + mode;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process) == FALSE)
    return -1;
  WaitForSingleObject(process.hProcess, 120000);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<long>(static_cast<int>(code));
}

// The other side of ClipboardReadMs: reads the text as a paste does and exits with the time. As
// the program reads it (--read): where the system keeps it, converted for the layer from there.
// With copy (--read-copy), as it read it before: copied out first, then converted.
int ReadClipboard(bool copy) {
  const double start = NowMs();
  if (OpenClipboard(nullptr) == FALSE) return -1;
  std::string text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
    if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data)); units != nullptr) {
      const std::wstring_view kept(units, wcsnlen(units, GlobalSize(data) / sizeof(wchar_t)));
      text = copy ? win32backend::WideToUtf8(std::wstring(kept)) : win32backend::WideToUtf8(kept);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text.empty() ? -1 : static_cast<int>(MsSince(start));
}

// The text of a file of UTF-8.
std::wstring TextOf(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) Die("cannot read the text file");
  return win32backend::Utf8ToWide(
      std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
}

// The program's window and the controls the probe acts on.
struct Program {
  HWND form = nullptr, edit = nullptr, button = nullptr;
  DWORD process = 0;

  // Waits (at most 60 s) for the window to show.
  static Program Found() {
    Program program;
    const double start = NowMs();
    while ((program.form = FindWindowW(L"OrbitForm", L"Form1")) == nullptr ||
           IsWindowVisible(program.form) == FALSE) {
      if (MsSince(start) > 60000) Die("no window Form1");
      Sleep(10);
    }
    GetWindowThreadProcessId(program.form, &program.process);
    program.edit = Child(program.form, L"Edit");
    program.button = Child(program.form, L"Button");
    return program;
  }
};

// Stopped, the text pasted and its box closed, then the text set as another program sets it.
void SetTextSteps(const Program& program, const std::wstring& text) {
  PostMessageW(program.button, BM_CLICK, 0, 0);
  PutOnClipboard(text);
  Sleep(1000);
  Steps steps;
  steps.Begin("paste");
  PostMessageW(program.edit, WM_PASTE, 0, 0);
  CloseBox(WaitForBox(steps, program.process, true));
  WaitForBox(steps, program.process, false);
  Sleep(1000);
  steps.Begin("set");
  const double sent = NowMs();
  DWORD_PTR result = 0;
  const bool answered =
      SendMessageTimeoutW(program.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                          SMTO_NORMAL, 60000, &result) != 0;
  const double answeredMs = answered ? MsSince(sent) : -1;
  CloseBox(WaitForBox(steps, program.process, true));
  WaitForBox(steps, program.process, false);
  steps.Print();
  std::printf("set_answered_ms=%.0f\n", answeredMs);
}

// The real program in this process, its loop on this thread, the steps on another.
int SetTextHere(const std::wstring& text) {
  win32backend::Win32Backend backend;
  if (!backend.Ok()) Die("the Windows backend could not make its windows");
  std::thread steps([&text] {
    const Program program = Program::Found();
    SetTextSteps(program, text);
    PostMessageW(program.form, WM_CLOSE, 0, 0);
  });
  const int exitCode = app::RunProgram(backend);
  steps.join();
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--read") return ReadClipboard(false);
  if (argc == 2 && std::string(argv[1]) == "--read-copy") return ReadClipboard(true);
  if (argc == 3 && std::string(argv[2]) == "--set-text-here") return SetTextHere(TextOf(argv[1]));
  const std::string mode = argc == 4 ? argv[3] : "";
  const bool keys = mode == "--keys";
  if (argc != 3 && !keys && mode != "--box-cpu" && mode != "--set-text")
    Die("usage: orbit_paste_probe_win32 <text file> (<Unix process id> "
        "[--keys | --box-cpu | --set-text] | --set-text-here)");
  const std::wstring text = TextOf(argv[1]);
  const std::string unixPid = argv[2];

  const Program program = Program::Found();
  HWND form = program.form, edit = program.edit, button = program.button;
  const DWORD process = program.process;

  if (mode == "--box-cpu") {
    PostMessageW(button, BM_CLICK, 0, 0);
    PutOnClipboard(text);
    Sleep(1000);
    const double idle = CpuOver(unixPid, 3);
    Steps steps;
    steps.Begin("paste");
    PostMessageW(edit, WM_PASTE, 0, 0);
    HWND box = WaitForBox(steps, process, true);
    Sleep(500);
    const double open = CpuOver(unixPid, 3);
    CloseBox(box);
    WaitForBox(steps, process, false);
    std::printf("idle_cpu=%.2f box_cpu=%.2f\n", idle, open);
    return 0;
  }

  if (mode == "--set-text") {
    SetTextSteps(Program::Found(), text);
    return 0;
  }

  Steps steps;
  steps.Begin("begin");
  std::atomic<bool> pinging{true};
  std::thread pinger([&] {
    while (pinging) {
      const std::size_t step = steps.Current();
      const double sent = NowMs();
      DWORD_PTR result = 0;
      SendMessageTimeoutW(form, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &result);
      steps.Answered(step, MsSince(sent));
      Sleep(10);
    }
  });

  // Stopped, as a user stops it before typing a radius.
  PostMessageW(button, BM_CLICK, 0, 0);
  const double clipboard = PutOnClipboard(text);
  const long clipboardRead = ClipboardReadMs(L"--read");
  const long clipboardReadCopy = ClipboardReadMs(L"--read-copy");
  Sleep(1000);
  const long idle = MemoryKb(unixPid, "VmRSS");

  if (keys) {
    SetForegroundWindow(form);
    ClickOn(edit);
    Sleep(500);
  }
  steps.BeginPasteStep(pastesteps::kPaste);
  if (keys) {
    wintest::PressWith(VK_SHIFT, VK_INSERT);
  } else {
    PostMessageW(edit, WM_PASTE, 0, 0);
  }
  HWND box = WaitForBox(steps, process, true);
  steps.BeginPasteStep(pastesteps::kClose);
  CloseBox(box);
  WaitForBox(steps, process, false);
  Sleep(1000);
  const long kept = MemoryKb(unixPid, "VmRSS");

  steps.BeginPasteStep(pastesteps::kType);
  PostMessageW(edit, WM_KEYDOWN, VK_END, 1);
  Type(edit, L'5');
  box = WaitForBox(steps, process, true);
  steps.BeginPasteStep(pastesteps::kClose2);
  CloseBox(box);
  WaitForBox(steps, process, false);
  Sleep(500);

  steps.BeginPasteStep(pastesteps::kStart);
  PostMessageW(button, BM_CLICK, 0, 0);
  Sleep(1000);
  steps.BeginPasteStep(pastesteps::kStop);
  PostMessageW(button, BM_CLICK, 0, 0);
  Sleep(1000);

  steps.BeginPasteStep(pastesteps::kShort);
  PostMessageW(edit, EM_SETSEL, 0, -1);
  Type(edit, L'5');
  Sleep(2000);
  const long back = MemoryKb(unixPid, "VmRSS");
  const long peak = MemoryKb(unixPid, "VmHWM");
  // The program's copy of what it read from the clipboard is the system's: it goes when the
  // program reads the clipboard again, here a short paste over the whole text.
  steps.Begin("repaste");
  PutOnClipboard(L"5");
  PostMessageW(edit, EM_SETSEL, 0, -1);
  PostMessageW(edit, WM_PASTE, 0, 0);
  Sleep(1000);
  const long cleared = MemoryKb(unixPid, "VmRSS");

  pinging = false;
  pinger.join();
  steps.Print();
  std::printf(
      "clipboard_ms=%.0f read_ms=%ld read_copy_ms=%ld idle_kb=%ld peak_kb=%ld kept_kb=%ld "
      "back_kb=%ld cleared_kb=%ld\n",
      clipboard, clipboardRead, clipboardReadCopy, idle, peak, kept, back, cleared);
  return 0;
}
