#include <gtest/gtest.h>

#include <cfloat>

#include "runtime/Arithmetic.h"

namespace {

// pi/180 rounded to nearest in each long double format, written out bit for bit (pi/180 lies 0.44
// units from the midpoint below it at 64 bits, 0.04 units at 113 bits): a constant with too few
// digits would miss the last bits of binary128.
TEST(DegreesToRadians, ConstantIsTheNearestLongDoubleToPiOver180) {
  switch (LDBL_MANT_DIG) {
    case 64:
      EXPECT_EQ(runtime::kDegToRad, 0x8.efa351294e9c8aep-9L);
      break;
    case 113:
      EXPECT_EQ(runtime::kDegToRad, 0x1.1df46a2529d3915c1d8becdd290cp-6L);
      break;
    default:
      GTEST_SKIP() << "no written value for a " << LDBL_MANT_DIG << "-bit long double";
  }
}

}  // namespace
