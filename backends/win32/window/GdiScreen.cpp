#include "backends/win32/window/GdiScreen.h"

#include <algorithm>

namespace win32backend {

namespace {
// The largest box drawn enlarged pixel by pixel; a larger one is drawn at device resolution.
constexpr int kSketchSide = 64;
// What the sketch's pixels say: untouched, the pen's, the brush's (its 32-bit DIB is 0x00RRGGBB).
constexpr std::uint32_t kUntouched = 0x000000;
constexpr COLORREF kSketchPen = RGB(255, 0, 0);
constexpr std::uint32_t kPenPixel = 0xFF0000;
constexpr COLORREF kSketchBrush = RGB(0, 0, 255);
constexpr std::uint32_t kBrushPixel = 0x0000FF;
}  // namespace

GdiScreen::GdiScreen(HDC dc, const DeviceScale& scale) : dc_(dc), scale_(scale) {
  // The stock pen and brush whose colour is the device context's: solid, and no GDI object is
  // made or selected when a colour changes. The pen is one pixel wide, in copy mode.
  SelectObject(dc_, GetStockObject(DC_PEN));
  SelectObject(dc_, GetStockObject(DC_BRUSH));
  SetROP2(dc_, R2_COPYPEN);
  SetGraphicsMode(dc_, GM_COMPATIBLE);
  SetDCPenColor(dc_, pen_);
  SetDCBrushColor(dc_, brush_);
  if (!scale_.Whole() || scale_.WholeFactor() == 1) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kSketchSide;
  info.bmiHeader.biHeight = -kSketchSide;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  sketch_ = CreateCompatibleDC(dc_);
  sketchBitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (sketch_ == nullptr || sketchBitmap_ == nullptr) return;
  sketchPixels_ = static_cast<std::uint32_t*>(bits);
  sketchPrevious_ = SelectObject(sketch_, sketchBitmap_);
  SelectObject(sketch_, GetStockObject(DC_PEN));
  SetROP2(sketch_, R2_COPYPEN);
  SetGraphicsMode(sketch_, GM_COMPATIBLE);
  SetDCPenColor(sketch_, kSketchPen);
  SetDCBrushColor(sketch_, kSketchBrush);
}

GdiScreen::~GdiScreen() {
  if (sketch_ != nullptr) {
    if (sketchPrevious_ != nullptr) SelectObject(sketch_, sketchPrevious_);
    DeleteDC(sketch_);
  }
  if (sketchBitmap_ != nullptr) DeleteObject(sketchBitmap_);
}

void GdiScreen::SetPenColor(components::TColor, components::Rgb screen) {
  pen_ = ToColorRef(screen);
  SetDCPenColor(dc_, pen_);
}

void GdiScreen::SetBrush(components::TColor, components::Rgb screen, bool solid) {
  brush_ = ToColorRef(screen);
  solid_ = solid;
  SelectObject(dc_, GetStockObject(solid ? DC_BRUSH : NULL_BRUSH));
  SetDCBrushColor(dc_, brush_);
}

void GdiScreen::Ellipse(const components::TRect& box) {
  if (!scale_.Scaled()) {
    ::Ellipse(dc_, box.Left, box.Top, box.Right, box.Bottom);
    return;
  }
  if (EnlargedEllipse(box)) return;
  const RECT device = scale_.ToDevice(box);
  ::Ellipse(dc_, device.left, device.top, device.right, device.bottom);
}

bool GdiScreen::EnlargedEllipse(const components::TRect& box) {
  if (sketchPixels_ == nullptr) return false;
  const std::int64_t left = std::min(box.Left, box.Right), right = std::max(box.Left, box.Right);
  const std::int64_t top = std::min(box.Top, box.Bottom), bottom = std::max(box.Top, box.Bottom);
  const std::int64_t width = right - left, height = bottom - top;
  if (width > kSketchSide || height > kSketchSide) return false;
  if (width <= 0 || height <= 0) return true;  // an empty box covers nothing
  const auto w = static_cast<int>(width), h = static_cast<int>(height);
  // The platform's own ellipse of the box, at the layer's size, in colours that tell pen and
  // brush apart.
  const RECT sketchArea{0, 0, w, h};
  SetBkColor(sketch_, RGB(0, 0, 0));
  ExtTextOutW(sketch_, 0, 0, ETO_OPAQUE, &sketchArea, nullptr, 0, nullptr);
  SelectObject(sketch_, GetStockObject(solid_ ? DC_BRUSH : NULL_BRUSH));
  ::Ellipse(sketch_, 0, 0, w, h);
  GdiFlush();
  // Each run of one colour in a row becomes one rectangle of device pixels.
  const int factor = scale_.WholeFactor();
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = sketchPixels_ + static_cast<std::size_t>(y) * kSketchSide;
    int x = 0;
    while (x < w) {
      const std::uint32_t kind = row[x] & 0xFFFFFF;
      int end = x + 1;
      while (end < w && (row[end] & 0xFFFFFF) == kind) ++end;
      if (kind != kUntouched) {
        const LONG deviceTop = scale_.ToDevice(top + y);
        Fill(scale_.ToDevice(left + x), deviceTop, scale_.ToDevice(left + end), deviceTop + factor,
             kind == kPenPixel ? pen_ : brush_);
      }
      x = end;
    }
  }
  return true;
}

void GdiScreen::Fill(LONG left, LONG top, LONG right, LONG bottom, COLORREF color) {
  // An opaque empty text fills with the background colour and leaves the brush alone.
  const RECT rect{left, top, right, bottom};
  const COLORREF previous = SetBkColor(dc_, color);
  ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  SetBkColor(dc_, previous);
}

void GdiScreen::FillRect(const components::TRect& area, components::Rgb screen) {
  const RECT rect = scale_.ToDevice(area);
  Fill(rect.left, rect.top, rect.right, rect.bottom, ToColorRef(screen));
}

void GdiScreen::SetClip(const components::TRect* area) {
  if (area == nullptr) {
    SelectClipRgn(dc_, nullptr);
    return;
  }
  // A clipping region is in device coordinates: the client area's, scrolled.
  const RECT device = scale_.ToDevice(*area);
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
