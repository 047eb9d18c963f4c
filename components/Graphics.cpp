#include "components/Graphics.h"

#include <algorithm>

#include "components/Backend.h"

namespace components {

TRect TRect::Intersect(const TRect& o) const {
  TRect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right),
          std::min(Bottom, o.Bottom)};
  if (r.IsEmpty()) return TRect{};
  return r;
}

TFont DefaultFont() {
  return TFont{};
}

void TPen::SetColor(TColor value) {
  color_ = value;
  canvas_.PenChanged();
}

void TBrush::SetColor(TColor value) {
  color_ = value;
  style_ = TBrushStyle::bsSolid;
  canvas_.BrushChanged();
}

void TBrush::SetStyle(TBrushStyle value) {
  style_ = value;
  canvas_.BrushChanged();
}

TCanvas::TCanvas() : pen_(*this), brush_(*this) {}

void TCanvas::Attach(PaintDevice* device, Backend* backend) {
  device_ = device;
  backend_ = backend;
  if (device_ == nullptr || backend_ == nullptr) {
    device_ = nullptr;
    return;
  }
  PenChanged();
  BrushChanged();
}

void TCanvas::PenChanged() {
  if (device_ != nullptr) device_->SetPenColor(pen_.Color(), ColorToRgb(pen_.Color(), *backend_));
}

void TCanvas::BrushChanged() {
  if (device_ != nullptr)
    device_->SetBrush(brush_.Color(), ColorToRgb(brush_.Color(), *backend_),
                      brush_.Style() == TBrushStyle::bsSolid);
}

void TCanvas::Ellipse(std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom) {
  if (device_ != nullptr) device_->Ellipse(TRect{left, top, right, bottom});
}

void TCanvas::SetClip(const TRect* area) {
  if (device_ != nullptr) device_->SetClip(area);
}

}  // namespace components
