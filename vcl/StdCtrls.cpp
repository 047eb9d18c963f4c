/*
 * Implements labels, edits and buttons, each holding its own state and copying it to a native peer
 * once that exists. Changes by the program go from field to peer, while the user's edits come back
 * through TextChangedByUser and update the field alone. Both ways of changing an edit's text end
 * in its OnChange handler. Labels also supply the accessible names of the edits and track bars
 * beside them in the same parent.
 */
#include "vcl/StdCtrls.h"

#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"

namespace vcl {

// --- TLabel -----------------------------------------------------------------------------------

void TLabel::SetCaption(const std::string& value) {
  if (value == caption_) return;
  caption_ = value;
  if (peer_) peer_->SetText(caption_);
  if (autoSize_ && !Loading()) AdjustSize();
  // The caption may be serving as the accessible name of a neighbour, so the names are worked out
  // again after it changes.
  if (Parent() != nullptr) NameControlsByLabels(*Parent());
}

void NameControlsByLabels(TWinControl& parent) {
  for (TControl* control : parent.Controls()) {
    // The name is stored in the peer, so a control without one is passed over until a later call.
    if (control->Peer() == nullptr) continue;
    if (dynamic_cast<TEdit*>(control) == nullptr && dynamic_cast<TTrackBar*>(control) == nullptr)
      continue;
    const TRect bounds = control->BoundsRect();
    const TLabel* nearest = nullptr;
    for (const TControl* other : parent.Controls()) {
      const auto* label = dynamic_cast<const TLabel*>(other);
      if (label == nullptr) continue;
      const TRect box = label->BoundsRect();
      // A label counts only if it ends at or above the control's top and overlaps it horizontally.
      // For a control spanning 10 to 100, a label that starts at 100 is out, as right edges are
      // exclusive.
      if (box.Bottom > bounds.Top || box.Left >= bounds.Right || bounds.Left >= box.Right) continue;
      // The lowest label above wins: for a control whose top is 50, one ending at 45 beats one
      // ending at 20. On a tie the first in the list stays.
      if (nearest == nullptr || box.Bottom > nearest->BoundsRect().Bottom) nearest = label;
    }
    // With no label above, the empty string replaces any name given earlier.
    control->Peer()->SetAccessibleName(nearest != nullptr ? nearest->Caption() : std::string());
  }
}

void TLabel::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  if (autoSize_ && !Loading()) AdjustSize();
}

void TLabel::AdjustSize() {
  // Without an application object there is no backend to measure with, and the size stays as it
  // was.
  if (!autoSize_ || Application == nullptr) return;
  const TSize size = Application->GetBackend().TextExtent(Font(), caption_);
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
  if (name == "Caption") {
    SetCaption(value.String());
  } else if (name == "AutoSize") {
    SetAutoSize(value.Bool());
  } else {
    return TControl::ReadProperty(name, value);
  }
  return true;
}

// --- TEdit ------------------------------------------------------------------------------------

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
}

void TEdit::SetText(const std::string& value) {
  // Also ends recursion: a handler that writes back the text already held causes no further
  // change.
  if (value == text_) return;
  text_ = value;
  if (peer_) peer_->SetText(text_);
  // Runs after field and peer are updated, so the handler reads the new text. Unlike a track bar's
  // position, text set by the program does notify, except while loading.
  if (!Loading()) Change();
}

void TEdit::Change() {
  if (OnChange) OnChange(this);
}

char TEdit::KeyPress(char key) {
  // The handler gets this local copy by reference, and whatever it leaves there is returned, with
  // zero meaning that nothing is inserted. Without a handler the key comes back unchanged.
  if (OnKeyPress) OnKeyPress(this, key);
  return key;
}

void TEdit::TextChangedByUser(const std::string& text) {
  // A report of text already held is dropped, so OnChange does not run twice for it. The peer is
  // not written to, as it shows the text already.
  if (text == text_) return;
  text_ = text;
  Change();
}

void TEdit::AdjustHeight() {
  if (!autoSize_ || Application == nullptr) return;
  // The field's height is its font's text height plus a two-pixel frame and two pixels of margin
  // on each side: 24 for a text height of 16.
  const TSize size = Application->GetBackend().TextExtent(Font(), "0");
  SetHeight(size.cy + 8);
}

void TEdit::ScaleBy(std::int32_t m, std::int32_t d) {
  // The height follows the font, not the scale.
  const std::int32_t height = Height();
  TWinControl::ScaleBy(m, d);
  // Puts back the height saved before the base class scaled the bounds: at 120 / 96 an edit 24
  // high stays 24, while the rest of its geometry scales. Without auto-size the scaled height
  // stands.
  if (autoSize_) SetHeight(height);
}

void TEdit::FontChanged() {
  TWinControl::FontChanged();
  // During loading the height is left alone, so the one being read in is not overwritten.
  if (!Loading()) AdjustHeight();
}

void TEdit::CreatePeers(Backend& backend, ControlPeer& parentPeer) {
  peer_ = backend.CreateEditPeer(*this, parentPeer);
  InitPeer(*peer_);
  // Brings the new peer up to date with text set before it existed; this goes straight to the peer
  // and does not run OnChange.
  peer_->SetText(text_);
}

bool TEdit::ReadProperty(const std::string& name, const PropertyReader& value) {
  if (name == "Text") {
    SetText(value.String());
  } else if (name == "AutoSize") {
    autoSize_ = value.Bool();
  } else if (name == "MaxLength") {
    maxLength_ = value.Int();
  } else if (name == "OnChange") {
    OnChange = value.NotifyHandler();
  } else if (name == "OnKeyPress") {
    OnKeyPress = value.KeyPressHandler();
  } else {
    return TWinControl::ReadProperty(name, value);
  }
  return true;
}

// --- TButton ----------------------------------------------------------------------------------

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
}

void TButton::SetCaption(const std::string& value) {
  if (value == caption_) return;
  caption_ = value;
  if (peer_) peer_->SetText(caption_);
}

void TButton::Click() {
  // A button with no handler assigned ignores the click.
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
  } else if (name == "Default") {
    default_ = value.Bool();
  } else if (name == "Cancel") {
    cancel_ = value.Bool();
  } else if (name == "OnClick") {
    OnClick = value.NotifyHandler();
  } else {
    return TWinControl::ReadProperty(name, value);
  }
  return true;
}

}  // namespace vcl
