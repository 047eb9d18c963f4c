#include "components/Panel.h"

#include "components/StoredProperties.h"

namespace components {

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
  CreateChildPeers(backend, *peer_);
}

bool TPanel::ReadProperty(const std::string& name, const PropertyReader& value) {
  static const PropertyTable<TPanel> properties{
      {"Caption", [](TPanel& c, const PropertyReader& v) { c.SetCaption(v.String()); }},
      {"BevelOuter",
       [](TPanel& c, const PropertyReader& v) {
         c.SetBevelOuter(ReadEnum<TBevelCut>(v,
                                             {{"bvNone", TBevelCut::bvNone},
                                              {"bvLowered", TBevelCut::bvLowered},
                                              {"bvRaised", TBevelCut::bvRaised}},
                                             "bevel"));
       }},
      {"BevelWidth",
       [](TPanel& c, const PropertyReader& v) {
         const std::int32_t width = v.Int();
         if (width < 0) v.Fail("a width cannot be negative");
         c.SetBevelWidth(width);
       }},
  };
  return properties.Apply(*this, name, value) || TWinControl::ReadProperty(name, value);
}

}  // namespace components
