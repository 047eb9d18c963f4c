// Text at the boundary to Windows: the layer speaks UTF-8, the W functions UTF-16 (the kit's
// conversions, backends/kit/Unicode.h, in the W functions' own type).
#pragma once

#include <string>
#include <string_view>

namespace win32backend {

// Malformed input (a stray surrogate, a broken UTF-8 sequence) becomes U+FFFD, one per
// malformed sequence, so every text reaches the other side.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

// UTF-16 code units of one code point (one or two); returns how many it wrote into units.
int CodePointToUtf16(char32_t codePoint, wchar_t units[2]);

}  // namespace win32backend
