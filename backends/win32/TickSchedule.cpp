#include "backends/win32/TickSchedule.h"

#include <algorithm>

namespace win32backend {

namespace {
// a * b / c, rounded up, for non-negative values without overflow in the products that occur
// (counts of a day at GHz frequencies times 10^7 would overflow 64 bits: split the quotient).
std::int64_t MulDivUp(std::int64_t a, std::int64_t b, std::int64_t c) {
  const std::int64_t whole = a / c;
  const std::int64_t rest = a % c;
  return whole * b + (rest * b + c - 1) / c;
}
}  // namespace

TickSchedule::TickSchedule(std::int64_t counterFrequency, std::uint32_t intervalMs,
                           std::int64_t start)
    : frequency_(counterFrequency),
      // Exact for the 10 MHz counter of current Windows; elsewhere rounded up, never early.
      period_(std::max<std::int64_t>(1, MulDivUp(intervalMs, counterFrequency, 1000))),
      start_(start),
      next_(start + period_) {}

std::int64_t TickSchedule::WaitFrom(std::int64_t now) const {
  if (now >= next_) return 0;
  return MulDivUp(next_ - now, 10'000'000, frequency_);
}

void TickSchedule::Advance(std::int64_t now) {
  ++ticks_;
  if (now >= start_ + ticks_ * period_) ticks_ = (now - start_) / period_ + 1;
  next_ = start_ + ticks_ * period_;
}

}  // namespace win32backend
