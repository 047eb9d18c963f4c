#include "vcl/Button.h"

namespace vcl {

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
}

void TButton::SetCaption(const std::string& value) {
  if (value == caption_) return;
  caption_ = value;
  if (peer_) peer_->SetText(caption_);
}

void TButton::Click() {
  if (OnClick) OnClick(this);
}

void TButton::CreatePeers(Backend& backend, ControlPeer& parentPeer) {
  peer_ = backend.CreateButtonPeer(*this, parentPeer);
  InitPeer(*peer_);
  peer_->SetText(caption_);
}

bool TButton::ReadProperty(const std::string& name, const PropertyReader& value) {
  if (name == "Caption") {
    SetCaption(value.String());
  } else if (name == "Default" || name == "Cancel") {
    // Enter and Escape reach only the focused control here; a button that took them from the
    // whole window would promise what nothing does.
    value.Fail("a default or cancel button is not supported");
  } else if (name == "OnClick") {
    OnClick = value.NotifyHandler();
  } else {
    return TWinControl::ReadProperty(name, value);
  }
  return true;
}

}  // namespace vcl
