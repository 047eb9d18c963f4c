#include "backends/win32/Win32Backend.h"

#include <windows.h>
// After windows.h, on which it builds.
#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "backends/win32/WideText.h"
#include "backends/win32/peers/ButtonWindow.h"
#include "backends/win32/peers/ChildWindow.h"
#include "backends/win32/peers/EditWindow.h"
#include "backends/win32/peers/LabelWindow.h"
#include "backends/win32/peers/PanelWindow.h"
#include "backends/win32/peers/SystemTimer.h"
#include "backends/win32/peers/TrackBarWindow.h"
#include "backends/win32/startup/Launch.h"
#include "backends/win32/window/FormWindow.h"
#include "components/Events.h"

namespace win32backend {

namespace {
constexpr wchar_t kApplicationClass[] = L"OrbitApplication";
constexpr UINT kActivateForm = WM_APP + 4;

std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring LastErrorText(const wchar_t* what) {
  wchar_t* text = nullptr;
  FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, GetLastError(), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = std::wstring(what) + L": " + (text != nullptr ? text : L"unknown error");
  if (text != nullptr) LocalFree(text);
  return message;
}

LRESULT CALLBACK ApplicationProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* backend =
        static_cast<Win32Backend*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(backend));
  }
  auto* backend = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  if (backend == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return backend->ApplicationMessage(window, message, wParam, lParam);
}
}  // namespace

Win32Backend::Win32Backend() : instance_(GetModuleHandleW(nullptr)) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  title_ = ApplicationTitle(ModulePath());

  auto loadIcon = [this](int size) {
    auto icon = static_cast<HICON>(LoadImageW(instance_, L"MAINICON", IMAGE_ICON, size, size, 0));
    return icon != nullptr ? icon : LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  };
  HICON icon = loadIcon(GetSystemMetrics(SM_CXICON));
  HICON smallIcon = loadIcon(GetSystemMetrics(SM_CXSMICON));

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &ApplicationProcedure;
  windowClass.hInstance = instance_;
  windowClass.hIcon = icon;
  windowClass.hIconSm = smallIcon;
  windowClass.lpszClassName = kApplicationClass;
  if (RegisterClassExW(&windowClass) == 0 || !FormWindow::DefineClass(instance_, icon, smallIcon) ||
      !PanelWindow::DefineClass(instance_)) {
    error_ = LastErrorText(L"RegisterClassExW");
    return;
  }
  // The task-bar button: a window without size at the screen's centre, captioned with the
  // application title; it owns the forms, which have none of their own.
  appWindow_ =
      CreateWindowExW(0, kApplicationClass, title_.c_str(),
                      WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                      GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                      nullptr, nullptr, instance_, this);
  parking_ = CreateWindowExW(0, kApplicationClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                             instance_, this);
  if (!Ok()) error_ = LastErrorText(L"CreateWindowExW");
  // Decided once, before the first form: the application window stands on the monitor that the
  // forms open on.
  decision_ = DecideForDpi(SystemDpi(appWindow_));
  scale_ = DeviceScale(decision_.windowFactor);
  measure_ = CreateCompatibleDC(nullptr);
  modal_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

Win32Backend::~Win32Backend() {
  if (measure_ != nullptr) DeleteDC(measure_);
  if (modal_ != nullptr) CloseHandle(modal_);
  if (parking_ != nullptr) DestroyWindow(parking_);
  if (appWindow_ != nullptr) DestroyWindow(appWindow_);
  // A later backend of the same process registers them afresh.
  UnregisterClassW(kApplicationClass, instance_);
  FormWindow::ForgetClass(instance_);
  PanelWindow::ForgetClass(instance_);
}

std::string Win32Backend::ExecutablePath() {
  return WideToUtf8(ModulePath());
}

components::ShowRequest Win32Backend::StartupShowRequest() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  return ShowRequestFor(startup.dwFlags, startup.wShowWindow);
}

std::int32_t Win32Backend::ScreenPixelsPerInch() {
  return decision_.programDpi;
}

SIZE Win32Backend::Measure(HFONT font, const std::wstring& text) {
  HGDIOBJ previous = SelectObject(measure_, font);
  SIZE size{};
  GetTextExtentPoint32W(measure_, text.c_str(), static_cast<int>(text.size()), &size);
  if (text.empty()) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(measure_, &metrics);
    size.cy = metrics.tmHeight;
  }
  SelectObject(measure_, previous);
  return size;
}

components::TSize Win32Backend::TextExtent(const components::TFont& font, const std::string& text) {
  const std::wstring wide = Utf8ToWide(text);
  // The program's pixels: the font as at 96 dpi when the window is scaled, so that the layout
  // is the 96 dpi one.
  SIZE size = Measure(fonts_.Get(font), wide);
  if (scale_.Scaled()) {
    // A text that the enlarged font draws wider than the factor times its width would be cut
    // off at its end: its width is that of the enlarged text, in the program's pixels.
    const SIZE device = Measure(fonts_.Get(scale_.ToDevice(font)), wide);
    const auto enlarged =
        static_cast<LONG>(std::ceil(static_cast<double>(device.cx) / scale_.Factor() - 1e-9));
    size.cx = std::max(size.cx, enlarged);
  }
  return {size.cx, size.cy};
}

