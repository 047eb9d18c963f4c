// A long run of the real program on the simulation backend: many ticks, with the user stopping
// and starting the animation, moving the speed slider and pasting radius texts in between.
// After every tick it checks that exactly one tick ran, that Angle is exactly 45 plus the number
// of ticks so far, and that the red dot lies on the square: on the boundary of the square of half
// side HalfSide about the centre, on the centre when HalfSide is 0, and pinned at
// (CenterX - HalfSide, CenterY - HalfSide) when HalfSide is negative. It prints the resident
// memory at the start and the end and fails when it grew; leaks and undefined behaviour are the
// sanitizers' to report (the test build runs with AddressSanitizer and UBSan).
//
//   orbit_soak [--ticks N] [--seed S] [--max-growth-kb K]
// The tick count may also come from ORBIT_SOAK_TICKS. Exit code 0 when every check held.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "app/Program.h"
#include "backends/sim/SimBackend.h"
#include "orbit/Orbit.h"
#include "ui/Unit1.h"

namespace {

struct Options {
  std::uint64_t ticks = 200000;
  std::uint64_t seed = 1;
  // Allowed growth of the resident set between the end of the first phase and the end.
  std::int64_t maxGrowthKb = 4096;
};

// A field of /proc/self/status in kB (VmRSS, VmHWM), or -1.
std::int64_t StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) != 0) continue;
    std::istringstream in(line.substr(key.size()));
    std::int64_t kb = -1;
    in >> kb;
    return kb;
  }
  return -1;
}

int failures = 0;
void Fail(std::uint64_t tick, const std::string& what) {
  if (failures < 20)
    std::fprintf(stderr, "soak: after tick %llu: %s\n", static_cast<unsigned long long>(tick),
                 what.c_str());
  ++failures;
}

class Soak {
 public:
  Soak(sim::SimBackend& s, const Options& options)
      : s_(s), options_(options), random_(options.seed) {}

  void Run() {
    // The phases between the user's actions grow with the run, so that a long run has as many
    // interruptions as a short one and the recorded error boxes stay few.
    const std::uint64_t meanPhase = std::max<std::uint64_t>(50, options_.ticks / 1000);
    bool warm = false;
    while (ticks_ < options_.ticks && failures == 0) {
      const std::uint64_t phase =
          std::min<std::uint64_t>(options_.ticks - ticks_, 1 + Below(2 * meanPhase));
      for (std::uint64_t i = 0; i < phase && failures == 0; ++i) OneTick();
      if (!warm) {
        warm = true;
        rssStartKb_ = StatusKb("VmRSS");
      }
      if (rssMiddleKb_ < 0 && ticks_ >= options_.ticks / 2) rssMiddleKb_ = StatusKb("VmRSS");
      if (ticks_ < options_.ticks) Interrupt();
    }
    rssEndKb_ = StatusKb("VmRSS");
  }

  std::uint64_t Ticks() const { return ticks_; }
  std::uint64_t Interruptions() const { return interruptions_; }
  std::uint64_t Boxes() const { return s_.MessageBoxes().size(); }
  std::int64_t RssStartKb() const { return rssStartKb_; }
  std::int64_t RssMiddleKb() const { return rssMiddleKb_; }
  std::int64_t RssEndKb() const { return rssEndKb_; }

 private:
  std::uint64_t Below(std::uint64_t n) { return random_() % n; }

  // Advances the clock to the next tick, one interval unless told: exactly one tick must run,
  // drawing the erase, the centre and then the red dot.
  void OneTick() { OneTick(Form1->Timer1->Interval()); }
  void OneTick(std::uint32_t ms) {
    s_.ClearCanvasLog();
    s_.Advance(ms);
    ++ticks_;
    const auto& log = s_.CanvasLog();
    int ellipses = 0;
    components::TColor brush = 0;
    components::TRect last{};
    for (const sim::CanvasCall& call : log) {
      if (call.kind == sim::CanvasCall::Kind::BrushColor) brush = call.color;
      if (call.kind == sim::CanvasCall::Kind::Ellipse) {
        ++ellipses;
        last = call.rect;
      }
    }
    if (ellipses != 3) return Fail(ticks_, std::to_string(ellipses) + " ellipses, not 3");
    if (brush != components::clRed) return Fail(ticks_, "the last dot is not red");

    const orbit::OrbitState& o = Form1->Orbit;
    if (o.Angle != 45.0 + static_cast<double>(ticks_))
      return Fail(ticks_, "Angle is " + std::to_string(o.Angle));
    if (last.Left != o.DotX - 4 || last.Top != o.DotY - 4 || last.Right != o.DotX + 4 ||
        last.Bottom != o.DotY + 4)
      return Fail(ticks_, "the red dot is not drawn about (DotX, DotY)");
    const std::int64_t dx = std::int64_t{o.DotX} - o.CenterX;
    const std::int64_t dy = std::int64_t{o.DotY} - o.CenterY;
    const std::int64_t h = o.HalfSide;
    bool onSquare = false;
    if (h > 0) {
      onSquare = std::llabs(dx) <= h && std::llabs(dy) <= h &&
                 (std::llabs(dx) == h || std::llabs(dy) == h);
    } else {
      // Half side 0 is the centre; a negative one pins the dot at (CenterX - h, CenterY - h).
      onSquare = dx == -h && dy == -h;
    }
    if (!onSquare)
      return Fail(ticks_, "the red dot (" + std::to_string(dx) + ", " + std::to_string(dy) +
                              ") from the centre is off the square of half side " +
                              std::to_string(h));
    const bool onScreen =
        o.DotX >= 0 && o.DotY >= 0 && o.DotX < s_.ClientWidth() && o.DotY < s_.ClientHeight();
    if (onScreen && !(s_.Pixel(o.DotX, o.DotY) == components::Rgb{255, 0, 0}))
      return Fail(ticks_, "the screen does not show the red dot");
  }

