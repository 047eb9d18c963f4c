#include "backends/win32/Win32Backend.h"

#include <windows.h>
// After windows.h, on which it builds.
#include <commctrl.h>
#include <objbase.h>

#include "backends/win32/WideText.h"
#include "backends/win32/messages/MessageBox.h"
#include "backends/win32/peers/ButtonWindow.h"
#include "backends/win32/peers/EditWindow.h"
#include "backends/win32/peers/LabelWindow.h"
#include "backends/win32/peers/PanelWindow.h"
#include "backends/win32/peers/SystemTimer.h"
#include "backends/win32/peers/TrackBarWindow.h"
#include "backends/win32/startup/Launch.h"
#include "backends/win32/startup/WindowClasses.h"
#include "backends/win32/window/FormWindow.h"
#include "components/ApplicationTitle.h"

namespace win32backend {

namespace {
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
}  // namespace

Win32Backend::Win32Backend() : instance_(GetModuleHandleW(nullptr)) {
  // The layer's title for the executable, which the task-bar button shows.
  title_ = Utf8ToWide(components::TitleFromExecutable(ExecutablePath()));
  if (!RegisterWindowClasses(instance_)) {
    error_ = LastErrorText(L"RegisterClassExW");
    return;
  }
  if (!application_.Create(instance_, title_)) error_ = LastErrorText(L"CreateWindowExW");
  loop_.SetTarget(application_.Window());
  // Decided once, before the first form: the application window stands on the monitor that the
  // forms open on.
  decision_ = DecideForDpi(SystemDpi(application_.Window()));
  scale_ = DeviceScale(decision_.windowFactor);
}

Win32Backend::~Win32Backend() {
  // The windows go before their classes, which a later backend of the same process registers
  // afresh.
  application_.Destroy();
  ForgetWindowClasses(instance_);
  if (comInitialized_) CoUninitialize();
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

components::TSize Win32Backend::TextExtent(const components::TFont& font, const std::string& text) {
  return measure_.Extent(font, text);
}

components::Rgb Win32Backend::SystemColor(components::TColor color) {
  return SystemColorRgb(color);
}

void Win32Backend::PrepareForControls() {
  if (preparedForControls_) return;
  preparedForControls_ = true;
  // The thread of the windows is an apartment of its own: accessibility's calls from other
  // programs (a screen reader's) reach the controls' accessible objects through it.
  comInitialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
}

std::unique_ptr<components::FormPeer> Win32Backend::CreateFormPeer(components::TForm& form) {
  return std::make_unique<FormWindow>(*this, form);
}

std::unique_ptr<components::PanelPeer> Win32Backend::CreatePanelPeer(
    components::TPanel&, components::ControlPeer& parent) {
  PrepareForControls();
  return std::make_unique<PanelWindow>(*this, parent);
}

std::unique_ptr<components::TextPeer> Win32Backend::CreateLabelPeer(
    components::TLabel&, components::ControlPeer& parent) {
  PrepareForControls();
  return std::make_unique<LabelWindow>(*this, parent);
}

std::unique_ptr<components::EditPeer> Win32Backend::CreateEditPeer(
    components::TEdit& edit, components::ControlPeer& parent) {
  PrepareForControls();
  return std::make_unique<EditWindow>(*this, parent, edit);
}

std::unique_ptr<components::TextPeer> Win32Backend::CreateButtonPeer(
    components::TButton& button, components::ControlPeer& parent) {
  PrepareForControls();
  return std::make_unique<ButtonWindow>(*this, parent, button);
}

std::unique_ptr<components::TrackBarPeer> Win32Backend::CreateTrackBarPeer(
    components::TTrackBar& bar, components::ControlPeer& parent) {
  PrepareForControls();
  return std::make_unique<TrackBarWindow>(*this, parent, bar);
}

std::unique_ptr<components::TimerPeer> Win32Backend::CreateTimerPeer(components::TTimer& timer) {
  return std::make_unique<SystemTimer>(loop_, timer);
}

void Win32Backend::ShowMessageBox(const components::MessageBoxRequest& request) {
  // Modal to the program: owned by its active window (disabled while the box is open), or by
  // the application window while none is active.
  HWND owner = GetActiveWindow();
  if (owner == nullptr || FormWindow::Containing(owner) == nullptr) owner = application_.BoxOwner();
  win32backend::ShowMessageBox(loop_, owner, request);
}

HWND Win32Backend::WindowOf(const components::ControlPeer& container) const {
  return containers_.Find(container, application_.Parking());
}

}  // namespace win32backend
