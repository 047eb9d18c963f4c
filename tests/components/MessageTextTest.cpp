// What a message box shows of a long message: the layer's rule, the same for every backend's box.
// Counted as the box counts, in UTF-16 units.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backends/kit/Unicode.h"
#include "components/MessageText.h"

namespace {

using components::kShownCharacters;
using components::kShownLines;

std::u16string Units(const std::string& text) {
  return kit::Utf8ToUtf16<char16_t>(text);
}

std::string Repeated(const std::string& part, std::size_t times) {
  std::string text;
  text.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += part;
  return text;
}

TEST(MessageText, ShowsShortMessagesWholeAndLongOnesByTheirEnds) {
  struct Case {
    const char* name;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a million digits", Repeated("0123456789", 100'000)},
      {"fifty thousand lines", Repeated("12\n", 50'000)},
      {"one character over", Repeated("x", kShownCharacters + 1)},
      {"as many lines as shown", Repeated("\n", kShownLines)},
      {"pairs of surrogates", Repeated("\xF0\x9F\x98\x80", 100'001)},
      {"mixed text", Repeated("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 \n", 9'999)},
  };
  const std::u16string ellipsis = u" \u2026 ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shownBytes = components::ShortenedText(c.message).text;
    // No half of a surrogate pair: what is shown is well-formed text.
    EXPECT_TRUE(kit::MeasureUtf8(shownBytes).wellFormed);
    const std::u16string shown = Units(shownBytes);
    const std::u16string message = Units(c.message);
    EXPECT_LE(shown.size(), kShownCharacters + 3);
    EXPECT_LE(static_cast<std::size_t>(std::count(shown.begin(), shown.end(), u'\n')), kShownLines);
    const std::size_t cut = shown.find(ellipsis);
    ASSERT_NE(cut, std::u16string::npos);
    ASSERT_GT(cut, 0u);
    // The beginning and the end of the message, each a good part of what is shown.
    EXPECT_TRUE(message.starts_with(shown.substr(0, cut)));
    EXPECT_TRUE(message.ends_with(shown.substr(cut + ellipsis.size())));
    EXPECT_GE(cut, std::min<std::size_t>(kShownLines / 2 - 1, 10));
  }
  for (const std::string& whole :
       {std::string(), std::string("'12a' is not a valid integer value."),
        Repeated("x", kShownCharacters), Repeated("\n", kShownLines - 1)})
    EXPECT_EQ(components::ShortenedText(whole).text, whole);
}

}  // namespace
