#include "backends/win32/window/ApplicationWindow.h"

#include <algorithm>

#include "backends/win32/window/ChildWindow.h"
#include "components/Events.h"

namespace win32backend {

namespace {
constexpr UINT kActivateForm = WM_APP + 4;  // after the loop's messages
}  // namespace

LRESULT CALLBACK ApplicationWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<ApplicationWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<ApplicationWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->Message(window, message, wParam, lParam);
}

ApplicationWindow::~ApplicationWindow() {
  Destroy();
}

void ApplicationWindow::Destroy() {
  if (parking_ != nullptr) DestroyWindow(parking_);
  if (window_ != nullptr) DestroyWindow(window_);
  parking_ = window_ = nullptr;
}

bool ApplicationWindow::Create(HINSTANCE instance, const std::wstring& title) {
  window_ = CreateWindowExW(0, kClassName, title.c_str(),
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                            GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0,
                            0, nullptr, nullptr, instance, this);
  parking_ =
      CreateWindowExW(0, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, this);
  return window_ != nullptr && parking_ != nullptr;
}

void ApplicationWindow::AddForm(OwnedForm& form) {
  forms_.push_back(&form);
}

void ApplicationWindow::RemoveForm(OwnedForm& form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
}

void ApplicationWindow::FormShown() {
  if (shownForms_++ == 0) ShowWindow(window_, SW_SHOWNA);
}

void ApplicationWindow::FormClosed() {
  if (shownForms_ > 0 && --shownForms_ == 0) ShowWindow(window_, SW_HIDE);
}

HWND ApplicationWindow::BoxOwner() const {
  HWND owner = window_;
  for (OwnedForm* form : forms_) {
    if (IsWindowVisible(form->Window()) != FALSE) owner = form->Window();
  }
  return owner;
}

void ApplicationWindow::Minimized(bool minimized) {
  // Each form's report may free the forms after it.
  std::vector<std::pair<OwnedForm*, kit::PeerLife::Watcher>> forms;
  for (OwnedForm* form : forms_) forms.emplace_back(form, form->Watch());
  for (const auto& [form, alive] : forms)
    if (alive) form->ApplicationMinimized(minimized);
}

LRESULT ApplicationWindow::Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT forwarded = 0;
  const ParentFace face{GetSysColorBrush(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE)};
  if (ForwardToChild(window, message, wParam, lParam, face, forwarded)) return forwarded;
  switch (message) {
    case kTickMessage:
      loop_.DeliverTick(wParam, lParam);
      return 0;
    case kWorkMessage:
      loop_.RunPostedWork();
      return 0;
    case WM_SIZE:
      if (window == window_ && wParam == SIZE_MINIMIZED) Minimized(true);
      if (window == window_ && wParam == SIZE_RESTORED) {
        Minimized(false);
        PostMessageW(window, kActivateForm, 0, 0);
      }
      return 0;
    case WM_ACTIVATE:
      // The application window has no face: its activation goes to the form.
      if (window == window_ && LOWORD(wParam) != WA_INACTIVE) {
        PostMessageW(window, kActivateForm, 0, 0);
      }
      return 0;
    case kActivateForm:
      for (OwnedForm* form : forms_) {
        if (IsWindowVisible(form->Window()) != FALSE && IsWindowEnabled(form->Window()) != FALSE) {
          SetActiveWindow(form->Window());
          break;
        }
      }
      return 0;
    case WM_SYSCOMMAND: {
      // Restoring, moving, the window menu: loops of the system's own.
      const ModalScope modal(loop_);
      return DefWindowProcW(window, message, wParam, lParam);
    }
    case WM_CLOSE:
      // The task-bar button's menu: the main form's close button.
      if (window == window_ && !forms_.empty()) {
        components::events::CloseRequested(forms_.front()->Form());
      }
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace win32backend
