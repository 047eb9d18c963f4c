// The floating-point state the program's arithmetic runs under, set once at start-up.
#pragma once

#include "runtime/ArithmeticPath.h"

namespace runtime {

struct FloatingPointState {
  int rounding;  // the <cfenv> rounding mode (FE_TONEAREST, FE_DOWNWARD, ...)
  // The significand long double arithmetic is rounded to: on the x87 path the unit's precision
  // field (24, 53 or 64), on the portable path the format's own (LDBL_MANT_DIG), which no state
  // changes.
  int significandBits;
  bool exceptionsMasked;  // every exception masked (on the x87 path: on the x87 unit and on SSE)
};

// Rounding to nearest; on the x87 path on the x87 unit and on SSE, and extended precision (64-bit
// significand) on the x87 unit, where long double arithmetic runs. The exceptions stay masked, as
// the process has them: an unmasked invalid operation, division by zero or overflow would end the
// process with a signal (Linux) or a structured exception (Windows) rather than raise an error the
// program's report could show, and the toolkit's and the system's libraries loaded into the process
// rely on masked exceptions too.
void FixFloatingPointState();

FloatingPointState CurrentFloatingPointState();

#if RUNTIME_X87_ARITHMETIC
// Sets the x87 unit's precision alone (24, 53 or 64 bits): how a test disturbs the state. Other
// processors have no such setting; their long double is always rounded to its own format.
void SetLongDoublePrecision(int significandBits);
#endif

}  // namespace runtime
