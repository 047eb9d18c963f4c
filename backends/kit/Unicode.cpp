#include "backends/kit/Unicode.h"

#include <cstdint>

namespace kit {

namespace {
// What a malformed sequence decodes to before it becomes the replacement character.
constexpr char32_t kMalformed = 0xFFFFFFFF;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// How many continuation bytes a lead byte asks for (0 for one that begins no sequence).
std::size_t Continuations(unsigned char lead) {
  if (lead >= 0xC0 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF7) return 3;
  return 0;
}

// The code point starting at text[i] (kMalformed for a malformed sequence); advances i past it.
// A malformed sequence ends before the first byte that does not continue it. An encoded
// surrogate is malformed unless surrogates are allowed (WTF-8).
char32_t DecodeUtf8(std::string_view text, std::size_t& i, bool surrogates = false) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  const std::size_t length = Continuations(lead);
  if (length == 0) return kMalformed;
  char32_t value = lead & (0x3F >> length);
  for (std::size_t k = 0; k < length; ++k) {
    if (i >= text.size() || !IsContinuation(static_cast<unsigned char>(text[i]))) return kMalformed;
    value = (value << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (IsSurrogate(value) && !surrogates))
    return kMalformed;
  return value;
}

// The UTF-16 units of a decoded step.
std::size_t UnitsOf(char32_t c) {
  return c != kMalformed && c >= 0x10000 ? 2 : 1;
}

// The start of the step that ends at end (a step's end, above 0). Every byte that is no
// continuation byte begins a step; a continuation byte belongs to the lead before it when that
// lead asks for that many.
std::size_t StepStart(std::string_view text, std::size_t end) {
  const std::size_t last = end - 1;
  for (std::size_t back = 0; back < 4 && back <= last; ++back) {
    const auto byte = static_cast<unsigned char>(text[last - back]);
    if (!IsContinuation(byte)) return back <= Continuations(byte) ? last - back : last;
  }
  return last;
}

std::size_t Utf8Length(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

char* AppendUtf8(char* out, char32_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The code point at i of UTF-16 and its units; a lone surrogate as itself.
template <class Unit>
char32_t CodePointAt(std::basic_string_view<Unit> text, std::size_t i, std::size_t& units) {
  const auto unit = static_cast<char32_t>(static_cast<std::uint16_t>(text[i]));
  units = 1;
  if (IsHighSurrogate(unit) && i + 1 < text.size()) {
    const auto next = static_cast<char32_t>(static_cast<std::uint16_t>(text[i + 1]));
    if (IsLowSurrogate(next)) {
      units = 2;
      return CodePointOfSurrogates(unit, next);
    }
  }
  return unit;
}

// UTF-16 as UTF-8, each lone surrogate given to lone (which returns what it becomes). The exact
// length first, then the bytes written in place: one allocation, whatever the text (a pasted
// 50 MB); a unit below the surrogates is one character, taken without decoding.
template <class Unit, class Lone>
std::string Encode(std::basic_string_view<Unit> text, Lone lone) {
  const std::size_t count = text.size();
  std::size_t length = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto unit = static_cast<std::uint16_t>(text[i]);
    if (unit < 0x80) {
      length += 1;
    } else if (unit < 0x800) {
      length += 2;
    } else if (!IsSurrogate(unit)) {
      length += 3;
    } else {
      std::size_t units = 1;
      const char32_t c = CodePointAt(text, i, units);
      length += Utf8Length(IsSurrogate(c) ? lone(c) : c);
      i += units - 1;
    }
  }
  std::string out(length, '\0');
  char* end = out.data();
  for (std::size_t i = 0; i < count; ++i) {
    const auto unit = static_cast<std::uint16_t>(text[i]);
    if (unit < 0x80) {
      *end++ = static_cast<char>(unit);
    } else if (!IsSurrogate(unit)) {
      end = AppendUtf8(end, unit);
    } else {
      std::size_t units = 1;
      const char32_t c = CodePointAt(text, i, units);
      end = AppendUtf8(end, IsSurrogate(c) ? lone(c) : c);
      i += units - 1;
    }
  }
  return out;
}

// UTF-8 as UTF-16, surrogates kept when allowed (WTF-8).
template <class Unit>
std::basic_string<Unit> Decode(std::string_view text, bool surrogates) {
  // The exact length first: one allocation of the result.
  std::basic_string<Unit> out(MeasureUtf8(text).units, Unit{0});
  Unit* at = out.data();
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      *at++ = static_cast<Unit>(text[i++]);
      continue;
    }
    const char32_t c = DecodeUtf8(text, i, surrogates);
    if (IsSurrogate(c)) {
      *at++ = static_cast<Unit>(c);
    } else {
      at += CodePointToUtf16(c == kMalformed ? kReplacementCharacter : c, at);
    }
  }
  return out;
}
}  // namespace

