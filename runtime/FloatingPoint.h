// The floating-point state the program's arithmetic runs under, set once at start-up.
#pragma once

namespace runtime {

struct FloatingPointState {
  int rounding;           // the <cfenv> rounding mode (FE_TONEAREST, FE_DOWNWARD, ...)
  int significandBits;    // the x87 unit's precision for long double: 24, 53 or 64
  bool exceptionsMasked;  // every exception masked on the x87 unit and on SSE
};

// Rounding to nearest on the x87 unit and on SSE, and extended precision (64-bit significand) on
// the x87 unit, where long double arithmetic runs. The exceptions stay masked, as the process has
// them: an unmasked invalid operation, division by zero or overflow would end the process with a
// signal (Linux) or a structured exception (Windows) rather than raise an error the program's
// report could show, and the toolkit's and the system's libraries loaded into the process rely on
// masked exceptions too.
void FixFloatingPointState();

FloatingPointState CurrentFloatingPointState();

// Sets the x87 unit's precision alone (24, 53 or 64 bits): how a test disturbs the state.
void SetLongDoublePrecision(int significandBits);

}  // namespace runtime
