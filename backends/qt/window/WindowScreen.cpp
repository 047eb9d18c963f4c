#include "backends/qt/window/WindowScreen.h"

#include <algorithm>

#include "backends/qt/Conversions.h"

namespace qtbackend {

WindowScreen::WindowScreen(QWidget* target) : target_(target) {}

kit::DeviceScale WindowScreen::Scale() const {
  return kit::DeviceScale(target_ != nullptr ? target_->devicePixelRatioF() : 1.0);
}

void WindowScreen::SetExposure(const QRect* device) {
  if (device == nullptr)
    exposure_.reset();
  else
    exposure_ = *device;
}

void WindowScreen::SetPenColor(components::TColor, components::Rgb screen) {
  pen_ = ToQColor(screen);
}

void WindowScreen::SetBrush(components::TColor, components::Rgb screen, bool solid) {
  brush_ = ToQColor(screen);
  solidBrush_ = solid;
}

void WindowScreen::SetClip(const components::TRect* area) {
  if (area == nullptr)
    clip_.reset();
  else
    clip_ = *area;
}

components::TRect WindowScreen::Drawable() const {
  if (surface_ == nullptr) return {};
  const QSize size = surface_->Size();
  components::TRect drawable{0, 0, size.width(), size.height()};
  if (clip_) {
    const components::TRect clip{
        std::min(clip_->Left, clip_->Right), std::min(clip_->Top, clip_->Bottom),
        std::max(clip_->Left, clip_->Right), std::max(clip_->Top, clip_->Bottom)};
    drawable = drawable.Intersect(Scale().ToDevice(clip));
  }
  if (exposure_) drawable = drawable.Intersect(ToTRect(*exposure_));
  return drawable;
}

void WindowScreen::Send(QRgb colour, const std::vector<components::TRect>& rects) {
  if (rects.empty()) return;
  scratch_.clear();
  for (const components::TRect& rect : rects) scratch_.push_back(ToQRect(rect));
  surface_->Fill(colour, scratch_);
}

void WindowScreen::Ellipse(const components::TRect& box) {
  const components::TRect drawable = Drawable();
  if (drawable.IsEmpty()) return;
  const kit::EllipseFill fill = !solidBrush_     ? kit::EllipseFill::Hollow
                                : pen_ == brush_ ? kit::EllipseFill::OneColour
                                                 : kit::EllipseFill::TwoColours;
  raster_.Rasterise(box, Scale(), fill, drawable, rects_);
  Send(pen_.rgb(), rects_.outline);
  Send(brush_.rgb(), rects_.interior);
}

void WindowScreen::FillRect(const components::TRect& area, components::Rgb screen) {
  const components::TRect normal{std::min(area.Left, area.Right), std::min(area.Top, area.Bottom),
                                 std::max(area.Left, area.Right), std::max(area.Top, area.Bottom)};
  const components::TRect device = Scale().ToDevice(normal).Intersect(Drawable());
  if (device.IsEmpty()) return;
  scratch_.assign(1, ToQRect(device));
  surface_->Fill(ToQColor(screen).rgb(), scratch_);
}

}  // namespace qtbackend