  // Stop, some changes of speed and radius, Start.
  void Interrupt() {
    ++interruptions_;
    s_.Click("Button1");
    if (Form1->Timer1->Enabled() || Form1->Button1->Caption() != "Start")
      return Fail(ticks_, "Stop did not stop the animation");
    // Stopped: no tick runs however long the user takes.
    s_.ClearCanvasLog();
    s_.Advance(Below(3000));
    if (!s_.CanvasLog().empty()) Fail(ticks_, "the stopped animation drew");

    const int changes = static_cast<int>(Below(4));
    for (int i = 0; i < changes; ++i) {
      if (Below(2) == 0) {
        ChangeSpeed();
      } else {
        ChangeRadius();
      }
    }
    s_.Click("Button1");
    if (!Form1->Timer1->Enabled() || Form1->Button1->Caption() != "Stop")
      Fail(ticks_, "Start did not start the animation");
    // The first tick comes one full interval after the start, not before.
    s_.ClearCanvasLog();
    s_.Advance(Form1->Timer1->Interval() - 1);
    if (!s_.CanvasLog().empty()) Fail(ticks_, "a tick came before a full interval");
    OneTick(1);
  }

  void ChangeSpeed() {
    const std::int32_t position = 1 + static_cast<std::int32_t>(Below(90));
    s_.Drag("TrackBar1", {position});
    if (Form1->TrackBar1->Position() != position ||
        Form1->Label2->Caption() != "Speed:=" + std::to_string(position) ||
        Form1->Timer1->Interval() != static_cast<std::uint32_t>(1000 / position))
      Fail(ticks_, "the slider did not set the speed " + std::to_string(position));
  }

  void ChangeRadius() {
    static const char* const kTexts[] = {"0",  "1",   "007", "243", "244",        "99999", "-5",
                                         "-1", "$10", "x7F", "abc", "2147483648", "",      "  12"};
    std::string text;
    if (Below(3) == 0) {
      text = kTexts[Below(std::size(kTexts))];
    } else {
      text = std::to_string(static_cast<std::int64_t>(Below(600)) - 300);
    }
    const std::int32_t oldRadius = Form1->Orbit.Radius;
    s_.Click("Edit1");
    s_.SelectAll();
    s_.Paste(text);
    const orbit::OrbitState& o = Form1->Orbit;
    if (o.Radius > o.MaxRadius) Fail(ticks_, "Radius above MaxRadius after '" + text + "'");
    if (o.HalfSide != orbit::HalfSideFor(o.Radius))
      Fail(ticks_, "HalfSide does not follow Radius after '" + text + "'");
    if (text.empty() && o.Radius != oldRadius) Fail(ticks_, "an empty field changed the radius");
  }

  sim::SimBackend& s_;
  const Options& options_;
  std::mt19937_64 random_;
  std::uint64_t ticks_ = 0;
  std::uint64_t interruptions_ = 0;
  std::int64_t rssStartKb_ = -1, rssMiddleKb_ = -1, rssEndKb_ = -1;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  if (const char* env = std::getenv("ORBIT_SOAK_TICKS")) o.ticks = std::strtoull(env, nullptr, 10);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (arg == "--ticks") {
      o.ticks = std::strtoull(value, nullptr, 10);
    } else if (arg == "--seed") {
      o.seed = std::strtoull(value, nullptr, 10);
    } else if (arg == "--max-growth-kb") {
      o.maxGrowthKb = std::strtoll(value, nullptr, 10);
    } else {
      return false;
    }
  }
  return o.ticks > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s [--ticks N] [--seed S] [--max-growth-kb K]\n", argv[0]);
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  sim::SimBackend s;
  std::uint64_t ticks = 0, interruptions = 0, boxes = 0;
  std::int64_t rssStart = -1, rssMiddle = -1, rssEnd = -1;
  s.SetScript([&](sim::SimBackend& backend) {
    Soak soak(backend, options);
    soak.Run();
    ticks = soak.Ticks();
    interruptions = soak.Interruptions();
    boxes = soak.Boxes();
    rssStart = soak.RssStartKb();
    rssMiddle = soak.RssMiddleKb();
    rssEnd = soak.RssEndKb();
    backend.CloseWindow();
  });
  const int exitCode = app::RunProgram(s);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::printf(
      "soak: %llu ticks, %llu stops and starts, %llu error boxes, %.1f s (%.2f us a tick)\n",
      static_cast<unsigned long long>(ticks), static_cast<unsigned long long>(interruptions),
      static_cast<unsigned long long>(boxes), seconds, 1e6 * seconds / double(ticks));
  std::printf(
      "soak: resident memory %lld kB after the first phase, %lld kB half way, %lld kB at "
      "the end (%+lld kB), peak %lld kB\n",
      static_cast<long long>(rssStart), static_cast<long long>(rssMiddle),
      static_cast<long long>(rssEnd), static_cast<long long>(rssEnd - rssStart),
      static_cast<long long>(StatusKb("VmHWM")));
  if (exitCode != 0) Fail(ticks, "the program ended with exit code " + std::to_string(exitCode));
  if (ticks != options.ticks) Fail(ticks, "the run ended early");
  if (rssStart < 0 || rssEnd < 0) {
    Fail(ticks, "no resident memory figure in /proc/self/status");
  } else if (rssEnd - rssStart > options.maxGrowthKb) {
    Fail(ticks, "resident memory grew by more than " + std::to_string(options.maxGrowthKb) + " kB");
  }
  std::printf("soak: %s\n", failures == 0 ? "every check held" : "FAILED");
  return failures == 0 ? 0 : 1;
}
