#include "components/Label.h"

#include "components/StoredProperties.h"

namespace components {

void TLabel::SetCaption(const std::string& value) {
  if (value == caption_) return;
  caption_ = value;
  if (peer_) peer_->SetText(caption_);
  if (autoSize_ && !Loading()) AdjustSize();
  if (Parent() != nullptr) NameControlsByLabels(*Parent());
}

void NameControlsByLabels(TWinControl& parent) {
  for (TControl* control : parent.Controls()) {
    if (control->Peer() == nullptr || !control->NamedByLabel()) continue;
    const TRect bounds = control->BoundsRect();
    const TControl* nearest = nullptr;
    for (const TControl* label : parent.Controls()) {
      if (label->NamingCaption() == nullptr) continue;
      const TRect box = label->BoundsRect();
      if (box.Bottom > bounds.Top || box.Left >= bounds.Right || bounds.Left >= box.Right) continue;
      if (nearest == nullptr || box.Bottom > nearest->BoundsRect().Bottom) nearest = label;
    }
    control->Peer()->SetAccessibleName(nearest != nullptr ? *nearest->NamingCaption()
                                                          : std::string());
  }
}

void TLabel::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  if (autoSize_ && !Loading()) AdjustSize();
}

void TLabel::AdjustSize() {
  Backend* backend = HostBackend();
  if (!autoSize_ || backend == nullptr) return;
  const TSize size = backend->TextExtent(Font(), caption_);
  SetBounds(Left(), Top(), size.cx, size.cy);
}

void TLabel::FontChanged() {
  TControl::FontChanged();
  if (autoSize_ && !Loading()) AdjustSize();
}

void TLabel::CreatePeers(Backend& backend, ControlPeer& parentPeer) {
  peer_ = backend.CreateLabelPeer(*this, parentPeer);
  InitPeer(*peer_);
  peer_->SetText(caption_);
}

bool TLabel::ReadProperty(const std::string& name, const PropertyReader& value) {
  static const PropertyTable<TLabel> properties{
      {"Caption", [](TLabel& c, const PropertyReader& v) { c.SetCaption(v.String()); }},
      {"AutoSize", [](TLabel& c, const PropertyReader& v) { c.SetAutoSize(v.Bool()); }},
  };
  return properties.Apply(*this, name, value) || TControl::ReadProperty(name, value);
}

}  // namespace components
