// The GDI fonts of the layer's font descriptions, made once each and kept for the run.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "components/Graphics.h"

namespace win32backend {

class FontCache {
 public:
  FontCache() = default;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache();

  // The font for a description (Height as LOGFONT counts it: < 0 the character height, > 0
  // the cell's); nullptr only if the system refuses one.
  HFONT Get(const components::TFont& font);

 private:
  std::vector<std::pair<components::TFont, HFONT>> fonts_;
};

LOGFONTW LogFontFor(const components::TFont& font);

}  // namespace win32backend
