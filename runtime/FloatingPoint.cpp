#include "runtime/FloatingPoint.h"

#include <cfenv>
#include <cfloat>
#include <cstdint>
#include <initializer_list>

#if RUNTIME_X87_ARITHMETIC

static_assert(LDBL_MANT_DIG == 64,
              "long double must be the x87 extended format (64-bit significand): the orbit's "
              "arithmetic and its tables rest on it");

namespace runtime {
namespace {

// The x87 control word and SSE's MXCSR, read and written by the processor's own instructions.
// <cfenv> sets the rounding of both units but has no call for the x87 precision, and the C
// run-time of 64-bit Windows documents that its _control87/_controlfp do not change the
// precision there (a request is ignored or rejected), so the precision field is written here
// directly, the same way on Linux and on Windows.
constexpr std::uint16_t kPrecisionField = 0x0300;
constexpr std::uint16_t kX87ExceptionMasks = 0x003F;
constexpr std::uint32_t kSseExceptionMasks = 0x1F80;

std::uint16_t ReadX87ControlWord() {
  std::uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

void WriteX87ControlWord(std::uint16_t word) {
  __asm__ volatile("fldcw %0" : : "m"(word));
}

std::uint32_t ReadMxcsr() {
  std::uint32_t word = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(word));
  return word;
}

std::uint16_t PrecisionBits(int significandBits) {
  switch (significandBits) {
    case 24:
      return 0x0000;
    case 53:
      return 0x0200;
    default:  // 64
      return 0x0300;
  }
}

}  // namespace

void SetLongDoublePrecision(int significandBits) {
  const auto word = static_cast<std::uint16_t>((ReadX87ControlWord() & ~kPrecisionField) |
                                               PrecisionBits(significandBits));
  WriteX87ControlWord(word);
}

void FixFloatingPointState() {
  std::fesetround(FE_TONEAREST);
  SetLongDoublePrecision(64);
}

FloatingPointState CurrentFloatingPointState() {
  const std::uint16_t x87 = ReadX87ControlWord();
  int bits = 0;  // the field's reserved value
  for (const int candidate : {24, 53, 64})
    if ((x87 & kPrecisionField) == PrecisionBits(candidate)) bits = candidate;
  const bool masked = (x87 & kX87ExceptionMasks) == kX87ExceptionMasks &&
                      (ReadMxcsr() & kSseExceptionMasks) == kSseExceptionMasks;
  return {std::fegetround(), bits, masked};
}

}  // namespace runtime

#else  // the portable path

// <cfenv> has no call that reads which exceptions trap; glibc's fegetexcept does.
#if !defined(__GLIBC__)
#error "The portable floating-point state reads the exception traps with glibc's fegetexcept."
#endif

namespace runtime {

void FixFloatingPointState() {
  std::fesetround(FE_TONEAREST);
}

FloatingPointState CurrentFloatingPointState() {
  return {std::fegetround(), LDBL_MANT_DIG, fegetexcept() == 0};
}

}  // namespace runtime

#endif
