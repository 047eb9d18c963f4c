// The layer's UTF-8 and a native field's UTF-16, and places in the one counted in units of the
// other, so that a place in a field's text is found in the layer's without converting all of it.
// Malformed UTF-8 (a stray byte, a cut or overlong sequence, an encoded surrogate) becomes
// U+FFFD, one per malformed sequence, so every text reaches the other side. Unit is the UTF-16
// code unit type: char16_t, and on Windows also wchar_t (its W functions' type).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace kit {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// UTF-16's surrogates: a high one and a low one after it make one code point beyond U+FFFF.
constexpr bool IsSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}
constexpr bool IsHighSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}
constexpr char32_t CodePointOfSurrogates(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}
// Whether a value (of any width) is a character: a code point that is no surrogate.
template <class Value>
constexpr bool IsCharacter(Value value) {
  if constexpr (std::is_signed_v<Value>) {
    if (value < 0) return false;
  }
  return value <= 0x10FFFF && !IsSurrogate(static_cast<char32_t>(value));
}

template <class Unit>
std::basic_string<Unit> Utf8ToUtf16(std::string_view text);
// A lone surrogate becomes loneSurrogate (a toolkit's own conversion decides which character).
template <class Unit>
std::string Utf16ToUtf8(std::basic_string_view<Unit> text,
                        char32_t loneSurrogate = kReplacementCharacter);

// The UTF-16 units of one code point (one or two); returns how many it wrote into units. One
// that is no character (a surrogate, beyond U+10FFFF) becomes U+FFFD.
template <class Unit>
int CodePointToUtf16(char32_t codePoint, Unit units[2]);

// A step is one code point, or one malformed sequence (one unit: its replacement character).
// The length of text in UTF-16 units, and whether it is well formed (Utf16ToUtf8 gives back the
// same bytes for what Utf8ToUtf16 makes of it).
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

// UTF-16 that may hold lone surrogates, kept as bytes: UTF-8 in which a lone surrogate is the
// three bytes its code would take (what the layer would hold of it is lost). Every walk above
// counts such a surrogate as the one unit it is.
std::string Utf16ToWtf8(std::u16string_view text);
std::u16string Wtf8ToUtf16(std::string_view text);
bool HasLoneSurrogate(std::u16string_view text);
bool HasLoneSurrogateWtf8(std::string_view text);

extern template std::u16string Utf8ToUtf16<char16_t>(std::string_view);
extern template std::string Utf16ToUtf8<char16_t>(std::u16string_view, char32_t);
extern template int CodePointToUtf16<char16_t>(char32_t, char16_t[2]);
#ifdef _WIN32
extern template std::wstring Utf8ToUtf16<wchar_t>(std::string_view);
extern template std::string Utf16ToUtf8<wchar_t>(std::wstring_view, char32_t);
extern template int CodePointToUtf16<wchar_t>(char32_t, wchar_t[2]);
#endif

}  // namespace kit
