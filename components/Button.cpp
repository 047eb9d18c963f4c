#include "components/Button.h"

#include "components/StoredProperties.h"

namespace components {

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
  // Default and Cancel are refused: Enter and Escape reach only the focused control here, and a
  // button that took them from the whole window would promise what nothing does.
  static const PropertyTable<TButton> properties{
      {"Caption", [](TButton& c, const PropertyReader& v) { c.SetCaption(v.String()); }},
      {"Default",
       [](TButton&, const PropertyReader& v) {
         v.Fail("a default or cancel button is not supported");
       }},
      {"Cancel",
       [](TButton&, const PropertyReader& v) {
         v.Fail("a default or cancel button is not supported");
       }},
      {"OnClick", [](TButton& c, const PropertyReader& v) { c.OnClick = v.NotifyHandler(); }},
  };
  return properties.Apply(*this, name, value) || TWinControl::ReadProperty(name, value);
}

}  // namespace components
