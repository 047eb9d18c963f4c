/*
 * Keeps a panel's caption, bevel and colour and passes changes to its native peer when there is
 * one. The fields hold the values in the meantime, and CreatePeers sends them all before it builds
 * the peers of the child controls. Colours are stored as the program set them and resolved to
 * screen colours only on the way to the peer.
 */
#include "vcl/Panel.h"

namespace vcl {

void TPanel::SetCaption(const std::string& value) {
  if (value == caption_) return;
  caption_ = value;
  if (peer_) peer_->SetText(caption_);
}

void TPanel::SetBevelOuter(TBevelCut value) {
  if (value == bevelOuter_) return;
  bevelOuter_ = value;
  if (peer_) peer_->SetBevel(bevelOuter_, bevelWidth_);
}

void TPanel::SetBevelWidth(std::int32_t value) {
  if (value == bevelWidth_) return;
  bevelWidth_ = value;
  if (peer_) peer_->SetBevel(bevelOuter_, bevelWidth_);
}

void TPanel::SetColor(TColor value) {
  if (value == color_) return;
  color_ = value;
  PushColors();
}

void TPanel::PushColors() {
  Backend* backend = HostBackend();
  // Resolving a system colour takes the backend, so both it and the peer must exist. An earlier
  // SetColor is not lost, since CreatePeers calls this again.
  if (!peer_ || backend == nullptr) return;
  peer_->SetColors(ColorToRgb(color_, *backend), ColorToRgb(clBtnHighlight, *backend),
                   ColorToRgb(clBtnShadow, *backend));
}

void TPanel::CreatePeers(Backend& backend, ControlPeer& parentPeer) {
  peer_ = backend.CreatePanelPeer(*this, parentPeer);
  InitPeer(*peer_);
  peer_->SetBevel(bevelOuter_, bevelWidth_);
  PushColors();
  peer_->SetText(caption_);
  // Children come last because their peers are created with this panel's peer as parent.
  CreateChildPeers(backend, *peer_);
}

bool TPanel::ReadProperty(const std::string& name, const PropertyReader& value) {
  if (name == "Caption") {
    SetCaption(value.String());
  } else if (name == "BevelOuter") {
    SetBevelOuter(ReadEnum<TBevelCut>(value,
                                      {{"bvNone", TBevelCut::bvNone},
                                       {"bvLowered", TBevelCut::bvLowered},
                                       {"bvRaised", TBevelCut::bvRaised}},
                                      "bevel"));
  } else if (name == "BevelWidth") {
    const std::int32_t width = value.Int();
    // The check stands here because SetBevelWidth accepts whatever it is given.
    if (width < 0) value.Fail("a width cannot be negative");
    SetBevelWidth(width);
  } else {
    return TWinControl::ReadProperty(name, value);
  }
  return true;
}

}  // namespace vcl
