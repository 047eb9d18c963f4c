#include "backends/win32/WideText.h"

namespace win32backend {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
// What a malformed sequence decodes to before it becomes the replacement character.
constexpr char32_t kMalformed = 0xFFFFFFFF;

bool IsSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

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
// A malformed sequence ends before the first byte that does not continue it.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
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
  if (value < kSmallest[length] || value > 0x10FFFF || IsSurrogate(value)) return kMalformed;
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
}  // namespace

int CodePointToUtf16(char32_t c, wchar_t units[2]) {
  if (c > 0x10FFFF || IsSurrogate(c)) c = kReplacement;
  if (c < 0x10000) {
    units[0] = static_cast<wchar_t>(c);
    return 1;
  }
  c -= 0x10000;
  units[0] = static_cast<wchar_t>(0xD800 + (c >> 10));
  units[1] = static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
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

std::wstring Utf8ToWide(std::string_view text) {
  // The exact length first: one allocation of the result, whatever the text (a pasted 50 MB).
  std::wstring out(MeasureUtf8(text).units, L'\0');
  wchar_t* at = out.data();
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      *at++ = static_cast<wchar_t>(text[i++]);
      continue;
    }
    const char32_t c = DecodeUtf8(text, i);
    at += CodePointToUtf16(c == kMalformed ? kReplacement : c, at);
  }
  return out;
}

std::string WideToUtf8(std::wstring_view text) {
  // The code point at i (a lone surrogate as the replacement character) and its units.
  const auto at = [&text](std::size_t i, std::size_t& units) -> char32_t {
    const auto unit = static_cast<char32_t>(static_cast<std::uint16_t>(text[i]));
    units = 1;
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
      const auto next = static_cast<char32_t>(static_cast<std::uint16_t>(text[i + 1]));
      if (next >= 0xDC00 && next <= 0xDFFF) {
        units = 2;
        return 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
      }
    }
    return IsSurrogate(unit) ? kReplacement : unit;
  };
  // The exact length first, then the bytes written in place.
  std::size_t length = 0;
  for (std::size_t i = 0, units = 0; i < text.size(); i += units)
    length += Utf8Length(at(i, units));
  std::string out(length, '\0');
  char* end = out.data();
  for (std::size_t i = 0, units = 0; i < text.size(); i += units)
    end = AppendUtf8(end, at(i, units));
  return out;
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

}  // namespace win32backend
