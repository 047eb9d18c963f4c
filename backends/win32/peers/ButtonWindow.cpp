#include "backends/win32/peers/ButtonWindow.h"

#include "backends/win32/WideText.h"

namespace win32backend {

ButtonWindow::ButtonWindow(PeerHost& backend, components::ControlPeer& parent,
                           components::TButton& button)
    : WindowedPeer(backend, parent, button, L"BUTTON", BS_PUSHBUTTON) {}

void ButtonWindow::SetText(const std::string& text) {
  SetWindowTextW(window_, Utf8ToWide(text).c_str());
}

void ButtonWindow::Command(WORD code) {
  if (code == BN_CLICKED) components::events::Clicked(component_);
}

bool ButtonWindow::Key(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message == WM_KEYDOWN && wParam == VK_RETURN) {
    components::events::Clicked(component_);
    result = 0;
    return true;
  }
  if (message == WM_CHAR && wParam == L'\r') {
    result = 0;
    return true;
  }
  return false;
}

}  // namespace win32backend
