#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "runtime/FloatingPoint.h"

namespace {

// 1/5 in long double. Its binary digits repeat 0011, so at 64 significand bits (x87) as at 113
// (binary128) and 53 (double) the part cut off is more than half a unit: rounded to nearest it
// comes out one unit above its value rounded toward minus infinity.
long double OneFifth() {
  volatile long double one = 1.0L;
  volatile long double five = 5.0L;
  return one / five;
}
// The compiler's value, rounded to nearest whatever the state at run time.
constexpr long double kFifthNearest = 1.0L / 5.0L;
long double FifthDownward() {
  return std::nextafter(kFifthNearest, 0.0L);
}

class FloatingPointStateTest : public testing::Test {
 protected:
  // Whatever a test leaves, the next one starts from the fixed state.
  void TearDown() override { runtime::FixFloatingPointState(); }
};

TEST_F(FloatingPointStateTest, FixRestoresRoundingToNearestAtFullPrecision) {
  std::fesetround(FE_DOWNWARD);
  ASSERT_EQ(OneFifth(), FifthDownward());  // the disturbance took effect

  runtime::FixFloatingPointState();
  const runtime::FloatingPointState state = runtime::CurrentFloatingPointState();
  EXPECT_EQ(state.rounding, FE_TONEAREST);
  EXPECT_EQ(state.significandBits, std::numeric_limits<long double>::digits);
  EXPECT_TRUE(state.exceptionsMasked);
  EXPECT_EQ(OneFifth(), kFifthNearest);
  volatile double zero = 0.0;
  EXPECT_TRUE(std::isinf(1.0 / zero));  // masked: a division by zero gives infinity, no trap
}

TEST_F(FloatingPointStateTest, RoundingAppliesToLongDoubleArithmetic) {
  runtime::FixFloatingPointState();
  std::fesetround(FE_DOWNWARD);
  EXPECT_EQ(OneFifth(), FifthDownward());
  EXPECT_EQ(runtime::CurrentFloatingPointState().rounding, FE_DOWNWARD);
}

#if RUNTIME_X87_ARITHMETIC
// Only the x87 unit has a precision setting: its control word can round every long double result
// to 24 or 53 bits, and the fixed state must bring back the 64 the arithmetic rests on. Other
// processors' long double is always rounded to its own format.
TEST_F(FloatingPointStateTest, FixRestoresTheX87ExtendedPrecision) {
  runtime::SetLongDoublePrecision(53);
  ASSERT_EQ(OneFifth(), static_cast<long double>(1.0 / 5.0));  // the disturbance took effect
  ASSERT_EQ(runtime::CurrentFloatingPointState().significandBits, 53);

  runtime::FixFloatingPointState();
  EXPECT_EQ(runtime::CurrentFloatingPointState().significandBits, 64);
  EXPECT_EQ(OneFifth(), kFifthNearest);
}
#endif

}  // namespace
