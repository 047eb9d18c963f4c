// The steps of a large paste into the stopped radius field, the same on every platform and in
// this order: the paste and its error box; closing the box; a digit typed at the end of the text
// (the box again) and closing that box; Start and Stop; the whole text replaced by one typed
// digit. The X and Wayland probes print them (--steps) for the scripts that take them
// (scripts/bench/paste_steps.sh) and refuse a step out of this order; the Windows probe takes
// them itself, by these names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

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

}  // namespace pastesteps
