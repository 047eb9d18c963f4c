// The kit's UTF-8 and UTF-16: walks through the layer's UTF-8 counted in a field's UTF-16 units,
// and the UTF-16 with lone surrogates that a field may hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "backends/kit/Unicode.h"

namespace kit {
namespace {

// Places in UTF-8 counted in UTF-16 units: a text cut at any place the walks stop at converts
// to the two halves of the whole text's conversion, and the units walked are the halves'
// lengths, malformed sequences (one unit each) and pairs (never cut) included.
TEST(Utf8Walks, InUnitsStopAtPlacesWhereTheConversionSplits) {
  const std::string texts[] = {
      "",
      "Radius:=100",
      "9\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 x",
      "\xF0\x9F\x98\x80\xF0\x9F\x98\x81",
      // A cut sequence, stray continuation bytes (more than a lead takes), a lead alone at the
      // end, an overlong form, an encoded surrogate, bytes that begin no sequence.
      "\xE2\x82\x41\x80\x80\x80\x80\xC3\xA9\x80\xC0\xAF\xED\xA0\x80\xFF\xF8z\xC3",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text));
    const std::u16string whole = Utf8ToUtf16<char16_t>(text);
    const Utf8Measure measure = MeasureUtf8(text);
    EXPECT_EQ(measure.units, whole.size());
    EXPECT_EQ(measure.wellFormed, Utf16ToUtf8(std::u16string_view(whole)) == text);
    for (std::size_t units = 0; units <= whole.size() + 1; ++units) {
      std::size_t walked = 0;
      const std::size_t ahead = Utf8Forward(text, 0, units, &walked);
      EXPECT_EQ(Utf8ToUtf16<char16_t>(text.substr(0, ahead)).size(), walked) << units;
      EXPECT_EQ(
          Utf8ToUtf16<char16_t>(text.substr(0, ahead)) + Utf8ToUtf16<char16_t>(text.substr(ahead)),
          whole)
          << units;
      // Short of the units asked only before a pair that it does not cut, or at the end.
      const bool beforePair = walked < whole.size() && whole[walked] >= 0xD800 &&
                              whole[walked] <= 0xDBFF && walked + 1 == units;
      EXPECT_TRUE(walked == std::min(units, whole.size()) || beforePair) << units;
      // From any such place the walks go on to the same places as from the start, and back.
      std::size_t first = 0;
      const std::size_t half = Utf8Forward(text, 0, units / 2, &first);
      EXPECT_EQ(Utf8Forward(text, half, units - first), ahead) << units;
      EXPECT_EQ(Utf8Backward(text, ahead, walked), 0u) << units;
      const std::size_t back = Utf8Backward(text, text.size(), units, &walked);
      EXPECT_EQ(Utf8ToUtf16<char16_t>(text.substr(back)).size(), walked) << units;
      EXPECT_EQ(
          Utf8ToUtf16<char16_t>(text.substr(0, back)) + Utf8ToUtf16<char16_t>(text.substr(back)),
          whole)
          << units;
      EXPECT_EQ(Utf8Forward(text, back, walked), text.size()) << units;
    }
  }
  EXPECT_FALSE(MeasureUtf8("a\x80z").wellFormed);
  EXPECT_TRUE(MeasureUtf8("9\xC3\xA9\xEF\xBF\xBD").wellFormed);  // U+FFFD itself is a character
}

// A value a window message carries is a character only as a whole: one past 32 bits whose low
// bits are a letter is none, nor a surrogate or a negative value; a pair makes its code point.
TEST(CodePoints, ACharacterIsACodePointThatIsNoSurrogate) {
  EXPECT_TRUE(IsCharacter(std::uint64_t{'b'}));
  EXPECT_TRUE(IsCharacter(char32_t{0x10FFFF}));
  EXPECT_TRUE(IsCharacter(char32_t{0x1F600}));
  EXPECT_FALSE(IsCharacter(char32_t{0x110000}));
  EXPECT_FALSE(IsCharacter((std::uint64_t{1} << 32) + 'b'));
  EXPECT_FALSE(IsCharacter(char32_t{0xD800}));
  EXPECT_FALSE(IsCharacter(char32_t{0xDFFF}));
  EXPECT_FALSE(IsCharacter(-1));
  EXPECT_TRUE(IsHighSurrogate(0xDBFF) && !IsHighSurrogate(0xDC00));
  EXPECT_TRUE(IsLowSurrogate(0xDC00) && !IsLowSurrogate(0xDBFF));
  EXPECT_EQ(CodePointOfSurrogates(0xD83D, 0xDE00), char32_t{0x1F600});
}

// A lone surrogate in UTF-8: the toolkit's own replacement of it, or kept (WTF-8), so that the
// text comes back as the field was given it; every other text is UTF-8 both ways.
TEST(LoneSurrogates, BecomeTheToolkitsReplacementOrAreKept) {
  const std::u16string lone = {u'a', char16_t(0xD83D), u'b', char16_t(0xDE00)};
  EXPECT_EQ(Utf16ToUtf8(std::u16string_view(lone)),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(std::u16string_view(lone), U'?'), "a?b?");
  EXPECT_TRUE(HasLoneSurrogate(lone));
  const std::string kept = Utf16ToWtf8(lone);
  EXPECT_TRUE(HasLoneSurrogateWtf8(kept));
  EXPECT_EQ(Wtf8ToUtf16(kept), lone);
  // A kept surrogate is one unit to the walks, as in the field.
  EXPECT_EQ(MeasureUtf8(kept).units, lone.size());
  EXPECT_EQ(Utf8Forward(kept, 0, 2), 4u);
  EXPECT_EQ(Utf8Backward(kept, kept.size(), 1), 5u);
  const std::u16string pairs = u"9\u00E9\u20AC\U0001F600 x";
  EXPECT_FALSE(HasLoneSurrogate(pairs));
  EXPECT_EQ(Utf16ToWtf8(pairs), Utf16ToUtf8(std::u16string_view(pairs)));
  EXPECT_FALSE(HasLoneSurrogateWtf8(Utf16ToWtf8(pairs)));
  // The layer's text is UTF-8 only: an encoded surrogate there is malformed.
  EXPECT_EQ(Utf8ToUtf16<char16_t>(kept), u"a\uFFFDb\uFFFD");
}

}  // namespace
}  // namespace kit
