/*
 * Drives the running form through its own event reports to set a speed, then turns the red dots'
 * timestamps into rate and interval figures. The two halves share no state: the caller sets the
 * speed first, collects dots while the program runs, and passes the same speed to the evaluation.
 */
#include "bench/RedDotRate.h"

#include <algorithm>
#include <cmath>

#include "components/Events.h"
#include "ui/Unit1.h"

namespace bench {
namespace {

// Nearest rank, without interpolation: for 150 values and p 0.99, ceil(148.5) - 1 picks index 148,
// the second largest.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

const char* SetSpeedAsTheUserDoes(std::int32_t speed) {
  // The same button stops and starts, so the animation must be running on entry.
  components::events::Clicked(*Form1->Button1);
  if (Form1->Timer1->Enabled()) return "Stop did not stop the animation";
  Form1->TrackBar1->SetPosition(speed);                    // the thumb moves ...
  components::events::Scrolled(*Form1->TrackBar1, speed);  // ... and the slider reports it
  if (Form1->TrackBar1->Position() != speed ||
      Form1->Timer1->Interval() != TickInterval(Form1->Orbit.AngleStep, speed))
    return "the slider did not set the speed";
  components::events::Clicked(*Form1->Button1);
  if (!Form1->Timer1->Enabled()) return "Start did not start the animation";
  return nullptr;
}

RateFigures RateOfRedDots(const std::vector<std::int64_t>& dots, std::int64_t fromNs,
                          std::int64_t toNs, std::int32_t speed) {
  std::vector<std::int64_t> steady;
  for (std::int64_t t : dots)
    if (t >= fromNs && t <= toNs) steady.push_back(t);
  std::vector<double> intervalsMs;
  for (std::size_t i = 1; i < steady.size(); ++i)
    intervalsMs.push_back(static_cast<double>(steady[i] - steady[i - 1]) / 1e6);
  RateFigures f;
  f.ticks = steady.size();
  // n dots enclose n - 1 intervals: 11 dots over one second make 10 steps per second.
  f.achieved = steady.size() > 1 ? static_cast<double>(steady.size() - 1) * 1e9 /
                                       static_cast<double>(steady.back() - steady.front())
                                 : 0;
  // The integer division matches whole-millisecond intervals: speed 45 gives 22 ms, so 45.45
  // nominal, not 45.
  f.nominal = 1000.0 / static_cast<double>(1000 / speed);
  f.deviationPercent = 100.0 * (f.achieved - f.nominal) / f.nominal;
  f.medianMs = Percentile(intervalsMs, 0.5);
  f.p99Ms = Percentile(intervalsMs, 0.99);
  f.worstMs = intervalsMs.empty() ? 0.0 : *std::max_element(intervalsMs.begin(), intervalsMs.end());
  return f;
}

}  // namespace bench
