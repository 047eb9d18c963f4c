#include "backends/win32/peers/PanelWindow.h"

#include <algorithm>
#include <vector>

#include "backends/kit/Bevel.h"
#include "backends/win32/FontCache.h"
#include "backends/win32/WideText.h"
#include "backends/win32/window/ApplicationWindow.h"
#include "backends/win32/window/DeviceScale.h"

namespace win32backend {

namespace {
constexpr wchar_t kClassName[] = L"OrbitPanel";

void FillArea(HDC dc, const components::TRect& area, COLORREF color) {
  if (area.IsEmpty()) return;
  const RECT rect = ToRect(area);
  SetBkColor(dc, color);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

BOOL CALLBACK CollectChild(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}
}  // namespace

void PanelWindow::ForgetClass(HINSTANCE instance) {
  ::UnregisterClassW(kClassName, instance);
}

bool PanelWindow::DefineClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;  // the bevel and the centred caption move
  windowClass.lpfnWndProc = &Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = kClassName;
  return RegisterClassExW(&windowClass) != 0;
}

PanelWindow::PanelWindow(PeerHost& backend, components::ControlPeer& parent)
    : ChildPeer(backend, parent, kClassName, WS_CLIPCHILDREN),
      container_(backend_.Containers().Add(*this, window_)) {}

PanelWindow::~PanelWindow() {
  // Controls that outlive the panel keep their windows, out of sight: Windows would destroy
  // them with their parent.
  std::vector<HWND> children;
  if (window_ != nullptr)
    EnumChildWindows(window_, &CollectChild, reinterpret_cast<LPARAM>(&children));
  for (HWND child : children) {
    if (GetParent(child) == window_) SetParent(child, backend_.Application().Parking());
  }
  if (faceBrush_ != nullptr) DeleteObject(faceBrush_);
}

void PanelWindow::SetFont(const components::TFont& font, components::Rgb color) {
  textColor_ = ToColorRef(color);
  font_ = backend_.Fonts().Get(backend_.Scale().ToDevice(font));
  InvalidateRect(window_, nullptr, TRUE);
}

void PanelWindow::SetText(const std::string& text) {
  caption_ = Utf8ToWide(text);
  InvalidateRect(window_, nullptr, TRUE);
}

void PanelWindow::SetBevel(components::TBevelCut outer, std::int32_t width) {
  bevel_ = outer;
  // Each ring of the bevel is as wide as one of the program's pixels, at least one device pixel.
  bevelWidth_ = width > 0 ? std::max(1, backend_.Scale().ToDevice(width)) : width;
  InvalidateRect(window_, nullptr, TRUE);
}

void PanelWindow::SetColors(components::Rgb face, components::Rgb highlight,
                            components::Rgb shadow) {
  face_ = ToColorRef(face);
  highlight_ = ToColorRef(highlight);
  shadow_ = ToColorRef(shadow);
  if (faceBrush_ != nullptr) DeleteObject(faceBrush_);
  faceBrush_ = CreateSolidBrush(face_);
  InvalidateRect(window_, nullptr, TRUE);
}

HBRUSH PanelWindow::Colors(HDC, const ParentFace&) {
  return nullptr;
}

LRESULT CALLBACK PanelWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<PanelWindow*>(NativeChild::Of(window));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT forwarded = 0;
  if (ForwardToChild(window, message, wParam, lParam, ParentFace{self->faceBrush_, self->face_},
                     forwarded)) {
    return forwarded;
  }
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_PAINT:
      self->Paint();
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void PanelWindow::Paint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window_, &paint);
  RECT client{};
  GetClientRect(window_, &client);
  FillArea(dc, FromRect(client), face_);
  const kit::Bevel bevel = kit::BevelOf(FromRect(client), bevel_, bevelWidth_);
  for (const kit::BevelEdge& edge : bevel.edges)
    FillArea(dc, edge.area, edge.shade == kit::BevelShade::Highlight ? highlight_ : shadow_);
  if (!caption_.empty()) {
    RECT inside = ToRect(bevel.inside);
    HGDIOBJ previous =
        SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColor_);
    DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &inside,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
  }
  EndPaint(window_, &paint);
}

}  // namespace win32backend
