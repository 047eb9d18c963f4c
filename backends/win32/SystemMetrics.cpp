#include "backends/win32/SystemMetrics.h"

#include <algorithm>
#include <cmath>

#include "backends/win32/WideText.h"

namespace win32backend {

TextMeasure::TextMeasure(FontCache& fonts, const DeviceScale& scale)
    : fonts_(fonts), scale_(scale), dc_(CreateCompatibleDC(nullptr)) {}

TextMeasure::~TextMeasure() {
  if (dc_ != nullptr) DeleteDC(dc_);
}

SIZE TextMeasure::Measure(HFONT font, const std::wstring& text) {
  HGDIOBJ previous = SelectObject(dc_, font);
  SIZE size{};
  GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
  if (text.empty()) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    size.cy = metrics.tmHeight;
  }
  SelectObject(dc_, previous);
  return size;
}

components::TSize TextMeasure::Extent(const components::TFont& font, const std::string& text) {
  const std::wstring wide = Utf8ToWide(text);
  // The program's pixels: the font as at 96 dpi when the window is scaled, so that the layout
  // is the 96 dpi one.
  SIZE size = Measure(fonts_.Get(font), wide);
  if (scale_.Scaled()) {
    // A text that the enlarged font draws wider than the factor times its width would be cut
    // off at its end: its width is that of the enlarged text, in the program's pixels.
    const SIZE device = Measure(fonts_.Get(scale_.ToDevice(font)), wide);
    const auto enlarged =
        static_cast<LONG>(std::ceil(static_cast<double>(device.cx) / scale_.Factor() - 1e-9));
    size.cx = std::max(size.cx, enlarged);
  }
  return {size.cx, size.cy};
}

components::Rgb SystemColorRgb(components::TColor color) {
  const unsigned index = color & 0xFF;
  if (index > COLOR_MENUBAR) return components::PlainColorToRgb(color & 0xFFFFFF);
  const COLORREF system = GetSysColor(static_cast<int>(index));
  return {GetRValue(system), GetGValue(system), GetBValue(system)};
}

}  // namespace win32backend
