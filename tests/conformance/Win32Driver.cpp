// The suite's driver on the Windows backend: the program's real window in this process under
// Wine (on a display: Wine makes no window without one), found by its controls' names, driven
// with the system's own input (SendInput, the field's own paste and select-all) on the real
// clock, and its client area read back from the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Driver.h"
#include "ProcessBackend.h"
#include "RepaintCount.h"
#include "TimerGate.h"
#include "app/Program.h"
#include "backends/kit/ControlCharacters.h"
#include "components/Form.h"
#include "ui/Unit1.h"
// After the layer's headers: windows.h's macros (CreateWindow) would rename their members.
#include "ChildWindows.h"
#include "SystemInput.h"
#include "backends/win32/WideText.h"
#include "backends/win32/Win32Backend.h"
#include "backends/win32/WindowName.h"
// After windows.h, on which they build.
#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>

namespace conformance {
namespace {

using win32backend::NameOf;
using win32backend::Utf8ToWide;
using win32backend::WideToUtf8;

using Held = ProcessBackend<win32backend::Win32Backend>;
[[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment(new Held);
win32backend::Win32Backend& RealBackend() {
  auto& backend = Held::Slot();
  if (!backend) backend = std::make_unique<win32backend::Win32Backend>();
  if (!backend->Ok()) {
    throw std::runtime_error("no windows for the Windows backend: " + WideToUtf8(backend->Error()));
  }
  return *backend;
}

std::string TextOf(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return WideToUtf8(text);
}

void SendKey(WORD key, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &input, sizeof input);
}
void Stroke(WORD key, WORD modifier = 0) {
  if (modifier != 0) SendKey(modifier, true);
  SendKey(key, true);
  SendKey(key, false);
  if (modifier != 0) SendKey(modifier, false);
}

// Picks an item of a context menu once it shows: the menu's loop runs inside the right click's
// handling, and dispatches this thread's timers meanwhile.
class MenuChoice {
 public:
  explicit MenuChoice(UINT command) : command_(command) {
    self_ = this;
    timer_ = SetTimer(nullptr, 0, 20, &Look);
  }
  ~MenuChoice() {
    KillTimer(nullptr, timer_);
    self_ = nullptr;
  }
  MenuChoice(const MenuChoice&) = delete;
  MenuChoice& operator=(const MenuChoice&) = delete;

  bool Chosen() const { return chosen_; }
  const std::string& Fault() const { return fault_; }

 private:
  static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
    if (self_ != nullptr && !self_->chosen_) self_->LookOnce();
  }
  void LookOnce() {
    HWND menu = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
          if (wintest::ClassOf(window) != L"#32768" || IsWindowVisible(window) == FALSE)
            return TRUE;
          *reinterpret_cast<HWND*>(found) = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&menu));
    if (menu == nullptr) return;
    auto* items = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
    const int count = items != nullptr ? GetMenuItemCount(items) : 0;
    for (int i = 0; i < count; ++i) {
      if (GetMenuItemID(items, i) != command_) continue;
      if ((GetMenuState(items, static_cast<UINT>(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) !=
          0) {
        fault_ = "the menu's item is disabled";
        break;
      }
      RECT rect{};
      if (GetMenuItemRect(nullptr, items, static_cast<UINT>(i), &rect) == FALSE) {
        fault_ = "the menu's item has no place on the screen";
        break;
      }
      chosen_ = true;
      wintest::ClickAt(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2},
                       MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
      return;
    }
    if (fault_.empty()) fault_ = "the menu has no item of the command";
    // Closed, so that the test goes on to report it.
    chosen_ = true;
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  }

  static inline MenuChoice* self_ = nullptr;
  UINT command_;
  UINT_PTR timer_ = 0;
  bool chosen_ = false;
  std::string fault_;
};

// The command of an item of the edit control's own context menu.
UINT CommandOf(MenuItem item) {
  switch (item) {
    case MenuItem::Undo:
      return WM_UNDO;
    case MenuItem::Cut:
      return WM_CUT;
    case MenuItem::Copy:
      return WM_COPY;
    case MenuItem::Paste:
      return WM_PASTE;
    case MenuItem::Delete:
      return WM_CLEAR;
    case MenuItem::SelectAll:
      return EM_SETSEL;
  }
  return 0;
}

class Win32Driver final : public Driver {
 public:
  std::string Name() const override { return "win32"; }
  // Wine shows every behaviour the suite asks for. Exposure among them: what uncovering does on
  // Windows without composition, the area invalidated with erasing (Wine keeps a window's pixels
  // and repaints nothing when it is uncovered).
  std::optional<std::string> Cannot(Ability) const override { return std::nullopt; }

