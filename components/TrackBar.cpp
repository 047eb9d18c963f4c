#include "components/TrackBar.h"

#include <algorithm>

#include "components/StoredProperties.h"

namespace components {

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
}

void TTrackBar::SetMin(std::int32_t value) {
  min_ = value;
  if (max_ < min_) max_ = min_;
  position_ = std::clamp(position_, min_, max_);
  PushRange();
}

void TTrackBar::SetMax(std::int32_t value) {
  max_ = value;
  if (min_ > max_) min_ = max_;
  position_ = std::clamp(position_, min_, max_);
  PushRange();
}

void TTrackBar::SetPosition(std::int32_t value) {
  const std::int32_t clamped = std::clamp(value, min_, max_);
  if (clamped == position_) return;
  position_ = clamped;
  if (peer_) peer_->SetPosition(position_);
}

void TTrackBar::SetFrequency(std::int32_t value) {
  if (value == frequency_) return;
  frequency_ = value;
  if (peer_) peer_->SetTickFrequency(frequency_);
}

void TTrackBar::SetLineSize(std::int32_t value) {
  if (value == lineSize_) return;
  lineSize_ = value;
  if (peer_) peer_->SetSteps(lineSize_, pageSize_);
}

void TTrackBar::SetPageSize(std::int32_t value) {
  if (value == pageSize_) return;
  pageSize_ = value;
  if (peer_) peer_->SetSteps(lineSize_, pageSize_);
}

void TTrackBar::SetOrientation(TTrackBarOrientation value) {
  if (value == orientation_) return;
  orientation_ = value;
  if (peer_) peer_->SetOrientation(orientation_);
}

void TTrackBar::SetTickMarks(TTickMark value) {
  if (value == tickMarks_) return;
  tickMarks_ = value;
  if (peer_) peer_->SetTicks(tickStyle_, tickMarks_);
}

void TTrackBar::SetTickStyle(TTickStyle value) {
  if (value == tickStyle_) return;
  tickStyle_ = value;
  if (peer_) peer_->SetTicks(tickStyle_, tickMarks_);
}

void TTrackBar::PushRange() {
  if (!peer_) return;
  peer_->SetRange(min_, max_);
  peer_->SetPosition(position_);
}

void TTrackBar::Scrolled(std::int32_t position) {
  position_ = std::clamp(position, min_, max_);
  if (OnChange) OnChange(this);
}

void TTrackBar::CreatePeers(Backend& backend, ControlPeer& parentPeer) {
  peer_ = backend.CreateTrackBarPeer(*this, parentPeer);
  InitPeer(*peer_);
  peer_->SetOrientation(orientation_);
  peer_->SetTicks(tickStyle_, tickMarks_);
  peer_->SetRange(min_, max_);
  peer_->SetSteps(lineSize_, pageSize_);
  peer_->SetTickFrequency(frequency_);
  peer_->SetPosition(position_);
}

bool TTrackBar::ReadProperty(const std::string& name, const PropertyReader& value) {
  // A track bar here shows no selection range: only the empty one (0 to 0) is taken.
  constexpr auto selection = [](TTrackBar&, const PropertyReader& v) {
    if (v.Int() != 0) v.Fail("a selection range is not supported");
  };
  static const PropertyTable<TTrackBar> properties{
      {"Min", [](TTrackBar& c, const PropertyReader& v) { c.SetMin(v.Int()); }},
      {"Max", [](TTrackBar& c, const PropertyReader& v) { c.SetMax(v.Int()); }},
      {"Position", [](TTrackBar& c, const PropertyReader& v) { c.SetPosition(v.Int()); }},
      {"Frequency", [](TTrackBar& c, const PropertyReader& v) { c.SetFrequency(v.Int()); }},
      {"LineSize", [](TTrackBar& c, const PropertyReader& v) { c.SetLineSize(v.Int()); }},
      {"PageSize", [](TTrackBar& c, const PropertyReader& v) { c.SetPageSize(v.Int()); }},
      {"SelStart", selection},
      {"SelEnd", selection},
      {"Orientation",
       [](TTrackBar& c, const PropertyReader& v) {
         c.SetOrientation(
             ReadEnum<TTrackBarOrientation>(v,
                                            {{"trHorizontal", TTrackBarOrientation::trHorizontal},
                                             {"trVertical", TTrackBarOrientation::trVertical}},
                                            "orientation"));
       }},
      {"TickMarks",
       [](TTrackBar& c, const PropertyReader& v) {
         c.SetTickMarks(ReadEnum<TTickMark>(v,
                                            {{"tmBottomRight", TTickMark::tmBottomRight},
                                             {"tmTopLeft", TTickMark::tmTopLeft},
                                             {"tmBoth", TTickMark::tmBoth}},
                                            "tick marks"));
       }},
      {"TickStyle",
       [](TTrackBar& c, const PropertyReader& v) {
         c.SetTickStyle(ReadEnum<TTickStyle>(v,
                                             {{"tsNone", TTickStyle::tsNone},
                                              {"tsAuto", TTickStyle::tsAuto},
                                              {"tsManual", TTickStyle::tsManual}},
                                             "tick style"));
       }},
      {"OnChange", [](TTrackBar& c, const PropertyReader& v) { c.OnChange = v.NotifyHandler(); }},
  };
  return properties.Apply(*this, name, value) || TWinControl::ReadProperty(name, value);
}

}  // namespace components
