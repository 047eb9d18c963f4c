// How much of a long text a message shows: a pasted megabyte quoted in an error, or a long value
// quoted in a start-up error, shows by its beginning and its end. Characters are counted as the
// platform the program was written for counts them, in UTF-16 units; a code point is never cut.
#pragma once

#include <cstddef>
#include <string>

namespace components {

// A message up to this long, and of fewer than kShownLines line breaks, shows whole in a box.
inline constexpr std::size_t kShownCharacters = 480;
inline constexpr std::size_t kShownLines = 12;
// A value quoted in a one-line message (a start-up error naming an argument).
inline constexpr std::size_t kQuotedCharacters = 80;

struct ShownText {
  std::string text;  // UTF-8
  // How many characters of the whole text the shown one leaves out; 0 when it shows all.
  std::size_t leftOut = 0;
};

// What a message shows of text (UTF-8): the text itself when it has at most characters
// characters and fewer than lines line breaks; otherwise its beginning and its end, each at most
// half the characters and cut before the line break that would begin half the lines, joined by
// " ... " (an ellipsis character between two spaces).
ShownText ShortenedText(const std::string& text, std::size_t characters = kShownCharacters,
                        std::size_t lines = kShownLines);

// A value quoted in a one-line message, shortened to kQuotedCharacters and one line.
std::string QuotedValue(const std::string& value);

}  // namespace components
