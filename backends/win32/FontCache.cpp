#include "backends/win32/FontCache.h"

#include <algorithm>
#include <string>

#include "backends/win32/WideText.h"

namespace win32backend {

LOGFONTW LogFontFor(const components::TFont& font) {
  LOGFONTW logFont{};
  logFont.lfHeight = font.Height;
  logFont.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
  logFont.lfItalic = font.Italic ? TRUE : FALSE;
  logFont.lfUnderline = font.Underline ? TRUE : FALSE;
  logFont.lfStrikeOut = font.StrikeOut ? TRUE : FALSE;
  // The layer's charsets are numbered as Windows numbers them (ANSI_CHARSET, DEFAULT_CHARSET).
  logFont.lfCharSet = static_cast<BYTE>(font.Charset);
  logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
  logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  logFont.lfQuality = DEFAULT_QUALITY;
  logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  const std::wstring name = Utf8ToWide(font.Name);
  const std::size_t length = std::min<std::size_t>(name.size(), LF_FACESIZE - 1);
  std::copy_n(name.begin(), length, logFont.lfFaceName);
  logFont.lfFaceName[length] = L'\0';
  return logFont;
}

FontCache::~FontCache() {
  for (auto& entry : fonts_) DeleteObject(entry.second);
}

HFONT FontCache::Get(const components::TFont& font) {
  // The colour is the text's, not the font's: fonts differing in it only are one GDI font.
  components::TFont key = font;
  key.Color = 0;
  for (const auto& entry : fonts_) {
    if (entry.first == key) return entry.second;
  }
  const LOGFONTW logFont = LogFontFor(key);
  HFONT handle = CreateFontIndirectW(&logFont);
  if (handle != nullptr) fonts_.emplace_back(key, handle);
  return handle;
}

}  // namespace win32backend
