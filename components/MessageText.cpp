#include "components/MessageText.h"

#include <algorithm>

namespace components {
namespace {

// The length in bytes of the UTF-8 sequence that begins with lead (1 for a byte that begins
// none, so that any byte string is walked through).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// A code point's width in UTF-16 units: two beyond the basic plane.
std::size_t Units(std::size_t sequenceLength) {
  return sequenceLength == 4 ? 2 : 1;
}

std::size_t NextLength(const std::string& text, std::size_t offset) {
  const std::size_t length = SequenceLength(static_cast<unsigned char>(text[offset]));
  return std::min(length, text.size() - offset);
}

// The start of the code point that ends right before offset.
std::size_t PreviousStart(const std::string& text, std::size_t offset) {
  std::size_t start = offset - 1;
  // Back over continuation bytes, at most three.
  for (int i = 0; i < 3 && start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80;
       ++i)
    --start;
  if (start + NextLength(text, start) != offset) return offset - 1;  // not one sequence
  return start;
}

struct Count {
  std::size_t units = 0, breaks = 0;
};

Count Measure(const std::string& text) {
  Count count;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = NextLength(text, i);
    count.units += Units(length);
    count.breaks += text[i] == '\n';
    i += length;
  }
  return count;
}

// The end (in bytes) of the beginning of text: at most units units, and cut before the
// line break that would begin one line too many.
std::size_t HeadEnd(const std::string& text, std::size_t units, std::size_t lines,
                    std::size_t& taken) {
  std::size_t end = 0, breaks = 0;
  taken = 0;
  while (end < text.size()) {
    const std::size_t length = NextLength(text, end);
    if (taken + Units(length) > units) break;
    if (text[end] == '\n' && ++breaks == lines) break;
    taken += Units(length);
    end += length;
  }
  return end;
}

// The start (in bytes) of the end of text, likewise.
std::size_t TailStart(const std::string& text, std::size_t units, std::size_t lines,
                      std::size_t& taken) {
  std::size_t start = text.size(), breaks = 0;
  taken = 0;
  while (start > 0) {
    const std::size_t previous = PreviousStart(text, start);
    const std::size_t width = Units(start - previous);
    if (taken + width > units) break;
    if (text[previous] == '\n' && ++breaks == lines) break;
    taken += width;
    start = previous;
  }
  return start;
}

}  // namespace

ShownText ShortenedText(const std::string& text, std::size_t characters, std::size_t lines) {
  const Count count = Measure(text);
  if (count.units <= characters && count.breaks < lines) return ShownText{text, 0};
  std::size_t headUnits = 0, tailUnits = 0;
  const std::size_t headEnd =
      HeadEnd(text, characters / 2, std::max<std::size_t>(1, lines / 2), headUnits);
  const std::size_t tailStart = std::max(
      headEnd, TailStart(text, characters / 2, std::max<std::size_t>(1, lines / 2), tailUnits));
  ShownText shown;
  shown.text = text.substr(0, headEnd) + " \u2026 " + text.substr(tailStart);
  shown.leftOut = count.units - headUnits - tailUnits;
  return shown;
}

std::string QuotedValue(const std::string& value) {
  return ShortenedText(value, kQuotedCharacters, 1).text;
}

}  // namespace components
