// Text at the boundary to Windows: the layer speaks UTF-8, the W functions UTF-16.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace win32backend {

// Malformed input (a stray surrogate, a broken UTF-8 sequence) becomes U+FFFD, one per
// malformed sequence, so every text reaches the other side.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

// UTF-16 code units of one code point (one or two); returns how many it wrote into units.
int CodePointToUtf16(char32_t codePoint, wchar_t units[2]);

// Positions in UTF-8 counted in the UTF-16 units that Utf8ToWide makes of it, so that a place in
// a field's UTF-16 text is found in the layer's UTF-8 without converting all of it. A step is
// one code point, or one malformed sequence (one unit: its replacement character).

// The length of text in UTF-16 units, and whether it is well formed (WideToUtf8 gives back the
// same bytes for what Utf8ToWide makes of it).
struct Utf8Measure {
  std::size_t units = 0;
  bool wellFormed = true;
};
Utf8Measure MeasureUtf8(std::string_view text);

// The offset units UTF-16 units after offset (a step's start), never inside a step: a code point
// of two units that would be cut is left before the mark. Stops at the end of text. walked, when
// given, is set to the units passed.
std::size_t Utf8Forward(std::string_view text, std::size_t offset, std::size_t units,
                        std::size_t* walked = nullptr);
// The same backwards: the start of the step units UTF-16 units before offset (a step's end),
// stopping at the start of text.
std::size_t Utf8Backward(std::string_view text, std::size_t offset, std::size_t units,
                         std::size_t* walked = nullptr);

}  // namespace win32backend
