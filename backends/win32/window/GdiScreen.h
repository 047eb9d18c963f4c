// The client area of a form as the layer draws on it: the window's own device context (its
// class has CS_OWNDC), so a tick draws with no device context fetched, and what it draws is
// clipped by the window system to the visible part of the client area outside the controls.
//
// When the window is scaled, the layer's coordinates are multiplied on the way: an ellipse at a
// whole factor is the platform's own ellipse of the layer's box with each of its pixels drawn as
// a square of device pixels (the 8 x 8 dot's 52 pixels as 2 x 2 squares at 2); at a fractional
// factor it is the platform's ellipse of the box in device pixels, one solid disc (12 x 12 at
// 1.5).
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "backends/win32/window/DeviceScale.h"
#include "components/Backend.h"

namespace win32backend {

class GdiScreen final : public components::PaintDevice {
 public:
  // dc: the window's own device context, kept for the window's life.
  GdiScreen(HDC dc, const DeviceScale& scale);
  ~GdiScreen() override;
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
  // The platform's ellipse of a box of the layer's pixels, drawn pixel by pixel enlarged.
  bool EnlargedEllipse(const components::TRect& box);
  void Fill(LONG left, LONG top, LONG right, LONG bottom, COLORREF color);

  HDC dc_;
  DeviceScale scale_;
  int scrollX_ = 0, scrollY_ = 0;
  COLORREF pen_ = RGB(0, 0, 0), brush_ = RGB(255, 255, 255);
  bool solid_ = true;
  // Where the enlarged ellipse is first drawn at the layer's size, and read back.
  HDC sketch_ = nullptr;
  HBITMAP sketchBitmap_ = nullptr;
  HGDIOBJ sketchPrevious_ = nullptr;
  std::uint32_t* sketchPixels_ = nullptr;
};

inline COLORREF ToColorRef(components::Rgb c) {
  return RGB(c.r, c.g, c.b);
}

}  // namespace win32backend
