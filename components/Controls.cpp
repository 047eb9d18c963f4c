#include "components/Controls.h"

#include <algorithm>

#include "components/Form.h"
#include "components/Label.h"
#include "components/StoredProperties.h"
#include "runtime/Arithmetic.h"

namespace components {

// --- TControl ---------------------------------------------------------------------------------

TControl::~TControl() {
  if (parent_ != nullptr) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_ != nullptr) parent_->RemoveControl(this);
  parent_ = parent;
  if (parent_ != nullptr) parent_->InsertControl(this);
}

void TControl::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                         std::int32_t height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  StoreBounds(left, top, width, height);
  if (ControlPeer* peer = Peer()) peer->SetBounds(BoundsRect());
  if (parent_ != nullptr) parent_->ControlPlaced();
}

void TControl::StoreBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                           std::int32_t height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

TRect TControl::BoundsRect() const {
  return TRect{left_, top_, runtime::WrapAdd(left_, width_), runtime::WrapAdd(top_, height_)};
}

void TControl::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  if (ControlPeer* peer = Peer()) peer->SetVisible(value);
  if (parent_ != nullptr) parent_->ControlPlaced();
}

void TControl::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  if (ControlPeer* peer = Peer()) peer->SetEnabled(value);
}

const TFont& TControl::Font() const {
  if (parentFont_ && parent_ != nullptr) return parent_->Font();
  return font_;
}

void TControl::SetParentFont(bool value) {
  if (value == parentFont_) return;
  parentFont_ = value;
  FontChanged();
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  parentFont_ = false;
  FontChanged();
}

void TControl::FontChanged() {
  if (ControlPeer* peer = Peer()) PushFont(*peer);
}

void TControl::PushFont(ControlPeer& peer) {
  Backend* backend = HostBackend();
  peer.SetFont(Font(), backend != nullptr ? ColorToRgb(Font().Color, *backend) : Rgb{});
}

TForm* TControl::ParentForm() {
  return parent_ != nullptr ? parent_->ParentForm() : nullptr;
}

void TControl::ScaleBy(std::int32_t m, std::int32_t d) {
  const std::int32_t left = runtime::MulDiv(left_, m, d);
  const std::int32_t top = runtime::MulDiv(top_, m, d);
  const std::int32_t right = runtime::MulDiv(runtime::WrapAdd(left_, width_), m, d);
  const std::int32_t bottom = runtime::MulDiv(runtime::WrapAdd(top_, height_), m, d);
  SetBounds(left, top, runtime::WrapSub(right, left), runtime::WrapSub(bottom, top));
}

void TControl::InitPeer(ControlPeer& peer) {
  peer.SetName(Name());
  PushFont(peer);
  peer.SetBounds(BoundsRect());
  peer.SetEnabled(enabled_);
  peer.SetVisible(visible_);
}

bool TControl::ReadProperty(const std::string& name, const PropertyReader& value) {
  static const PropertyTable<TControl> properties{
      {"Left", [](TControl& c, const PropertyReader& v) { c.SetLeft(v.Int()); }},
      {"Top", [](TControl& c, const PropertyReader& v) { c.SetTop(v.Int()); }},
      {"Width", [](TControl& c, const PropertyReader& v) { c.SetWidth(v.Int()); }},
      {"Height", [](TControl& c, const PropertyReader& v) { c.SetHeight(v.Int()); }},
      {"Visible", [](TControl& c, const PropertyReader& v) { c.SetVisible(v.Bool()); }},
      {"Enabled", [](TControl& c, const PropertyReader& v) { c.SetEnabled(v.Bool()); }},
      {"ParentFont", [](TControl& c, const PropertyReader& v) { c.SetParentFont(v.Bool()); }},
  };
  return properties.Apply(*this, name, value) || TComponent::ReadProperty(name, value);
}

// --- TWinControl ------------------------------------------------------------------------------

TWinControl::~TWinControl() {
  if (TForm* form = ParentForm(); form != nullptr && form != this) {
    for (TWinControl* c = form->ActiveControl(); c != nullptr; c = c->Parent())
      if (c == this) {
        form->NoteFocus(nullptr);
        break;
      }
  }
  for (TControl* child : controls_) child->parent_ = nullptr;
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
}

void TWinControl::SetParent(TWinControl* parent) {
  if (parent == Parent()) return;
  TControl::SetParent(parent);
  if (parent != nullptr) parent->tabList_.push_back(this);
}

void TWinControl::RemoveControl(TControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), control), tabList_.end());
}

std::int32_t TWinControl::TabOrder() const {
  if (Parent() == nullptr) return -1;
  const auto& list = Parent()->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<std::int32_t>(it - list.begin());
}

void TWinControl::SetTabOrder(std::int32_t order) {
  if (Parent() == nullptr) return;
  auto& list = Parent()->tabList_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  const auto count = static_cast<std::int32_t>(list.size());
  const std::int32_t at = order < 0 || order > count ? count : order;
  list.insert(list.begin() + at, this);
}

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c != nullptr; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const {
  const TForm* form = const_cast<TWinControl*>(this)->ParentForm();
  return form != nullptr && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
  if (TForm* form = ParentForm()) form->SetActiveControl(this);
}

void TWinControl::GiveUpFocus() {
  TForm* form = ParentForm();
  if (form == nullptr || form == this) return;
  for (TWinControl* c = form->ActiveControl(); c != nullptr; c = c->Parent())
    if (c == this) {
      form->SetActiveControl(nullptr);
      return;
    }
}

void TWinControl::SetEnabled(bool value) {
  // A disabled control gives up the focus, and so does any control inside it.
  if (!value) GiveUpFocus();
  TControl::SetEnabled(value);
}

void TWinControl::SetVisible(bool value) {
  // So does a hidden one.
  if (!value) GiveUpFocus();
  TControl::SetVisible(value);
}

void TWinControl::ScaleBy(std::int32_t m, std::int32_t d) {
  TControl::ScaleBy(m, d);
  for (TControl* child : controls_) child->ScaleBy(m, d);
}

void TWinControl::AdjustAutoSize() {
  for (TControl* child : controls_) child->AdjustAutoSize();
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* child : controls_)
    if (child->ParentFont()) child->FontChanged();
}

void TWinControl::CreateChildPeers(Backend& backend, ControlPeer& ownPeer) {
  for (TControl* child : controls_) child->CreatePeers(backend, ownPeer);
  NameControlsByLabels(*this);
}

bool TWinControl::ReadProperty(const std::string& name, const PropertyReader& value) {
  static const PropertyTable<TWinControl> properties{
      {"TabOrder", [](TWinControl& c, const PropertyReader& v) { c.SetTabOrder(v.Int()); }},
      {"TabStop", [](TWinControl& c, const PropertyReader& v) { c.SetTabStop(v.Bool()); }},
  };
  return properties.Apply(*this, name, value) || TControl::ReadProperty(name, value);
}

}  // namespace components
