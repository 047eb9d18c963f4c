// The steps of a large paste into the stopped radius field, the same on every platform and in
// this order: the paste and its error box; closing the box; a digit typed at the end of the text
// (the box again) and closing that box; Start and Stop; the whole text replaced by one typed
// digit. The X and Wayland probes print them (--steps) for the scripts that take them
// (scripts/bench/paste_steps.sh) and refuse a step out of this order; the Windows probe takes
// them itself, by these names; the X and Wayland probes keep their figures of each step in a
// Script.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pastesteps {

inline constexpr std::string_view kPaste = "paste";
inline constexpr std::string_view kClose = "close";
inline constexpr std::string_view kType = "type";
inline constexpr std::string_view kClose2 = "close2";
inline constexpr std::string_view kStart = "start";
inline constexpr std::string_view kStop = "stop";
inline constexpr std::string_view kShort = "short";
inline constexpr std::array<std::string_view, 7> kSteps = {kPaste, kClose, kType, kClose2,
                                                           kStart, kStop,  kShort};

// One name a line, for a script.
inline void Print() {
  for (const std::string_view step : kSteps) {
    std::printf("%.*s\n", static_cast<int>(step.size()), step.data());
  }
}

// Follows the steps as they begin: whether each is the next of the list.
class Order {
 public:
  bool Next(std::string_view name) {
    if (next_ >= kSteps.size() || kSteps[next_] != name) return false;
    ++next_;
    return true;
  }

 private:
  std::size_t next_ = 0;
};

// Milliseconds on a clock that only goes forward.
inline double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// What the X and the Wayland probe note of every step: when it began, the longest wait in it (by
// each probe's own measure), how long the clipboard's transfer begun in it took, when that
// transfer ended and the longest wait from then on; -1 for what did not occur.
struct StepFigures {
  std::string name;
  double start = 0;
  double longest = -1;
  double clipboard = -1;
  double clipboardEndAt = -1;
  double afterClipboard = -1;

  // The clipboard's transfer, begun at started, has ended now.
  void ClipboardDone(double started) {
    if (clipboard < 0) clipboard = NowMs() - started;
    clipboardEndAt = NowMs();
  }
};

// The script on a probe's standard input: the steps begun ("step NAME"), in the list's order, each
// with the probe's figures of it (Step derives from StepFigures; the first, "begin", comes before
// any step), and whether it has quit ("quit", or the end of the input).
template <typename Step>
class Script {
 public:
  explicit Script(const char* probe) : probe_(probe) { steps_.push_back(Step{{"begin", NowMs()}}); }

  // Takes what a read of the input returned (size bytes of data; none or less at its end) and
  // hands every whole line to also (a step's once the step has begun). False, with the reason on
  // standard error, when a step came out of order.
  template <typename Also>
  bool Take(const char* data, long size, Also&& also) {
    if (size <= 0) {
      Quit();
    } else {
      pending_.append(data, static_cast<std::size_t>(size));
    }
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
      const std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      if (line.rfind("step ", 0) == 0) {
        if (!order_.Next(line.substr(5))) {
          std::fprintf(stderr, "%s: a step out of order: %s\n", probe_, line.c_str());
          return false;
        }
        steps_.push_back(Step{{line.substr(5), NowMs()}});
      } else if (line == "quit") {
        Quit();
      }
      std::forward<Also>(also)(line);
    }
    return true;
  }

  std::vector<Step>& Steps() { return steps_; }
  [[nodiscard]] bool Quitting() const { return quitting_; }
  [[nodiscard]] double QuitAt() const { return quitAt_; }

 private:
  void Quit() {
    quitting_ = true;
    quitAt_ = NowMs();
  }

  const char* probe_;
  std::vector<Step> steps_;
  Order order_;
  std::string pending_;
  bool quitting_ = false;
  double quitAt_ = 0;
};

}  // namespace pastesteps
