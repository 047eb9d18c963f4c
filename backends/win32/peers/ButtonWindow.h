// A button's peer: a BUTTON child window. A click, Space (the control's own) and Enter while it
// has the focus (which Windows leaves to a dialog's manager) are reported as clicks.
#pragma once

#include "backends/win32/peers/WindowedPeer.h"

namespace win32backend {

class ButtonWindow final : public WindowedPeer<components::TextPeer, components::TButton> {
 public:
  ButtonWindow(PeerHost& backend, components::ControlPeer& parent, components::TButton& button);

  void SetText(const std::string& text) override;
  void Command(WORD code) override;

 private:
  bool Key(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

}  // namespace win32backend
