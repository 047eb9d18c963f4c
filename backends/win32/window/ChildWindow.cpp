#include "backends/win32/window/ChildWindow.h"

namespace win32backend {

NativeChild* NativeChild::Of(HWND window) {
  if (window == nullptr) return nullptr;
  return reinterpret_cast<NativeChild*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void NativeChild::Attach(HWND window) {
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void NativeChild::Detach(HWND window) {
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}

bool ForwardToChild(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, const ParentFace& face,
                    LRESULT& result) {
  const auto child = reinterpret_cast<HWND>(lParam);
  switch (message) {
    case WM_COMMAND:
      if (NativeChild* peer = NativeChild::Of(child)) {
        peer->Command(HIWORD(wParam));
        result = 0;
        return true;
      }
      return false;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // lParam 0: the parent's own scroll bar, not a child's.
      if (NativeChild* peer = NativeChild::Of(child)) {
        peer->Scroll(LOWORD(wParam));
        result = 0;
        return true;
      }
      return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      if (NativeChild* peer = NativeChild::Of(child)) {
        HBRUSH brush = peer->Colors(reinterpret_cast<HDC>(wParam), face);
        result = brush != nullptr ? reinterpret_cast<LRESULT>(brush)
                                  : DefWindowProcW(parent, message, wParam, lParam);
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace win32backend
