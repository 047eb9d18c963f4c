#include "backends/win32/window/GdiScreen.h"

namespace win32backend {

GdiScreen::GdiScreen(HDC dc, const DeviceScale& scale) : dc_(dc), scale_(scale) {}

void GdiScreen::SetPenColor(components::TColor, components::Rgb screen) {
  pen_ = ToColorRef(screen);
}

void GdiScreen::SetBrush(components::TColor, components::Rgb screen, bool solid) {
  brush_ = ToColorRef(screen);
  solid_ = solid;
}

void GdiScreen::Ellipse(const components::TRect& box) {
  // Only what the device context can show: its clip and visible region, in the client area's
  // unscrolled device pixels (the logical coordinates that the viewport origin moves).
  RECT visible{};
  if (const int kind = GetClipBox(dc_, &visible); kind == NULLREGION || kind == ERROR) return;
  const kit::EllipseFill fill = !solid_          ? kit::EllipseFill::Hollow
                                : pen_ == brush_ ? kit::EllipseFill::OneColour
                                                 : kit::EllipseFill::TwoColours;
  raster_.Rasterise(box, scale_, fill, FromRect(visible), rects_);
  for (const components::TRect& rect : rects_.outline) Fill(rect, pen_);
  for (const components::TRect& rect : rects_.interior) Fill(rect, brush_);
}

void GdiScreen::Fill(const components::TRect& area, COLORREF color) {
  // An opaque empty text fills with the background colour: no brush is made or selected.
  const RECT rect = ToRect(area);
  const COLORREF previous = SetBkColor(dc_, color);
  ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  SetBkColor(dc_, previous);
}

void GdiScreen::FillRect(const components::TRect& area, components::Rgb screen) {
  Fill(scale_.ToDevice(area), ToColorRef(screen));
}

void GdiScreen::SetClip(const components::TRect* area) {
  if (area == nullptr) {
    SelectClipRgn(dc_, nullptr);
    return;
  }
  // A clipping region is in device coordinates: the client area's, scrolled.
  const RECT device = ToRect(scale_.ToDevice(*area));
  HRGN region = CreateRectRgn(device.left - scrollX_, device.top - scrollY_,
                              device.right - scrollX_, device.bottom - scrollY_);
  SelectClipRgn(dc_, region);
  DeleteObject(region);
}

void GdiScreen::SetScroll(int x, int y) {
  scrollX_ = x;
  scrollY_ = y;
  SetViewportOrgEx(dc_, -x, -y, nullptr);
}

}  // namespace win32backend
