// Text at the boundary to Windows: the layer speaks UTF-8, the W functions UTF-16.
#pragma once

#include <cstdint>
#include <string>

namespace win32backend {

// Malformed input (a stray surrogate, a broken UTF-8 sequence) becomes U+FFFD, one per
// malformed unit, so every text reaches the other side.
std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);

// UTF-16 code units of one code point (one or two); returns how many it wrote into units.
int CodePointToUtf16(char32_t codePoint, wchar_t units[2]);

}  // namespace win32backend
