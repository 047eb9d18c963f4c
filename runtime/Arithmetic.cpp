#include "runtime/Arithmetic.h"

// The x87 path takes the unit's instructions inline (Arithmetic.h); these are the portable path's.
#if !RUNTIME_X87_ARITHMETIC
namespace runtime {

// std::cos and std::sin of a long double are the C library's cosl and sinl.
Extended Cos(Extended radians) {
  return std::cos(radians);
}
Extended Sin(Extended radians) {
  return std::sin(radians);
}

}  // namespace runtime
#endif
