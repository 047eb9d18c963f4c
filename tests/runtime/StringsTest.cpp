#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "runtime/Exceptions.h"
#include "runtime/Strings.h"

namespace {

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

const std::string kHundredZeros(100, '0');

struct AcceptedCase {
  const char* name;
  std::string text;
  std::int32_t value;
};

void PrintTo(const AcceptedCase& c, std::ostream* os) {
  *os << c.name;
}

class StrToIntAccepts : public testing::TestWithParam<AcceptedCase> {};

TEST_P(StrToIntAccepts, GivesValue) {
  const AcceptedCase& c = GetParam();
  EXPECT_EQ(runtime::StrToInt(c.text), c.value) << "text: \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Forms, StrToIntAccepts,
    testing::Values(AcceptedCase{"Zero", "0", 0}, AcceptedCase{"Plain", "100", 100},
                    AcceptedCase{"MinusZero", "-0", 0}, AcceptedCase{"PlusSign", "+5", 5},
                    AcceptedCase{"Negative", "-13", -13}, AcceptedCase{"LeadingZeros", "007", 7},
                    AcceptedCase{"LeadingSpaces", "   42", 42},
                    AcceptedCase{"SpacesThenSign", "  -42", -42},
                    AcceptedCase{"Int32Max", "2147483647", kInt32Max},
                    AcceptedCase{"PlusInt32Max", "+2147483647", kInt32Max},
                    AcceptedCase{"Int32Min", "-2147483648", kInt32Min},
                    AcceptedCase{"HundredZerosThenSeven", kHundredZeros + "7", 7},
                    AcceptedCase{"HundredZerosOnly", kHundredZeros, 0},
                    AcceptedCase{"MinusZerosThenInt32Min", "-" + kHundredZeros + "2147483648",
                                 kInt32Min},
                    AcceptedCase{"ZerosThenInt32Max", kHundredZeros + "2147483647", kInt32Max},
                    AcceptedCase{"DollarHex", "$10", 16}, AcceptedCase{"DollarZero", "$0", 0},
                    AcceptedCase{"LowerX", "xff", 255}, AcceptedCase{"UpperX", "XaBc", 0xABC},
                    AcceptedCase{"ZeroLowerX", "0x1f", 31}, AcceptedCase{"ZeroUpperX", "0X1F", 31},
                    AcceptedCase{"SpacesThenHex", "  $10", 16},
                    AcceptedCase{"HexInt32Max", "$7FFFFFFF", kInt32Max},
                    AcceptedCase{"HexTopBitIsInt32Min", "$80000000", kInt32Min},
                    AcceptedCase{"ZeroXTopBitIsInt32Min", "0x80000000", kInt32Min},
                    AcceptedCase{"HexAllOnesIsMinusOne", "$FFFFFFFF", -1},
                    AcceptedCase{"HexLeadingZeros", "0x0000000000000FF", 255},
                    AcceptedCase{"HexManyZerosThenAllOnes", "$" + kHundredZeros + "ffffffff", -1}),
    [](const testing::TestParamInfo<AcceptedCase>& info) { return std::string(info.param.name); });

struct RejectedCase {
  const char* name;
  std::string text;
};

void PrintTo(const RejectedCase& c, std::ostream* os) {
  *os << c.name;
}

class StrToIntRejects : public testing::TestWithParam<RejectedCase> {};

// Every rejection carries the whole text, leading and trailing blanks included.
TEST_P(StrToIntRejects, RaisesConvertErrorNamingTheText) {
  const RejectedCase& c = GetParam();
  try {
    const std::int32_t value = runtime::StrToInt(c.text);
    ADD_FAILURE() << "\"" << c.text << "\" converted to " << value;
  } catch (const runtime::EConvertError& e) {
    EXPECT_EQ(e.Message(), "'" + c.text + "' is not a valid integer value");
    EXPECT_STREQ(e.ClassName(), "EConvertError");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, StrToIntRejects,
    testing::Values(
        RejectedCase{"Empty", ""}, RejectedCase{"OneSpace", " "}, RejectedCase{"Spaces", "   "},
        RejectedCase{"PlusAlone", "+"}, RejectedCase{"MinusAlone", "-"},
        RejectedCase{"SpacesThenSign", "  -"}, RejectedCase{"DollarAlone", "$"},
        RejectedCase{"LowerXAlone", "x"}, RejectedCase{"UpperXAlone", "X"},
        RejectedCase{"ZeroLowerXAlone", "0x"}, RejectedCase{"ZeroUpperXAlone", "0X"},
        RejectedCase{"LeadingTab", "\t5"}, RejectedCase{"TrailingSpace", "5 "},
        RejectedCase{"TrailingTab", "5\t"}, RejectedCase{"TrailingNewline", "5\n"},
        RejectedCase{"TrailingNul", std::string("5\0", 2)}, RejectedCase{"InnerSpace", "1 2"},
        RejectedCase{"Fraction", "1.0"}, RejectedCase{"Exponent", "1e3"},
        RejectedCase{"TrailingLetter", "12a"}, RejectedCase{"Word", "abc"},
        RejectedCase{"DoubleSign", "--5"}, RejectedCase{"MixedSigns", "+-5"},
        RejectedCase{"SpaceAfterSign", "- 5"}, RejectedCase{"Int32MaxPlusOne", "2147483648"},
        RejectedCase{"PlusInt32MaxPlusOne", "+2147483648"},
        RejectedCase{"Int32MinMinusOne", "-2147483649"},
        RejectedCase{"ZerosThenInt32MaxPlusOne", kHundredZeros + "2147483648"},
        RejectedCase{"Beyond64Bits", "99999999999999999999"},
        RejectedCase{"SignBeforeDollar", "-$10"}, RejectedCase{"SignBeforeZeroX", "+0x10"},
        RejectedCase{"SignAfterPrefix", "$-1"}, RejectedCase{"SpaceAfterPrefix", "$ 10"},
        RejectedCase{"ZeroXNotAtStart", "00x10"}, RejectedCase{"NotHexDigit", "$G"},
        RejectedCase{"NotHexDigitAfterZeroX", "0xg"}, RejectedCase{"HexTooWide", "$100000000"},
        RejectedCase{"HexNineSignificantDigits", "0x1FFFFFFFF"},
        RejectedCase{"HexTrailingSpace", "$FF "}),
    [](const testing::TestParamInfo<RejectedCase>& info) { return std::string(info.param.name); });

// The message spelled out in full, so a wrong format cannot hide behind the table's own string
// building.
TEST(StrToIntMessage, QuotesTheTextVerbatim) {
  struct Row {
    std::string text;
    const char* message;
  } const rows[] = {
      {"  12 ", "'  12 ' is not a valid integer value"},
      {"", "'' is not a valid integer value"},
      {"0x", "'0x' is not a valid integer value"},
  };
  for (const Row& row : rows) {
    try {
      runtime::StrToInt(row.text);
      ADD_FAILURE() << "\"" << row.text << "\" was accepted";
    } catch (const runtime::Exception& e) {
      EXPECT_STREQ(e.what(), row.message);
    }
  }
}

TEST(IntToStr, PlainDecimal) {
  struct Row {
    std::int64_t value;
    const char* text;
  } const rows[] = {
      {0, "0"},
      {7, "7"},
      {100, "100"},
      {-1, "-1"},
      {-250, "-250"},
      {kInt32Max, "2147483647"},
      {kInt32Min, "-2147483648"},
      {4294967296LL, "4294967296"},
      {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const Row& row : rows) EXPECT_EQ(runtime::IntToStr(row.value), row.text);
}

// ---- File names ----

TEST(ExtractFileName, DropsTheFolder) {
  struct Case {
    const char* path;
    const char* name;
  };
  const Case cases[] = {
      {"orbit", "orbit"},
      {"bin/orbit", "orbit"},
      {"/bin/sub/orbit", "orbit"},
      {"a.b/Prog.x", "Prog.x"},
      {"folder/", ""},
#ifdef _WIN32
      {"C:\\Apps\\DEMO.EXE", "DEMO.EXE"},
      {"C:\\Apps/sub\\demo.test.exe", "demo.test.exe"},
      {"C:DEMO.EXE", "DEMO.EXE"},
      {"\\\\server\\share\\orbit.exe", "orbit.exe"},
#else
      // A backslash is an ordinary character of a Linux file name.
      {"dir/back\\slash", "back\\slash"},
#endif
  };
  for (const Case& c : cases) EXPECT_EQ(runtime::ExtractFileName(c.path), c.name) << c.path;
}

}  // namespace
