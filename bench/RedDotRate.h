// What both whole-program benchmarks (Qt's and Windows') do to the running program and with its
// timestamped red dots: the speed set as the user sets it, and the rate the dots kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

// Stop, the slider moved to speed, Start, through the layer's reports, before the message loop
// runs. Returns what did not happen as it should, or nullptr.
const char* SetSpeedAsTheUserDoes(std::int32_t speed);

struct RateFigures {
  double nominal = 0;   // steps per second the interval stands for
  double achieved = 0;  // steps per second between the first and last dot of the span
  double deviationPercent = 0;
  std::size_t ticks = 0;                        // red dots in the span
  double medianMs = 0, p99Ms = 0, worstMs = 0;  // intervals between them
};

// The red dots drawn from fromNs to toNs (MonotonicNs) at speed.
RateFigures RateOfRedDots(const std::vector<std::int64_t>& dots, std::int64_t fromNs,
                          std::int64_t toNs, std::int32_t speed);

}  // namespace bench
