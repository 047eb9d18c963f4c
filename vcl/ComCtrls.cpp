#include "vcl/ComCtrls.h"

#include <algorithm>

namespace vcl {

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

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
    SetPosition(value.Int());
  } else if (name == "Frequency") {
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
    const std::string& o = value.Ident();
    if (o == "trHorizontal") {
      orientation_ = TTrackBarOrientation::trHorizontal;
    } else if (o == "trVertical") {
      orientation_ = TTrackBarOrientation::trVertical;
    } else {
      value.Fail("unknown orientation " + o);
    }
  } else if (name == "TickMarks") {
    const std::string& t = value.Ident();
    if (t == "tmBottomRight") {
      tickMarks_ = TTickMark::tmBottomRight;
    } else if (t == "tmTopLeft") {
      tickMarks_ = TTickMark::tmTopLeft;
    } else if (t == "tmBoth") {
      tickMarks_ = TTickMark::tmBoth;
    } else {
      value.Fail("unknown tick marks " + t);
    }
  } else if (name == "TickStyle") {
    const std::string& t = value.Ident();
    if (t == "tsNone") {
      tickStyle_ = TTickStyle::tsNone;
    } else if (t == "tsAuto") {
      tickStyle_ = TTickStyle::tsAuto;
    } else if (t == "tsManual") {
      tickStyle_ = TTickStyle::tsManual;
    } else {
      value.Fail("unknown tick style " + t);
    }
  } else if (name == "OnChange") {
    OnChange = value.NotifyHandler();
  } else {
    return TWinControl::ReadProperty(name, value);
  }
  return true;
}

}  // namespace vcl