template <class Unit>
int CodePointToUtf16(char32_t c, Unit units[2]) {
  if (!IsCharacter(c)) c = kReplacementCharacter;
  if (c < 0x10000) {
    units[0] = static_cast<Unit>(c);
    return 1;
  }
  c -= 0x10000;
  units[0] = static_cast<Unit>(0xD800 + (c >> 10));
  units[1] = static_cast<Unit>(0xDC00 + (c & 0x3FF));
  return 2;
}

Utf8Measure MeasureUtf8(std::string_view text) {
  Utf8Measure measure;
  for (std::size_t i = 0; i < text.size();) {
    // Plain ASCII needs no decoding.
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      ++measure.units;
      continue;
    }
    const char32_t c = DecodeUtf8(text, i);
    measure.units += UnitsOf(c);
    if (c == kMalformed) measure.wellFormed = false;
  }
  return measure;
}

template <class Unit>
std::basic_string<Unit> Utf8ToUtf16(std::string_view text) {
  return Decode<Unit>(text, false);
}

template <class Unit>
std::string Utf16ToUtf8(std::basic_string_view<Unit> text, char32_t loneSurrogate) {
  return Encode(text, [loneSurrogate](char32_t) { return loneSurrogate; });
}

std::size_t Utf8Forward(std::string_view text, std::size_t offset, std::size_t units,
                        std::size_t* walked) {
  std::size_t passed = 0;
  while (offset < text.size()) {
    std::size_t next = offset;
    const std::size_t step = UnitsOf(DecodeUtf8(text, next));
    if (passed + step > units) break;
    passed += step;
    offset = next;
  }
  if (walked != nullptr) *walked = passed;
  return offset;
}

std::size_t Utf8Backward(std::string_view text, std::size_t offset, std::size_t units,
                         std::size_t* walked) {
  std::size_t passed = 0;
  while (offset > 0) {
    const std::size_t start = StepStart(text, offset);
    std::size_t end = start;
    const std::size_t step = UnitsOf(DecodeUtf8(text, end));
    if (passed + step > units) break;
    passed += step;
    offset = start;
  }
  if (walked != nullptr) *walked = passed;
  return offset;
}

std::string Utf16ToWtf8(std::u16string_view text) {
  return Encode(text, [](char32_t surrogate) { return surrogate; });
}

std::u16string Wtf8ToUtf16(std::string_view text) {
  return Decode<char16_t>(text, true);
}

bool HasLoneSurrogate(std::u16string_view text) {
  for (std::size_t i = 0, units = 0; i < text.size(); i += units)
    if (IsSurrogate(CodePointAt(text, i, units))) return true;
  return false;
}

bool HasLoneSurrogateWtf8(std::string_view text) {
  // An encoded surrogate: 0xED and a continuation byte from 0xA0 on. The search for the lead is
  // the library's, fast over a long text that has none.
  for (std::size_t at = text.find('\xED'); at != std::string_view::npos && at + 1 < text.size();
       at = text.find('\xED', at + 1)) {
    if (static_cast<unsigned char>(text[at + 1]) >= 0xA0 &&
        IsContinuation(static_cast<unsigned char>(text[at + 1])))
      return true;
  }
  return false;
}

template std::u16string Utf8ToUtf16<char16_t>(std::string_view);
template std::string Utf16ToUtf8<char16_t>(std::u16string_view, char32_t);
template int CodePointToUtf16<char16_t>(char32_t, char16_t[2]);
#ifdef _WIN32
template std::wstring Utf8ToUtf16<wchar_t>(std::string_view);
template std::string Utf16ToUtf8<wchar_t>(std::wstring_view, char32_t);
template int CodePointToUtf16<wchar_t>(char32_t, wchar_t[2]);
#endif

}  // namespace kit
