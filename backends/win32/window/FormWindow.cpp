#include "backends/win32/window/FormWindow.h"

#include <algorithm>

#include "backends/kit/LayerCalls.h"
#include "backends/win32/AccessibleName.h"
#include "backends/win32/WideText.h"
#include "backends/win32/WindowName.h"
#include "backends/win32/loop/MessageLoop.h"
#include "backends/win32/window/ChildWindow.h"
#include "components/Events.h"

namespace win32backend {

namespace {
constexpr wchar_t kClassName[] = L"OrbitForm";
ATOM formClass = 0;
}  // namespace

void FormWindow::ForgetClass(HINSTANCE instance) {
  ::UnregisterClassW(kClassName, instance);
}

bool FormWindow::DefineClass(HINSTANCE instance, HICON icon, HICON smallIcon) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // Its own device context: the tick draws with no GetDC. No CS_HREDRAW or CS_VREDRAW: a resize
  // repaints only the strips it uncovers.
  windowClass.style = CS_OWNDC | CS_DBLCLKS;
  windowClass.lpfnWndProc = &Procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hIconSm = smallIcon;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = kClassName;
  formClass = RegisterClassExW(&windowClass);
  return formClass != 0;
}

FormWindow* FormWindow::Containing(HWND window) {
  HWND root = window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr;
  if (root == nullptr || GetClassLongPtrW(root, GCW_ATOM) != formClass) return nullptr;
  return reinterpret_cast<FormWindow*>(GetWindowLongPtrW(root, GWLP_USERDATA));
}

void FormWindow::NoteFocus(HWND child) {
  if (FormWindow* form = Containing(child)) form->lastFocus_ = child;
}

FormWindow::FormWindow(PeerHost& backend, components::TForm& form)
    : backend_(backend), form_(form) {
  CreateWindowExW(0, kClassName, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, backend.Application().Window(),
                  nullptr, backend.Instance(), this);
  // WM_NCCREATE has set window_. The own device context lives as long as the window.
  screen_ =
      std::make_unique<GdiScreen>(window_ != nullptr ? GetDC(window_) : nullptr, backend.Scale());
  container_ = backend_.Containers().Add(*this, window_);
  backend_.Application().AddForm(*this);
}

FormWindow::~FormWindow() {
  backend_.Application().RemoveForm(*this);
  if (shown_) backend_.Application().FormClosed();
  if (window_ != nullptr) {
    ForgetName(window_);
    DestroyWindow(window_);
  }
}

void FormWindow::SetName(const std::string& name) {
  NameWindow(window_, name);
}