components::Rgb Win32Backend::SystemColor(components::TColor color) {
  const unsigned index = color & 0xFF;
  if (index > COLOR_MENUBAR) return components::PlainColorToRgb(color & 0xFFFFFF);
  const COLORREF system = GetSysColor(static_cast<int>(index));
  return {GetRValue(system), GetGValue(system), GetBValue(system)};
}

std::unique_ptr<components::FormPeer> Win32Backend::CreateFormPeer(components::TForm& form) {
  return std::make_unique<FormWindow>(*this, form);
}

std::unique_ptr<components::PanelPeer> Win32Backend::CreatePanelPeer(
    components::TPanel&, components::ControlPeer& parent) {
  return std::make_unique<PanelWindow>(*this, parent);
}

std::unique_ptr<components::TextPeer> Win32Backend::CreateLabelPeer(
    components::TLabel&, components::ControlPeer& parent) {
  return std::make_unique<LabelWindow>(*this, parent);
}

std::unique_ptr<components::EditPeer> Win32Backend::CreateEditPeer(
    components::TEdit& edit, components::ControlPeer& parent) {
  return std::make_unique<EditWindow>(*this, parent, edit);
}

std::unique_ptr<components::TextPeer> Win32Backend::CreateButtonPeer(
    components::TButton& button, components::ControlPeer& parent) {
  return std::make_unique<ButtonWindow>(*this, parent, button);
}

std::unique_ptr<components::TrackBarPeer> Win32Backend::CreateTrackBarPeer(
    components::TTrackBar& bar, components::ControlPeer& parent) {
  return std::make_unique<TrackBarWindow>(*this, parent, bar);
}

std::unique_ptr<components::TimerPeer> Win32Backend::CreateTimerPeer(components::TTimer& timer) {
  return std::make_unique<SystemTimer>(*this, timer);
}

std::wstring MessageBoxText(const components::MessageBoxRequest& request) {
  std::string text = request.shown;
  if (request.leftOut > 0)
    text += "\n\n(" + std::to_string(request.leftOut) + " characters left out here.)";
  return Utf8ToWide(text);
}

void Win32Backend::ShowMessageBox(const components::MessageBoxRequest& request) {
  UINT icon = 0;
  switch (request.icon) {
    case components::MessageIcon::Stop:
      icon = MB_ICONSTOP;
      break;
    case components::MessageIcon::Warning:
      icon = MB_ICONWARNING;
      break;
    case components::MessageIcon::Information:
      icon = MB_ICONINFORMATION;
      break;
    case components::MessageIcon::None:
      break;
  }
  // Modal to the program: owned by its active window (disabled while the box is open), or by
  // the application window while none is active.
  HWND owner = GetActiveWindow();
  if (owner == nullptr || FormWindow::Containing(owner) == nullptr) {
    owner = appWindow_;
    for (FormWindow* form : forms_) {
      if (IsWindowVisible(form->Window()) != FALSE) owner = form->Window();
    }
  }
  const ModalScope modal(*this);
  MessageBoxW(owner, MessageBoxText(request).c_str(), Utf8ToWide(request.caption).c_str(),
              MB_OK | icon);
}

void Win32Backend::Post(std::function<void()> work) {
  work_.push_back({quits_, std::move(work)});
  PostMessageW(appWindow_, kWorkMessage, 0, 0);
}

void Win32Backend::RunPostedWork() {
  if (work_.empty()) return;
  Posted posted = std::move(work_.front());
  work_.pop_front();
  // Work of a loop that has been told to end is dropped.
  if (quitting_ || posted.quits != quits_) return;
  posted.work();
}

bool Win32Backend::Step(DWORD timeout) {
  // One wait for the next message or tick, whichever comes first; a message is taken once the
  // wait says there is one.
  const auto count = static_cast<DWORD>(waits_.size());
  const DWORD woken =
      MsgWaitForMultipleObjectsEx(count, waits_.data(), timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (woken < WAIT_OBJECT_0 + count) {
    running_[woken - WAIT_OBJECT_0]->Fire();
    return !quitting_;
  }
  MSG message;
  if (woken != WAIT_OBJECT_0 + count || PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) == FALSE) {
    return !quitting_;
  }
  if (message.message == WM_QUIT) return false;
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return !quitting_;
}