  int Run(const Launch& launch, const std::function<void()>& steps) override {
    win32backend::Win32Backend& backend = RealBackend();
    gate_ = std::make_unique<TimerGate>(backend, launch.grantedTimerStarts);
    boxes_ = 0;
    steps_ = &steps;
    started_ = false;
    self_ = this;
    // Thread timers: dispatched by every loop of the thread, a box's among them.
    const UINT_PTR watch = SetTimer(nullptr, 0, 5, &Watch);
    const int exitCode = app::RunProgram(*gate_);
    KillTimer(nullptr, watch);
    form_ = nullptr;
    self_ = nullptr;
    return exitCode;
  }
  void RefuseTimers(bool refuse) override { gate_->Refuse(refuse); }

  void Type(char32_t c) override {
    wchar_t units[2];
    const int count = win32backend::CodePointToUtf16(c, units);
    if (c == U'\b' || c == U'\r' || c == U'\x1b') {
      Stroke(c == U'\b' ? VK_BACK : c == U'\r' ? VK_RETURN : VK_ESCAPE);
    } else {
      // As the keyboard's character: a control character among them reaches the field as
      // typed, not as the field's own Ctrl shortcut (Ctrl+V pastes, unfiltered).
      for (int i = 0; i < count; ++i) {
        INPUT input[2] = {};
        for (INPUT& one : input) {
          one.type = INPUT_KEYBOARD;
          one.ki.wScan = static_cast<WORD>(units[i]);
          one.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof(INPUT));
      }
    }
    Settle();
  }
  void Paste(const std::string& text) override {
    HWND field = GetFocus();
    if (field == nullptr || wintest::ClassOf(field) != L"Edit") return;
    const std::wstring wide = Utf8ToWide(text);
    if (OpenClipboard(nullptr) == FALSE) throw std::runtime_error("the clipboard is not free");
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(memory), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    SendMessageW(field, WM_PASTE, 0, 0);  // the field's own paste
    Settle();
  }
  void Press(Key key) override {
    switch (key) {
      case Key::Backspace:
        Stroke(VK_BACK);
        break;
      case Key::Delete:
        Stroke(VK_DELETE);
        break;
      case Key::Home:
        Stroke(VK_HOME);
        break;
      case Key::End:
        Stroke(VK_END);
        break;
      case Key::Left:
        Stroke(VK_LEFT);
        break;
      case Key::Right:
        Stroke(VK_RIGHT);
        break;
      case Key::PageUp:
        Stroke(VK_PRIOR);
        break;
      case Key::PageDown:
        Stroke(VK_NEXT);
        break;
      case Key::Tab:
        Stroke(VK_TAB);
        break;
      case Key::ShiftTab:
        Stroke(VK_TAB, VK_SHIFT);
        break;
      case Key::Enter:
        Stroke(VK_RETURN);
        break;
      case Key::Escape:
        Stroke(VK_ESCAPE);
        break;
      case Key::Space:
        Stroke(VK_SPACE);
        break;
      case Key::SelectAll:
        // The field's own select-all, as its context menu offers it.
        if (HWND field = GetFocus(); field != nullptr && wintest::ClassOf(field) == L"Edit") {
          SendMessageW(field, EM_SETSEL, 0, -1);
        }
        break;
      case Key::Undo:
        // The message of the context menu's Undo.
        if (HWND field = GetFocus(); field != nullptr && wintest::ClassOf(field) == L"Edit") {
          SendMessageW(field, WM_UNDO, 0, 0);
        }
        break;
      case Key::ShiftInsert:
        Stroke(VK_INSERT, VK_SHIFT);
        break;
      case Key::CtrlInsert:
        Stroke(VK_INSERT, VK_CONTROL);
        break;
      case Key::ShiftDelete:
        Stroke(VK_DELETE, VK_SHIFT);
        break;
    }
    Settle();
  }
  void PressCtrlWith(char letter) override {
    if (kit::ControlCharacterOf(letter) == 0)
      throw std::logic_error("Ctrl goes with a letter here");
    wintest::PressWithControl(static_cast<WORD>(std::toupper(static_cast<unsigned char>(letter))));
    Settle();
  }
  // The keyboard's translation gives the edit control Ctrl with a letter as WM_CHAR of the
  // letter's control character (0x16 for Ctrl+V), which the control would take as its own
  // select-all, copy, paste, cut or undo.
  std::optional<char32_t> TypedWithCtrl(char letter) const override {
    return kit::ControlCharacterOf(letter);
  }
  void SetClipboard(const std::string& text) override {
    if (!wintest::PutOnClipboard(Utf8ToWide(text)))
      throw std::runtime_error("the clipboard did not take the text");
  }
  std::string Clipboard() override {
    std::wstring text;
    if (OpenClipboard(nullptr) == FALSE) throw std::runtime_error("the clipboard is not free");
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
      if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data)); units != nullptr) {
        text = units;
        GlobalUnlock(data);
      }
    }
    CloseClipboard();
    return WideToUtf8(text);
  }
  void Click(const std::string& control) override {
    HWND window = Control(control);
    // A click into the window activates it, as the window system does (after a message box).
    if (GetForegroundWindow() != form_) SetForegroundWindow(form_);
    RECT rect{};
    GetWindowRect(window, &rect);
    // Each click a little beside the last one: two clicks on one spot in a short time would be a
    // double click, which a field takes as selecting a word.
    const LONG beside =
        (++clicks_ % 2 == 0 ? 1 : -1) * std::min<LONG>(6, (rect.right - rect.left) / 4);
    POINT at{(rect.left + rect.right) / 2 + beside, (rect.top + rect.bottom) / 2};
    if (wintest::ClassOf(window) == TRACKBAR_CLASSW) {
      // On the thumb, so that the click moves nothing.
      RECT thumb{};
      SendMessageW(window, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
      at = POINT{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
      ClientToScreen(window, &at);
    }
    wintest::ClickAt(at);
    Settle();
  }
  // A right click on the field, then a click on the item in its menu.
  void FromContextMenu(const std::string& control, MenuItem item) override {
    RECT rect{};
    GetWindowRect(Control(control), &rect);
    const MenuChoice choice(CommandOf(item));
    wintest::ClickAt(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2},
                     MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    EXPECT_TRUE(WaitUntil([&] { return choice.Chosen(); }, 20000)) << "no context menu";
    EXPECT_EQ(choice.Fault(), "");
    // What the click on the item does, handled.
    Advance(200);
  }

  // WM_SETTEXT sent from another thread, as it comes from another process.
  OutsideAnswer SetTextFromOutside(const std::string& control, const std::string& text) override {
    HWND window = Control(control);
    const std::wstring wide = Utf8ToWide(text);
    std::atomic<bool> answered{false};
    std::atomic<LRESULT> result{0};
    bool beforeAnyBox = true;
    awaited_ = [&] {
      if (!answered) beforeAnyBox = false;
    };
    std::thread sender([&] {
      DWORD_PTR answer = 0;
      if (SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                              SMTO_NORMAL, 120000, &answer) != 0)
        result = static_cast<LRESULT>(answer);
      answered = true;
    });
    EXPECT_TRUE(WaitUntil([&] { return answered.load(); }, 120000)) << "no answer";
    sender.join();
    awaited_ = nullptr;
    Settle();
    return OutsideAnswer{result == TRUE, beforeAnyBox};
  }

  std::string Text(const std::string& control) override { return TextOf(Control(control)); }
  // Asked of the edit control's own window procedure: the field's peer beneath which it runs
  // answers other programs with the whole text.
  std::string ControlText(const std::string& control) override {
    HWND window = Control(control);
    WNDCLASSEXW edit{};
    edit.cbSize = sizeof edit;
    if (GetClassInfoExW(nullptr, L"EDIT", &edit) == FALSE) throw std::logic_error("no EDIT class");
    const auto length =
        static_cast<std::size_t>(CallWindowProcW(edit.lpfnWndProc, window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    text.resize(static_cast<std::size_t>(CallWindowProcW(
        edit.lpfnWndProc, window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()))));
    return WideToUtf8(text);
  }
  std::int32_t SliderPosition(const std::string& control) override {
    return static_cast<std::int32_t>(SendMessageW(Control(control), TBM_GETPOS, 0, 0));
  }
  bool Enabled(const std::string& control) override {
    return IsWindowEnabled(Control(control)) != FALSE;
  }
  std::string Focused() override {
    const std::string name = NameOf(GetFocus());
    return name == "Edit1" || name == "Button1" || name == "TrackBar1" ? name : std::string();
  }
  std::string Caption() override { return TextOf(form_); }
  // What Windows' accessibility reads: the name of the control's client object.
  std::string AccessibleName(const std::string& control) override {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(Control(control), OBJID_CLIENT, IID_IAccessible,
                                          reinterpret_cast<void**>(&object))) ||
        object == nullptr) {
      return {};
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string result;
    if (object->get_accName(self, &name) == S_OK && name != nullptr) result = WideToUtf8(name);
    SysFreeString(name);
    object->Release();
    return result;
  }
  // What Windows' accessibility reads of a control's text, its client object's value, and what
  // another program reads of it (WM_GETTEXTLENGTH and WM_GETTEXT sent from another thread).
  std::string AccessibleText(const std::string& control) override {
    HWND window = Control(control);
    std::wstring sent;
    std::atomic<bool> answered{false};
    std::thread reader([&] {
      DWORD_PTR length = 0;
      if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 60000, &length) != 0) {
        sent.assign(length + 1, L'\0');
        DWORD_PTR copied = 0;
        SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(sent.data()),
                            SMTO_NORMAL, 60000, &copied);
        sent.resize(copied);
      }
      answered = true;
    });
    RealBackend().RunUntil([&] { return answered.load(); }, 60000);
    reader.join();
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible,
                                          reinterpret_cast<void**>(&object))) ||
        object == nullptr) {
      ADD_FAILURE() << "no accessible object";
      return WideToUtf8(sent);
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR value = nullptr;
    if (object->get_accValue(self, &value) == S_OK && value != nullptr) {
      EXPECT_TRUE(std::wstring(value, SysStringLen(value)) == sent)
          << "the accessible value is not what another program reads";
    } else {
      ADD_FAILURE() << "no accessible value";
    }
    SysFreeString(value);
    object->Release();
    return WideToUtf8(sent);
  }
  components::TRect ClientBounds(const std::string& control) override {
    RECT rect{};
    GetWindowRect(Control(control), &rect);
    MapWindowPoints(nullptr, form_, reinterpret_cast<POINT*>(&rect), 2);
    return InLayer(rect, ScrollPosition());
  }
  components::TRect ShownArea() override {
    RECT client{};
    GetClientRect(form_, &client);
    return InLayer(client, ScrollPosition());
  }
  Picture DrawingArea() override {
    Settle();
    RECT client{};
    GetClientRect(form_, &client);
    Picture picture;
    picture.width = client.right;
    picture.height = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(form_);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, picture.width, picture.height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
    for (std::size_t i = 0; i < static_cast<std::size_t>(picture.width) * picture.height; ++i) {
      picture.pixels.push_back(components::Rgb{static_cast<std::uint8_t>(pixels[i] >> 16),
                                               static_cast<std::uint8_t>(pixels[i] >> 8),
                                               static_cast<std::uint8_t>(pixels[i])});
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(form_, screen);
    return picture;
  }
  double DevicePixelRatio() override { return 1.0; }
  components::Rgb WindowColor() override {
    return components::ColorToRgb(Form1->Color(), RealBackend());
  }

  // The performance counter, as the timer's due times are: the system's tick count may move in
  // steps of its own and make a tick that came on time look early.
  std::uint64_t Now() override {
    LARGE_INTEGER count{}, frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<std::uint64_t>(count.QuadPart /
                                      std::max<LONGLONG>(1, frequency.QuadPart / 1000));
  }
  bool VirtualTime() const override { return false; }
  void Advance(std::uint64_t ms) override {
    RealBackend().RunUntil([] { return false; }, static_cast<DWORD>(ms));
  }
  bool WaitUntil(const std::function<bool()>& done, std::uint64_t atMostMs) override {
    return RealBackend().RunUntil(done, static_cast<DWORD>(atMostMs));
  }

  void Expose(const components::TRect& area) override {
    RepaintCount paints;
    const RECT rect{area.Left, area.Top, area.Right, area.Bottom};
    RedrawWindow(form_, &rect, nullptr, RDW_INVALIDATE | RDW_ERASE);
    EXPECT_TRUE(WaitUntil([&] { return paints.count > 0; }, 5000))
        << "no repaint after the exposure";
    Advance(50);
  }
  void Minimize() override { PostMessageW(form_, WM_SYSCOMMAND, SC_MINIMIZE, 0); }
  void Restore() override {
    PostMessageW(RealBackend().ApplicationWindow(), WM_SYSCOMMAND, SC_RESTORE, 0);
  }
  bool Minimized() override {
    return IsIconic(RealBackend().ApplicationWindow()) != FALSE || IsIconic(form_) != FALSE;
  }
  void Close() override {
    PostMessageW(form_, WM_SYSCOMMAND, SC_CLOSE, 0);
    Settle();
  }
  void Resize(std::int32_t outerWidth, std::int32_t outerHeight) override {
    const win32backend::DeviceScale& scale = RealBackend().Scale();
    SetWindowPos(form_, nullptr, 0, 0, scale.ToDevice(outerWidth), scale.ToDevice(outerHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(WaitUntil(
        [&] { return Form1->Width() == outerWidth && Form1->Height() == outerHeight; }, 5000))
        << "the layer did not get the new size";
    Settle();
  }
  void ScrollToStart() override {
    SendMessageW(form_, WM_HSCROLL, SB_TOP, 0);
    SendMessageW(form_, WM_VSCROLL, SB_TOP, 0);
    Settle();
  }

  void OnMessageBox(std::function<void(const MessageBoxView&)> inspect) override {
    inspect_ = std::move(inspect);
  }
  void PressButton(const std::string& name) override {
    if (box_ == nullptr) throw std::logic_error("no message box is open");
    for (HWND child : wintest::Descendants(box_)) {
      if (wintest::ClassOf(child) == L"Button" && ButtonText(child) == name) {
        SendMessageW(child, BM_CLICK, 0, 0);
        return;
      }
    }
    throw std::logic_error("the box has no button " + name);
  }
  int MessageBoxesShown() override { return boxes_; }

 private:
  static void CALLBACK Watch(HWND, UINT, UINT_PTR, DWORD) {
    if (self_ != nullptr) self_->WatchOnce();
  }
  void WatchOnce() {
    // A box of the start-up (FormCreate's, construction's) opens before the window shows.
    WatchBoxes();
    if (!started_) {
      if (box_ != nullptr || Form1 == nullptr) return;
      form_ = FindWindowW(L"OrbitForm", L"Form1");
      if (form_ == nullptr || IsWindowVisible(form_) == FALSE) return;
      started_ = true;
      // The window has been shown; its first paint is handled before the steps.
      UpdateWindow(form_);
      Settle();
      (*steps_)();
      if (IsWindowVisible(form_) != FALSE) Close();
    }
  }
  // Each box as it opens, from inside its own loop: shown to inspect, then closed if still open.
  void WatchBoxes() {
    if (box_ != nullptr) return;
    HWND box = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) {
          if (wintest::ClassOf(window) == L"#32770" && IsWindowVisible(window) != FALSE &&
              GetPropW(window, L"OrbitSeen") == nullptr) {
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&box));
    if (box == nullptr) return;
    SetPropW(box, L"OrbitSeen", reinterpret_cast<HANDLE>(1));
    box_ = box;
    if (awaited_) awaited_();
    // Moved aside by the user, off the drawing area, as a box over it would hide the dots.
    RECT rect{};
    GetWindowRect(box, &rect);
    SetWindowPos(box, nullptr, 0, GetSystemMetrics(SM_CYSCREEN) - (rect.bottom - rect.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ++boxes_;
    MessageBoxView view;
    view.caption = TextOf(box);
    std::vector<HWND> buttons;
    for (HWND child : wintest::Descendants(box)) {
      const std::wstring kind = wintest::ClassOf(child);
      if (kind == L"Button" && IsWindowVisible(child) != FALSE) {
        view.buttons.push_back(ButtonText(child));
        buttons.push_back(child);
      } else if (kind == L"Static") {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        if ((style & SS_TYPEMASK) == SS_ICON) {
          view.icon = IconOf(reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)));
        } else if (GetDlgCtrlID(child) == 0xFFFF) {
          view.text = TextOf(child);  // the box's message
        }
      }
    }
    if (inspect_) inspect_(view);
    if (IsWindow(box) != FALSE && IsWindowVisible(box) != FALSE && !buttons.empty()) {
      SendMessageW(buttons.front(), BM_CLICK, 0, 0);
    }
    box_ = nullptr;
  }
  static components::MessageIcon IconOf(HICON icon) {
    if (icon == nullptr) return components::MessageIcon::None;
    if (icon == LoadIconW(nullptr, IDI_HAND)) return components::MessageIcon::Stop;
    if (icon == LoadIconW(nullptr, IDI_EXCLAMATION)) return components::MessageIcon::Warning;
    if (icon == LoadIconW(nullptr, IDI_ASTERISK)) return components::MessageIcon::Information;
    return components::MessageIcon::None;
  }
  static std::string ButtonText(HWND button) {
    std::string text = TextOf(button);
    std::erase(text, '&');
    return text;
  }
  POINT ScrollPosition() const {
    return POINT{GetScrollPos(form_, SB_HORZ), GetScrollPos(form_, SB_VERT)};
  }
  // A rectangle of the client area as it shows, in the client area's own coordinates of the
  // layer's pixels.
  static components::TRect InLayer(const RECT& shown, POINT scroll) {
    const win32backend::DeviceScale& scale = RealBackend().Scale();
    return components::TRect{
        scale.ToLayer(shown.left + scroll.x), scale.ToLayer(shown.top + scroll.y),
        scale.ToLayer(shown.right + scroll.x), scale.ToLayer(shown.bottom + scroll.y)};
  }
  HWND Control(const std::string& control) {
    if (form_ == nullptr) throw std::logic_error("the window is not shown");
    for (HWND child : wintest::Descendants(form_)) {
      if (NameOf(child) == control) return child;
    }
    throw std::logic_error("the window has no control " + control);
  }
  // Lets what the last action caused be handled: the input queue drained and what it brought
  // reported.
  void Settle() {
    RealBackend().RunUntil([] { return GetQueueStatus(QS_INPUT | QS_POSTMESSAGE) == 0; }, 500);
    Advance(20);
  }

  static inline Win32Driver* self_ = nullptr;
  std::unique_ptr<TimerGate> gate_;
  const std::function<void()>* steps_ = nullptr;
  bool started_ = false;
  HWND form_ = nullptr;
  HWND box_ = nullptr;
  std::function<void(const MessageBoxView&)> inspect_;
  // Told of each box that opens while another program waits for an answer.
  std::function<void()> awaited_;
  int boxes_ = 0;
  int clicks_ = 0;
};

}  // namespace

std::unique_ptr<Driver> MakeDriver() {
  return std::make_unique<Win32Driver>();
}

}  // namespace conformance
