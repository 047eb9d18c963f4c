#include "backends/win32/GdiScreen.h"

namespace win32backend {

GdiScreen::GdiScreen(HDC dc) : dc_(dc) {
  // The stock pen and brush whose colour is the device context's: solid, and no GDI object is
  // made or selected when a colour changes. The pen is one pixel wide, in copy mode.
  SelectObject(dc_, GetStockObject(DC_PEN));
  SelectObject(dc_, GetStockObject(DC_BRUSH));
  SetROP2(dc_, R2_COPYPEN);
  SetGraphicsMode(dc_, GM_COMPATIBLE);
  SetDCPenColor(dc_, RGB(0, 0, 0));
  SetDCBrushColor(dc_, RGB(255, 255, 255));
}

void GdiScreen::SetPenColor(components::TColor, components::Rgb screen) {
  SetDCPenColor(dc_, ToColorRef(screen));
}

void GdiScreen::SetBrush(components::TColor, components::Rgb screen, bool solid) {
  SelectObject(dc_, GetStockObject(solid ? DC_BRUSH : NULL_BRUSH));
  SetDCBrushColor(dc_, ToColorRef(screen));
}

void GdiScreen::Ellipse(const components::TRect& box) {
  ::Ellipse(dc_, box.Left, box.Top, box.Right, box.Bottom);
}

void GdiScreen::FillRect(const components::TRect& area, components::Rgb screen) {
  // An opaque empty text fills with the background colour and leaves the brush alone.
  const RECT rect{area.Left, area.Top, area.Right, area.Bottom};
  const COLORREF previous = SetBkColor(dc_, ToColorRef(screen));
  ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  SetBkColor(dc_, previous);
}

void GdiScreen::SetClip(const components::TRect* area) {
  if (area == nullptr) {
    SelectClipRgn(dc_, nullptr);
    return;
  }
  // A clipping region is in device coordinates: the client area's, scrolled.
  HRGN region = CreateRectRgn(area->Left - scrollX_, area->Top - scrollY_, area->Right - scrollX_,
                              area->Bottom - scrollY_);
  SelectClipRgn(dc_, region);
  DeleteObject(region);
}

void GdiScreen::SetScroll(int x, int y) {
  scrollX_ = x;
  scrollY_ = y;
  SetViewportOrgEx(dc_, -x, -y, nullptr);
}

}  // namespace win32backend
