// What a child window's peer answers for its window: the notifications that Windows sends to
// the parent (commands, scrolls, colours) go from the parent to the peer behind the child, whose
// pointer the child keeps in GWLP_USERDATA.
#pragma once

#include <windows.h>

namespace win32backend {

// The face a parent paints itself with: the default background of its children.
struct ParentFace {
  HBRUSH brush = nullptr;
  COLORREF color = 0;
};

class NativeChild {
 public:
  virtual ~NativeChild() = default;
  // The peer behind a child window of this backend, or nullptr.
  static NativeChild* Of(HWND window);

  // WM_COMMAND's notification code.
  virtual void Command(WORD /*code*/) {}
  // WM_HSCROLL's or WM_VSCROLL's request code.
  virtual void Scroll(WORD /*code*/) {}
  // WM_CTLCOLOR...: the brush to paint the child with (with the dc's colours set), or nullptr
  // for the system's own.
  virtual HBRUSH Colors(HDC /*dc*/, const ParentFace& /*face*/) { return nullptr; }

 protected:
  void Attach(HWND window);
  void Detach(HWND window);
};

// In a parent's window procedure: passes what a child notifies to its peer. True when the
// message was one of those (result is then the procedure's answer).
bool ForwardToChild(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, const ParentFace& face,
                    LRESULT& result);

}  // namespace win32backend
