// The deadlines of a repeating timer on the performance counter: absolute, so that the rate
// does not rest on how precisely the system wakes a thread, and never early.
#pragma once

#include <cstdint>

namespace win32backend {

class TickSchedule {
 public:
  // counterFrequency: counts per second; start: the count at which the countdown began.
  TickSchedule(std::int64_t counterFrequency, std::uint32_t intervalMs, std::int64_t start);

  std::int64_t NextDeadline() const { return next_; }
  // The time to wait from now until the next deadline, in the 100 ns units of a waitable
  // timer, rounded up (a wake-up before the deadline would be an early tick); 0 when due.
  std::int64_t WaitFrom(std::int64_t now) const;
  // After a tick at now: the next deadline is one interval on, or, for a tick that came more
  // than an interval late, the first deadline of the grid after now (a late tick is not made
  // up for).
  void Advance(std::int64_t now);

 private:
  std::int64_t frequency_;
  std::int64_t period_;  // in counts, at least 1
  std::int64_t start_;
  std::int64_t ticks_ = 1;  // the number of the next deadline on the grid
  std::int64_t next_;
};

}  // namespace win32backend