void Win32Backend::RunLoop() {
  // A quit of an earlier program's (whose loop never ran) is not this one's.
  quitting_ = false;
  MSG stale;
  while (PeekMessageW(&stale, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE) {
  }
  while (Step(INFINITE)) {
  }
  // The quit has ended every loop it was for; a box of a later program must not meet it.
  while (PeekMessageW(&stale, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE) {
  }
  work_.clear();
}

bool Win32Backend::RunUntil(const std::function<bool()>& done, DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  while (!done()) {
    const ULONGLONG now = GetTickCount64();
    if (now >= end || quitting_) return done();
    if (!Step(static_cast<DWORD>(std::min<ULONGLONG>(end - now, 5)))) {
      // The loop is to end: the quit is left for the loops outside this one (a box's too).
      PostQuitMessage(0);
      return done();
    }
  }
  return true;
}

void Win32Backend::QuitLoop() {
  quitting_ = true;
  ++quits_;
  // Ends the loop of a message box (or of moving or sizing) on the way out. Not otherwise: a
  // quit before the loop has started (the window could not be built) would close the error box
  // that follows at once.
  if (modalDepth_ > 0) PostQuitMessage(0);
}

HWND Win32Backend::WindowOf(const components::ControlPeer& container) const {
  const auto found = containers_.find(&container);
  return found != containers_.end() ? found->second : parking_;
}

void Win32Backend::AddContainer(const components::ControlPeer& peer, HWND window) {
  containers_[&peer] = window;
}

void Win32Backend::RemoveContainer(const components::ControlPeer& peer) {
  containers_.erase(&peer);
}

void Win32Backend::AddForm(FormWindow& form) {
  forms_.push_back(&form);
}

void Win32Backend::RemoveForm(FormWindow& form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
}

void Win32Backend::FormShown() {
  if (shownForms_++ == 0) ShowWindow(appWindow_, SW_SHOWNA);
}

void Win32Backend::FormClosed() {
  if (shownForms_ > 0 && --shownForms_ == 0) ShowWindow(appWindow_, SW_HIDE);
}

void Win32Backend::ApplicationMinimized(bool minimized) {
  const std::vector<FormWindow*> forms = forms_;
  for (FormWindow* form : forms) form->ApplicationMinimized(minimized);
}

std::uint32_t Win32Backend::AddTimer(SystemTimer& timer) {
  const std::uint32_t id = nextTimer_++;
  timers_[id] = &timer;
  return id;
}

void Win32Backend::RemoveTimer(std::uint32_t id) {
  timers_.erase(id);
}

void Win32Backend::TimerRunning(SystemTimer& timer, bool running) {
  const auto found = std::find(running_.begin(), running_.end(), &timer);
  if (found != running_.end()) {
    waits_.erase(waits_.begin() + (found - running_.begin()));
    running_.erase(found);
  }
  // The wait takes at most MAXIMUM_WAIT_OBJECTS - 1 handles beside the messages.
  if (running && running_.size() + 1 < MAXIMUM_WAIT_OBJECTS) {
    running_.push_back(&timer);
    waits_.push_back(timer.Handle());
  }
}

void Win32Backend::EnterModal() {
  if (modalDepth_++ == 0) SetEvent(modal_);
}

void Win32Backend::LeaveModal() {
  if (--modalDepth_ == 0) ResetEvent(modal_);
}

LRESULT Win32Backend::ApplicationMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT forwarded = 0;
  const ParentFace face{GetSysColorBrush(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE)};
  if (ForwardToChild(window, message, wParam, lParam, face, forwarded)) return forwarded;
  switch (message) {
    case kTickMessage: {
      if (quitting_) return 0;
      const auto found = timers_.find(static_cast<std::uint32_t>(wParam));
      if (found != timers_.end()) found->second->Deliver(lParam);
      return 0;
    }
    case kWorkMessage:
      RunPostedWork();
      return 0;
    case WM_SIZE:
      if (window == appWindow_ && wParam == SIZE_MINIMIZED) ApplicationMinimized(true);
      if (window == appWindow_ && wParam == SIZE_RESTORED) {
        ApplicationMinimized(false);
        PostMessageW(window, kActivateForm, 0, 0);
      }
      return 0;
    case WM_ACTIVATE:
      // The application window has no face: its activation goes to the form.
      if (window == appWindow_ && LOWORD(wParam) != WA_INACTIVE) {
        PostMessageW(window, kActivateForm, 0, 0);
      }
      return 0;
    case kActivateForm:
      for (FormWindow* form : forms_) {
        if (IsWindowVisible(form->Window()) != FALSE && IsWindowEnabled(form->Window()) != FALSE) {
          SetActiveWindow(form->Window());
          break;
        }
      }
      return 0;
    case WM_SYSCOMMAND: {
      // Restoring, moving, the window menu: loops of the system's own.
      const ModalScope modal(*this);
      return DefWindowProcW(window, message, wParam, lParam);
    }
    case WM_CLOSE:
      // The task-bar button's menu: the main form's close button.
      if (window == appWindow_ && !forms_.empty()) {
        components::events::CloseRequested(forms_.front()->Form());
      }
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace win32backend
