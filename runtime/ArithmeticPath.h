// Which of its two ways the run-time library does real arithmetic on this target, decided by the
// processor alone. On x86 and x86-64, Linux and Windows alike, the x87 unit: long double is its
// extended format, cosine and sine are its own instructions and its control word holds the
// precision. On every other processor the portable way: long double, the platform's widest real
// type (IEEE binary128 on 64-bit ARM Linux), the C library's cosl and sinl, and the rounding set
// through <cfenv>. The build reads this header to say at configure time which way a target takes.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define RUNTIME_X87_ARITHMETIC 1
#else
#define RUNTIME_X87_ARITHMETIC 0
#endif

namespace runtime {

enum class ArithmeticPath { kX87, kPortable };

inline constexpr ArithmeticPath kArithmeticPath =
    RUNTIME_X87_ARITHMETIC ? ArithmeticPath::kX87 : ArithmeticPath::kPortable;

inline constexpr const char* kArithmeticPathName = RUNTIME_X87_ARITHMETIC ? "x87" : "portable";

}  // namespace runtime
