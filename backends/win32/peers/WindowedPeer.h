// A child window that takes the keyboard focus (edit, button, track bar): subclassed so that
// the layer sees Tab and Shift+Tab first (its tab order, not Windows'), and learns when the
// window system moved the focus here.
#pragma once

#include <windows.h>
// After windows.h, on which it builds.
#include <commctrl.h>

#include "backends/kit/LayerCalls.h"
#include "backends/win32/peers/ChildPeer.h"
#include "backends/win32/window/FormWindow.h"
#include "components/Events.h"

namespace win32backend {

template <class Interface, class Component>
class WindowedPeer : public ChildPeer<Interface> {
 public:
  ~WindowedPeer() override {
    if (this->window_ != nullptr) RemoveWindowSubclass(this->window_, &Subclass, 0);
  }

 protected:
  WindowedPeer(PeerHost& backend, components::ControlPeer& parent, Component& component,
               const wchar_t* windowClass, DWORD style, DWORD extendedStyle = 0)
      : ChildPeer<Interface>(backend, parent, windowClass, style, extendedStyle),
        component_(component) {
    if (this->window_ != nullptr) {
      SetWindowSubclass(this->window_, &Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
    }
  }

  // The kind's own handling of a message before the control's; true when it answered it.
  virtual bool Key(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*result*/) {
    return false;
  }

  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefSubclassProc(this->window_, message, wParam, lParam);
  }

  Component& component_;

 private:
  static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<WindowedPeer*>(data);
    switch (message) {
      case WM_KEYDOWN:
        if (wParam == VK_TAB) {
          const bool forward = (GetKeyState(VK_SHIFT) & 0x8000) == 0;
          components::events::TabPressed(components::events::Windowed(self->component_), forward);
          return 0;
        }
        break;
      case WM_CHAR:
        if (wParam == L'\t') return 0;  // the layer has had the Tab key
        break;
      case WM_SETFOCUS: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        FormWindow::NoteFocus(window);
        if (!kit::LayerFocusMoves().Active()) {
          components::events::FocusEntered(components::events::Windowed(self->component_));
        }
        return result;
      }
      default:
        break;
    }
    LRESULT result = 0;
    if (self->Key(message, wParam, lParam, result)) return result;
    return DefSubclassProc(window, message, wParam, lParam);
  }
};

}  // namespace win32backend
