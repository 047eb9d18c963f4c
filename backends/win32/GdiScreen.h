// The client area of a form as the layer draws on it: the window's own device context (its
// class has CS_OWNDC), so a tick draws with no device context fetched, and what it draws is
// clipped by the window system to the visible part of the client area outside the controls.
#pragma once

#include <windows.h>

#include "components/Backend.h"

namespace win32backend {

class GdiScreen final : public components::PaintDevice {
 public:
  // dc: the window's own device context, kept for the window's life.
  explicit GdiScreen(HDC dc);

  void SetPenColor(components::TColor value, components::Rgb screen) override;
  void SetBrush(components::TColor value, components::Rgb screen, bool solid) override;
  void Ellipse(const components::TRect& box) override;
  void FillRect(const components::TRect& area, components::Rgb screen) override;
  void SetClip(const components::TRect* area) override;
  // The client area scrolled by (x, y): the layer's pixel (x, y) is then at the client area's
  // origin.
  void SetScroll(int x, int y);

 private:
  HDC dc_;
  int scrollX_ = 0, scrollY_ = 0;
};

inline COLORREF ToColorRef(components::Rgb c) {
  return RGB(c.r, c.g, c.b);
}

}  // namespace win32backend
