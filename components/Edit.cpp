#include "components/Edit.h"

#include <algorithm>
#include <utility>

#include "components/StoredProperties.h"

namespace components {

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
}

namespace {

// Assigning a short text to a string keeps the storage of the long one it held (megabytes after
// a paste); that storage goes with the long text.
void GiveBackSpareStorage(std::string& text) {
  constexpr std::size_t kSpare = 4096;
  if (text.capacity() > 2 * text.size() + kSpare) text.shrink_to_fit();
}

}  // namespace

void TEdit::SetText(const std::string& value) {
  if (value == text_) return;
  text_ = value;
  GiveBackSpareStorage(text_);
  if (peer_) peer_->SetText(text_);
  if (!Loading()) Change();
}

void TEdit::Change() {
  if (OnChange) OnChange(this);
}

char TEdit::KeyPress(char key) {
  if (OnKeyPress) OnKeyPress(this, key);
  return key;
}

void TEdit::TextChangedByUser(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  GiveBackSpareStorage(text_);
  Change();
}

void TEdit::TextReplacedByUser(std::size_t offset, std::size_t length, std::string_view inserted) {
  offset = std::min(offset, text_.size());
  length = std::min(length, text_.size() - offset);
  if (std::string_view(text_).substr(offset, length) == inserted) return;
  text_.replace(offset, length, inserted);
  GiveBackSpareStorage(text_);
  Change();
}

void TEdit::SetMaxLength(std::int32_t value) {
  if (value == maxLength_) return;
  maxLength_ = value;
  if (peer_) peer_->SetMaxLength(maxLength_);
}

void TEdit::FocusedByLayer() {
  if (peer_) peer_->SelectAll();
}

void TEdit::AdjustHeight() {
  Backend* backend = HostBackend();
  if (!autoSize_ || backend == nullptr) return;
  // The field's height is its font's text height plus a two-pixel frame and two pixels of margin
  // on each side: 24 for a text height of 16.
  const TSize size = backend->TextExtent(Font(), "0");
  SetHeight(size.cy + 8);
}

void TEdit::ScaleBy(std::int32_t m, std::int32_t d) {
  // The height follows the font, not the scale.
  const std::int32_t height = Height();
  TWinControl::ScaleBy(m, d);
  if (autoSize_) SetHeight(height);
}

void TEdit::FontChanged() {
  TWinControl::FontChanged();
  if (!Loading()) AdjustHeight();
}

void TEdit::CreatePeers(Backend& backend, ControlPeer& parentPeer) {
  peer_ = backend.CreateEditPeer(*this, parentPeer);
  InitPeer(*peer_);
  peer_->SetMaxLength(maxLength_);
  peer_->SetUndoLimit(kUndoLimit);
  peer_->SetText(text_);
}

bool TEdit::ReadProperty(const std::string& name, const PropertyReader& value) {
  static const PropertyTable<TEdit> properties{
      {"Text", [](TEdit& c, const PropertyReader& v) { c.SetText(v.String()); }},
      {"AutoSize", [](TEdit& c, const PropertyReader& v) { c.autoSize_ = v.Bool(); }},
      {"MaxLength",
       [](TEdit& c, const PropertyReader& v) {
         const std::int32_t length = v.Int();
         if (length < 0) v.Fail("a length cannot be negative");
         c.SetMaxLength(length);
       }},
      {"OnChange", [](TEdit& c, const PropertyReader& v) { c.OnChange = v.NotifyHandler(); }},
      {"OnKeyPress", [](TEdit& c, const PropertyReader& v) { c.OnKeyPress = v.KeyPressHandler(); }},
  };
  return properties.Apply(*this, name, value) || TWinControl::ReadProperty(name, value);
}

}  // namespace components