void FormWindow::SetBounds(const components::TRect& bounds) {
  const auto call = layerCalls_.Enter();
  const RECT device = ToRect(backend_.Scale().ToDevice(bounds));
  const auto width = static_cast<int>(std::clamp<std::int64_t>(
      static_cast<std::int64_t>(device.right) - device.left, 0, INT32_MAX));
  const auto height = static_cast<int>(std::clamp<std::int64_t>(
      static_cast<std::int64_t>(device.bottom) - device.top, 0, INT32_MAX));
  SetWindowPos(window_, nullptr, device.left, device.top, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::SetVisible(bool visible) {
  if (!visible) ShowWindow(window_, SW_HIDE);
}

void FormWindow::SetEnabled(bool enabled) {
  EnableWindow(window_, enabled ? TRUE : FALSE);
}

void FormWindow::SetAccessibleName(const std::string& name) {
  win32backend::SetAccessibleName(window_, Utf8ToWide(name));
}

void FormWindow::SetText(const std::string& text) {
  const auto call = layerCalls_.Enter();
  SetWindowTextW(window_, Utf8ToWide(text).c_str());
}

void FormWindow::SetColor(components::TColor, components::Rgb screen) {
  const COLORREF color = ToColorRef(screen);
  if (color == color_) return;
  color_ = color;
  // The new colour shows through the window system's repaint, reported from the loop.
  if (shown_) InvalidateRect(window_, nullptr, TRUE);
}

void FormWindow::SetScrollExtent(std::int32_t right, std::int32_t bottom) {
  const auto call = layerCalls_.Enter();
  extentRight_ = right;
  extentBottom_ = bottom;
  UpdateScrollBars();
}

void FormWindow::Show(components::ShowRequest request) {
  const auto call = layerCalls_.Enter();
  RECT before{};
  GetWindowRect(window_, &before);
  shown_ = true;
  backend_.Application().FormShown();
  switch (request) {
    case components::ShowRequest::Maximized:
      ShowWindow(window_, SW_SHOWMAXIMIZED);
      break;
    case components::ShowRequest::MinimizedNoActivate:
      // The whole program goes to its task-bar button: the form is shown, and hidden with its
      // owner until the application window is restored.
      ShowWindow(window_, SW_SHOWNOACTIVATE);
      ShowWindow(backend_.Application().Window(), SW_SHOWMINNOACTIVE);
      break;
    case components::ShowRequest::Normal:
      ShowWindow(window_, SW_SHOWNORMAL);
      break;
  }
  RECT after{};
  GetWindowRect(window_, &after);
  // A size the window system chose (maximised) is reported once Show has returned.
  if (after.right - after.left != before.right - before.left ||
      after.bottom - after.top != before.bottom - before.top) {
    PostMessageW(window_, kDeferredSize, 0, 0);
  }
}

void FormWindow::TakeFocusFrom(HWND child) {
  if (GetFocus() != child) return;
  const auto move = kit::LayerFocusMoves().Enter();
  if (lastFocus_ == child) lastFocus_ = nullptr;
  ::SetFocus(window_);
}

void FormWindow::ClearFocus() {
  const auto move = kit::LayerFocusMoves().Enter();
  lastFocus_ = nullptr;
  if (GetActiveWindow() == window_) ::SetFocus(window_);
}

void FormWindow::ScrollIntoView(const components::TRect& area) {
  RECT client{};
  GetClientRect(window_, &client);
  const RECT device = ToRect(backend_.Scale().ToDevice(area));
  // Along each bar: the far edge brought into view first, then the near one, which wins.
  const auto bring = [](int at, int from, int to, int visible) {
    if (to > at + visible) at = to - visible;
    return std::min(at, from);
  };
  ScrollTo(SB_HORZ, bring(scrollX_, device.left, device.right, client.right));
  ScrollTo(SB_VERT, bring(scrollY_, device.top, device.bottom, client.bottom));
}

void FormWindow::Close() {
  const auto call = layerCalls_.Enter();
  if (!shown_) return;
  shown_ = false;
  ShowWindow(window_, SW_HIDE);
  backend_.Application().FormClosed();
}

void FormWindow::ApplicationMinimized(bool minimized) {
  if (!shown_ || minimized == minimized_) return;
  minimized_ = minimized;
  // Windows hides the form with its minimised owner and repaints it whole when it shows again;
  // Wine leaves it as it was. The invalidation makes both the repaint the layer expects.
  if (!minimized) InvalidateRect(window_, nullptr, TRUE);
  components::events::Minimized(form_, minimized);
}

LRESULT CALLBACK FormWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    if (self != nullptr) self->window_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->Message(message, wParam, lParam);
}

LRESULT FormWindow::Message(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT forwarded = 0;
  if (message != WM_HSCROLL && message != WM_VSCROLL &&
      ForwardToChild(window_, message, wParam, lParam, ParentFace{nullptr, color_}, forwarded)) {
    return forwarded;
  }
  switch (message) {
    case WM_ERASEBKGND:
      Erase(reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_CLOSE:
      components::events::CloseRequested(form_);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        // The program minimises to its task-bar button: the application window goes, and the
        // form with it.
        ShowWindow(backend_.Application().Window(), SW_MINIMIZE);
        return 0;
      }
      {
        // Moving, sizing, the window menu, the scroll bars' tracking: loops of the system's own.
        const ModalScope modal(backend_.Loop());
        return DefWindowProcW(window_, message, wParam, lParam);
      }
    case WM_ENTERMENULOOP:
      backend_.Loop().EnterModal();
      break;
    case WM_EXITMENULOOP:
      backend_.Loop().LeaveModal();
      break;
    case WM_SIZE:
      // The own device context's visible part follows the new size (Wine brings it up to date
      // only when the context is fetched again).
      ReleaseDC(window_, GetDC(window_));
      UpdateScrollBars();
      if (wParam == SIZE_MINIMIZED) {
        ApplicationMinimized(true);
      } else {
        const auto alive = life_.Watch();
        if (minimized_ && IsIconic(backend_.Application().Window()) == FALSE) {
          ApplicationMinimized(false);
        }
        if (alive && !layerCalls_.Active() && shown_) ReportSize();
      }
      return 0;
    case kDeferredSize:
      ReportSize();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && lastFocus_ != nullptr && IsWindow(lastFocus_) &&
          IsWindowEnabled(lastFocus_) && IsWindowVisible(lastFocus_)) {
        // Back to the control that had the focus, as a dialog does.
        ::SetFocus(lastFocus_);
        return 0;
      }
      break;
    case WM_KEYDOWN:
      if (wParam == VK_TAB) {
        components::events::TabPressed(components::events::Windowed(form_),
                                       (GetKeyState(VK_SHIFT) & 0x8000) == 0);
        return 0;
      }
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (lParam == 0) {
        ScrollBy(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
        return 0;
      }
      if (ForwardToChild(window_, message, wParam, lParam, ParentFace{nullptr, color_},
                         forwarded)) {
        return forwarded;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void FormWindow::Erase(HDC dc) {
  // The window system's erase, in the form's colour. An opaque empty text leaves the pen and
  // brush that the layer has set alone.
  RECT client{};
  GetClientRect(window_, &client);
  OffsetRect(&client, scrollX_, scrollY_);  // the own device context's origin moves with scrolling
  const COLORREF previous = SetBkColor(dc, color_);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
  SetBkColor(dc, previous);
}

void FormWindow::Paint() {
  // The repaint's handler may free the form: the paint is ended on the window all the same.
  const HWND window = window_;
  PAINTSTRUCT paint{};
  BeginPaint(window, &paint);
  // Minimised: nothing of the program is drawn.
  if (IsIconic(window) == FALSE && !IsRectEmpty(&paint.rcPaint)) {
    // In the layer's coordinates, which scrolling does not move: the layer's pixels that the
    // device area touches.
    const RECT device{paint.rcPaint.left + scrollX_, paint.rcPaint.top + scrollY_,
                      paint.rcPaint.right + scrollX_, paint.rcPaint.bottom + scrollY_};
    const components::TRect area = backend_.Scale().Covering(FromRect(device));
    components::events::Paint(form_, area, paint.fErase != FALSE);
  }
  EndPaint(window, &paint);
}

void FormWindow::ReportSize() {
  RECT outer{};
  GetWindowRect(window_, &outer);
  const DeviceScale& scale = backend_.Scale();
  components::events::Resized(form_, scale.ToLayer(outer.right - outer.left),
                              scale.ToLayer(outer.bottom - outer.top));
}

void FormWindow::UpdateScrollBars() {
  const DeviceScale& scale = backend_.Scale();
  // A bar that shows takes its room from the client area, so the other bar's page is taken
  // again after it: twice over both, the second time with the bars that the first showed.
  for (const int bar : {SB_HORZ, SB_VERT, SB_HORZ, SB_VERT}) {
    RECT client{};
    GetClientRect(window_, &client);
    const bool horizontal = bar == SB_HORZ;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = std::max(0, scale.ToDevice(horizontal ? extentRight_ : extentBottom_) - 1);
    info.nPage = static_cast<UINT>(std::max<LONG>(0, horizontal ? client.right : client.bottom));
    SetScrollInfo(window_, bar, &info, TRUE);
  }
}

void FormWindow::ScrollBy(int bar, WORD request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window_, bar, &info);
  int position = info.nPos;
  const int page = static_cast<int>(info.nPage);
  const int line = backend_.Scale().ToDevice(8);
  switch (request) {
    case SB_LINEUP:
      position -= line;
      break;
    case SB_LINEDOWN:
      position += line;
      break;
    case SB_PAGEUP:
      position -= page;
      break;
    case SB_PAGEDOWN:
      position += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = info.nMin;
      break;
    case SB_BOTTOM:
      position = info.nMax;
      break;
    default:
      return;
  }
  ScrollTo(bar, position);
}

void FormWindow::ScrollTo(int bar, int position) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window_, bar, &info);
  const int page = static_cast<int>(info.nPage);
  position = std::clamp(position, info.nMin, std::max(info.nMin, info.nMax - page + 1));
  if (position == (bar == SB_HORZ ? scrollX_ : scrollY_)) return;
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(window_, bar, &info, TRUE);
  // The controls move with the contents; the strip the scroll uncovers is repainted.
  const int dx = bar == SB_HORZ ? scrollX_ - position : 0;
  const int dy = bar == SB_VERT ? scrollY_ - position : 0;
  (bar == SB_HORZ ? scrollX_ : scrollY_) = position;
  screen_->SetScroll(scrollX_, scrollY_);
  ScrollWindowEx(window_, dx, dy, nullptr, nullptr, nullptr, nullptr,
                 SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

}  // namespace win32backend
