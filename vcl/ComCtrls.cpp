/*
 * Holds a track bar's range and position and mirrors them to a native peer once one exists. Values
 * set earlier are kept in the fields and sent when the peer is created. The setters keep min <=
 * position <= max by moving whatever conflicts with the newest limit. OnChange runs for the user's
 * scrolling, not for positions set by the program.
 */
#include "vcl/ComCtrls.h"

#include <algorithm>

namespace vcl {

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
}

void TTrackBar::SetMin(std::int32_t value) {
  min_ = value;
  // The other limit gives way first, because std::clamp needs its low bound no higher than its
  // high one. With a range of 0 to 10, SetMin(20) leaves min, max and position all at 20.
  if (max_ < min_) max_ = min_;
  position_ = std::clamp(position_, min_, max_);
  PushRange();
}

void TTrackBar::SetMax(std::int32_t value) {
  max_ = value;
  // The mirror case: with a range of 5 to 10, SetMax(3) pulls min and position down to 3.
  if (min_ > max_) min_ = max_;
  position_ = std::clamp(position_, min_, max_);
  PushRange();
}

void TTrackBar::SetPosition(std::int32_t value) {
  const std::int32_t clamped = std::clamp(value, min_, max_);
  // Compares after clamping, so in a range of 0 to 10 a request for 15 changes nothing when the
  // slider already stands at 10.
  if (clamped == position_) return;
  position_ = clamped;
  if (peer_) peer_->SetPosition(position_);
}

void TTrackBar::PushRange() {
  if (!peer_) return;
  // The range goes first, so that the peer gets the position when it already knows the limits it
  // belongs to.
  peer_->SetRange(min_, max_);
  peer_->SetPosition(position_);
}

void TTrackBar::Scrolled(std::int32_t position) {
  // Nothing is sent back to the peer, whose slider already stands there. OnChange runs even if the
  // position is unchanged.
  position_ = std::clamp(position, min_, max_);
  if (OnChange) OnChange(this);
}

void TTrackBar::CreatePeers(Backend& backend, ControlPeer& parentPeer) {
  peer_ = backend.CreateTrackBarPeer(*this, parentPeer);
  InitPeer(*peer_);
  peer_->SetRange(min_, max_);
  peer_->SetSteps(lineSize_, pageSize_);
  peer_->SetTickFrequency(frequency_);
  peer_->SetPosition(position_);
}

bool TTrackBar::ReadProperty(const std::string& name, const PropertyReader& value) {
  if (name == "Min") {
    SetMin(value.Int());
  } else if (name == "Max") {
    SetMax(value.Int());
  } else if (name == "Position") {
    // Clamped to the limits read so far: under 0 to 10, a position of 25 becomes 10 and stays 10
    // even if a Max of 50 follows.
    SetPosition(value.Int());
  } else if (name == "Frequency") {
    // Goes into the field only; the peer receives it, like the line and page sizes, in
    // CreatePeers.
    frequency_ = value.Int();
  } else if (name == "LineSize") {
    lineSize_ = value.Int();
  } else if (name == "PageSize") {
    pageSize_ = value.Int();
  } else if (name == "SelStart") {
    selStart_ = value.Int();
  } else if (name == "SelEnd") {
    selEnd_ = value.Int();
  } else if (name == "Orientation") {
    orientation_ =
        ReadEnum<TTrackBarOrientation>(value,
                                       {{"trHorizontal", TTrackBarOrientation::trHorizontal},
                                        {"trVertical", TTrackBarOrientation::trVertical}},
                                       "orientation");
  } else if (name == "TickMarks") {
    tickMarks_ = ReadEnum<TTickMark>(value,
                                     {{"tmBottomRight", TTickMark::tmBottomRight},
                                      {"tmTopLeft", TTickMark::tmTopLeft},
                                      {"tmBoth", TTickMark::tmBoth}},
                                     "tick marks");
  } else if (name == "TickStyle") {
    tickStyle_ = ReadEnum<TTickStyle>(value,
                                      {{"tsNone", TTickStyle::tsNone},
                                       {"tsAuto", TTickStyle::tsAuto},
                                       {"tsManual", TTickStyle::tsManual}},
                                      "tick style");
  } else if (name == "OnChange") {
    OnChange = value.NotifyHandler();
  } else {
    return TWinControl::ReadProperty(name, value);
  }
  return true;
}

}  // namespace vcl
