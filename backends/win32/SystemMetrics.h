// What the layer measures through the system: a text's extent in one of its fonts, and the
// system's colours.
#pragma once

#include <windows.h>

#include <string>

#include "backends/win32/FontCache.h"
#include "backends/win32/window/DeviceScale.h"
#include "components/Graphics.h"

namespace win32backend {

// Measures on a memory device context of the screen's, kept for the backend's life.
class TextMeasure {
 public:
  TextMeasure(FontCache& fonts, const DeviceScale& scale);
  ~TextMeasure();
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  // In the program's pixels; an empty text is as high as the font's line.
  components::TSize Extent(const components::TFont& font, const std::string& text);

 private:
  // A text's extent in a font on the measuring context, in device pixels.
  SIZE Measure(HFONT font, const std::wstring& text);

  FontCache& fonts_;
  const DeviceScale& scale_;
  HDC dc_ = nullptr;
};

// A system colour by its index in the low byte; an index the system has none for is a plain
// colour of the low three bytes.
components::Rgb SystemColorRgb(components::TColor color);

}  // namespace win32backend
