// The run-time library's numeric rules: extended-precision reals, truncation toward zero into
// 64 bits with the low 32 bits kept, and 32-bit integer sums that wrap around.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/ArithmeticPath.h"

namespace runtime {

#if RUNTIME_X87_ARITHMETIC
static_assert(
    LDBL_MANT_DIG == 64,
    "The orbit arithmetic needs x87 extended precision (64-bit significand) in long double; "
    "on this target cosine, sine and the truncated pixel offsets could differ in the last bit.");
#endif

// The x87 extended format, or on the portable path the platform's widest real type.
using Extended = long double;

// The Extended value nearest to pi/180. The literal carries more digits than any long double
// format up to binary128 holds, and the compiler rounds it to the nearest value of the target's.
inline constexpr Extended kDegToRad = 0.01745329251994329576923690768488612713442871888541725L;

inline Extended DegToRad(double degrees) {
  return static_cast<Extended>(degrees) * kDegToRad;
}

#if RUNTIME_X87_ARITHMETIC
// Cosine and sine are the x87 unit's own (FCOS, FSIN) on the extended argument, not the C
// library's cosl and sinl: glibc computes those in software and the Windows C run-time with the
// x87 instructions, and the two differ in the last bits of nearly every result, enough to move a
// truncated pixel now and then (a radius of 2 at 2730 degrees). The instructions give one result
// wherever the program runs on the same processor. Beyond their range (|x| >= 2^63) the argument is
// first reduced by the exact remainder of 2 pi, as the processor's manual prescribes.
namespace detail {
inline constexpr Extended kX87Range = 9223372036854775808.0L;  // 2^63
inline constexpr Extended kTwoPi = 6.283185307179586476925286766559005768L;
inline Extended InX87Range(Extended radians) {
  return (radians < kX87Range && radians > -kX87Range) ? radians : std::remainder(radians, kTwoPi);
}
}  // namespace detail

inline Extended Cos(Extended radians) {
  Extended result = detail::InX87Range(radians);
  __asm__("fcos" : "+t"(result));
  return result;
}
inline Extended Sin(Extended radians) {
  Extended result = detail::InX87Range(radians);
  __asm__("fsin" : "+t"(result));
  return result;
}
#else
// Cosine and sine are the C library's cosl and sinl, which reduce any argument themselves. They
// are called out of line (Arithmetic.cpp), so that the compiler cannot put its own value in place
// of a call on a constant argument: every angle takes the library's result, in every build.
Extended Cos(Extended radians);
Extended Sin(Extended radians);
#endif

// Truncation toward zero into 64 bits. A value outside the 64-bit range (or NaN) gives the
// integer-indefinite pattern 0x8000000000000000, as the floating-point unit's own conversion does.
inline std::int64_t Trunc(Extended x) {
  constexpr Extended kLimit = 9223372036854775808.0L;  // 2^63
  if (!(x > -kLimit - 1.0L && x < kLimit)) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}

// The low 32 bits of a 64-bit integer, read as signed (modular since C++20).
inline std::int32_t Low32(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Integer halving rounds toward zero.
inline std::int32_t Half(std::int32_t v) {
  return v / 2;
}
inline std::int32_t Min(std::int32_t a, std::int32_t b) {
  return a < b ? a : b;
}

// a * b / c rounded to the nearest integer, halves away from zero; the arithmetic of the
// rescaling of controls and fonts.
inline std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  std::int64_t p = static_cast<std::int64_t>(a) * b;
  bool negative = (p < 0) != (c < 0);
  std::int64_t ap = p < 0 ? -p : p;
  std::int64_t ac = c < 0 ? -static_cast<std::int64_t>(c) : c;
  std::int64_t q = (ap + ac / 2) / ac;
  return Low32(negative ? -q : q);
}

}  // namespace runtime
