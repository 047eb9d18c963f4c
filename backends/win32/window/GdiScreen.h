// The client area of a form as the layer draws on it: the window's own device context (its
// class has CS_OWNDC), so a tick draws with no device context fetched, and what it draws is
// clipped by the window system to the visible part of the client area outside the controls.
//
// When the window is scaled, the layer's coordinates are multiplied on the way. An ellipse is the
// kit's raster of the layer's rule (backends/kit/EllipseRaster.h) at the window's factor, its
// rectangles filled here.
#pragma once

#include <windows.h>

#include "backends/kit/EllipseRaster.h"
#include "backends/win32/window/DeviceScale.h"
#include "components/Backend.h"

namespace win32backend {

class GdiScreen final : public components::PaintDevice {
 public:
  // dc: the window's own device context, kept for the window's life.
  GdiScreen(HDC dc, const DeviceScale& scale);
  GdiScreen(const GdiScreen&) = delete;
  GdiScreen& operator=(const GdiScreen&) = delete;

  void SetPenColor(components::TColor value, components::Rgb screen) override;
  void SetBrush(components::TColor value, components::Rgb screen, bool solid) override;
  void Ellipse(const components::TRect& box) override;
  void FillRect(const components::TRect& area, components::Rgb screen) override;
  void SetClip(const components::TRect* area) override;
  // The client area scrolled by (x, y) device pixels: the device pixel (x, y) is then at the
  // client area's origin.
  void SetScroll(int x, int y);

 private:
  void Fill(const components::TRect& rect, COLORREF color);

  HDC dc_;
  DeviceScale scale_;
  int scrollX_ = 0, scrollY_ = 0;
  COLORREF pen_ = RGB(0, 0, 0), brush_ = RGB(255, 255, 255);
  bool solid_ = true;
  kit::EllipseRaster raster_;
  kit::EllipseRects rects_;
};

inline COLORREF ToColorRef(components::Rgb c) {
  return RGB(c.r, c.g, c.b);
}

}  // namespace win32backend
