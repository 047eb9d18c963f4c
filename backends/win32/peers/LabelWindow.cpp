#include "backends/win32/peers/LabelWindow.h"

#include "backends/win32/WideText.h"

namespace win32backend {

LabelWindow::LabelWindow(PeerHost& backend, components::ControlPeer& parent)
    : ChildPeer(backend, parent, L"STATIC", SS_LEFT | SS_NOPREFIX) {}

void LabelWindow::SetText(const std::string& text) {
  SetWindowTextW(window_, Utf8ToWide(text).c_str());
}

HBRUSH LabelWindow::Colors(HDC dc, const ParentFace& face) {
  SetTextColor(dc, textColor_);
  SetBkColor(dc, face.color);
  return face.brush;
}

}  // namespace win32backend
