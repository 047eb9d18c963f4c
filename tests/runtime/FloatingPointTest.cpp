#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "runtime/FloatingPoint.h"

namespace {

// 1/3 in long double: at 64 significand bits rounded to nearest the last digit is ...6, toward
// minus infinity ...4, and at 53 bits the double value comes out.
long double OneThird() {
  volatile long double one = 1.0L;
  volatile long double three = 3.0L;
  return one / three;
}
constexpr long double kThirdNearest64 = 0x1.5555555555555556p-2L;
constexpr long double kThirdDownward64 = 0x1.5555555555555554p-2L;
constexpr long double kThirdNearest53 = 0x1.5555555555555p-2L;

class FloatingPointStateTest : public testing::Test {
 protected:
  // Whatever a test leaves, the next one starts from the fixed state.
  void TearDown() override { runtime::FixFloatingPointState(); }
};

TEST_F(FloatingPointStateTest, FixRestoresExtendedPrecisionAndRoundingToNearest) {
  std::fesetround(FE_DOWNWARD);
  runtime::SetLongDoublePrecision(53);
  ASSERT_EQ(OneThird(), kThirdNearest53);  // the disturbance took effect
  ASSERT_EQ(runtime::CurrentFloatingPointState().significandBits, 53);

  runtime::FixFloatingPointState();
  const runtime::FloatingPointState state = runtime::CurrentFloatingPointState();
  EXPECT_EQ(state.rounding, FE_TONEAREST);
  EXPECT_EQ(state.significandBits, 64);
  EXPECT_TRUE(state.exceptionsMasked);
  EXPECT_EQ(OneThird(), kThirdNearest64);
  volatile double zero = 0.0;
  EXPECT_TRUE(std::isinf(1.0 / zero));  // masked: a division by zero gives infinity, no trap
}

TEST_F(FloatingPointStateTest, RoundingAppliesToLongDoubleArithmetic) {
  runtime::FixFloatingPointState();
  std::fesetround(FE_DOWNWARD);
  EXPECT_EQ(OneThird(), kThirdDownward64);
  EXPECT_EQ(runtime::CurrentFloatingPointState().rounding, FE_DOWNWARD);
}

}  // namespace
