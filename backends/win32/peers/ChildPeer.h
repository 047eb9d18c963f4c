// The common part of the peers whose native object is a child window: bounds, visibility,
// enabled state and font go straight to the window; the window goes with the peer.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "backends/kit/LayerCalls.h"
#include "backends/kit/PeerLife.h"
#include "backends/win32/AccessibleName.h"
#include "backends/win32/FontCache.h"
#include "backends/win32/PeerHost.h"
#include "backends/win32/WideText.h"
#include "backends/win32/WindowName.h"
#include "backends/win32/window/ChildWindow.h"
#include "backends/win32/window/DeviceScale.h"
#include "backends/win32/window/FormWindow.h"
#include "backends/win32/window/GdiScreen.h"

namespace win32backend {

template <class Interface>
class ChildPeer : public Interface, public NativeChild {
 public:
  ~ChildPeer() override {
    if (window_ != nullptr) {
      if (FormWindow* form = FormWindow::Containing(window_)) form->TakeFocusFrom(window_);
      Detach(window_);
      ForgetName(window_);
      DestroyWindow(window_);
    }
  }
  ChildPeer(const ChildPeer&) = delete;
  ChildPeer& operator=(const ChildPeer&) = delete;

  HWND Window() const { return window_; }

  void SetName(const std::string& name) override { NameWindow(window_, name); }
  void SetBounds(const components::TRect& bounds) override {
    // Edges in device pixels: the width and height follow from them.
    const RECT device = ToRect(backend_.Scale().ToDevice(bounds));
    const auto width = static_cast<int>(
        std::max<std::int64_t>(0, static_cast<std::int64_t>(device.right) - device.left));
    const auto height = static_cast<int>(
        std::max<std::int64_t>(0, static_cast<std::int64_t>(device.bottom) - device.top));
    // On a scrolled form the window stands where scrolling has moved the form's contents.
    POINT scroll{0, 0};
    if (FormWindow* form = FormWindow::Containing(window_);
        form != nullptr && GetParent(window_) == form->Window()) {
      scroll = form->ScrollOffset();
    }
    SetWindowPos(window_, nullptr, device.left - scroll.x, device.top - scroll.y, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void SetVisible(bool visible) override { ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE); }
  void SetEnabled(bool enabled) override { EnableWindow(window_, enabled ? TRUE : FALSE); }
  void SetFont(const components::TFont& font, components::Rgb color) override {
    textColor_ = ToColorRef(color);
    HFONT device = backend_.Fonts().Get(backend_.Scale().ToDevice(font));
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(device), TRUE);
  }
  // Not reported back: the focus reports of a windowed control's peer are off meanwhile.
  void SetFocus() override {
    const auto move = kit::LayerFocusMoves().Enter();
    ::SetFocus(window_);
  }
  void SetAccessibleName(const std::string& name) override {
    win32backend::SetAccessibleName(window_, Utf8ToWide(name));
  }

 protected:
  ChildPeer(PeerHost& backend, components::ControlPeer& parent, const wchar_t* windowClass,
            DWORD style, DWORD extendedStyle = 0)
      : backend_(backend) {
    static int nextId = 1;
    window_ = CreateWindowExW(extendedStyle, windowClass, L"", WS_CHILD | WS_CLIPSIBLINGS | style,
                              0, 0, 0, 0, backend.WindowOf(parent),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)),
                              backend.Instance(), nullptr);
    if (window_ != nullptr) Attach(window_);
  }

  PeerHost& backend_;
  HWND window_ = nullptr;
  COLORREF textColor_ = 0;
  // Watched across every report after which the peer goes on: a handler may free it.
  kit::PeerLife life_;
};

}  // namespace win32backend
