#include "components/DesktopScale.h"

#include <algorithm>
#include <cmath>

namespace components {
namespace {

constexpr double kBaseDpi = 96;
// From this factor on, the whole window is scaled.
constexpr double kScaledFrom = 1.5;
// The largest factor the window follows. The window systems place windows in signed 16-bit
// coordinates (X11, and Windows' drawing): past this factor the window, 700 pixels wide by its
// description, could not be placed whole, and its drawing surface would take gigabytes.
constexpr double kLargestFactor = 32;

}  // namespace

ScaleDecision DecideScale(const DesktopDensity& desktop) {
  const double dpi = desktop.fontDpi.value_or(desktop.screenDpi.value_or(kBaseDpi));
  ScaleDecision decision;
  decision.desktopFactor =
      std::min(dpi / kBaseDpi * desktop.scaleFactor.value_or(1), kLargestFactor);
  // A factor a hair below 1.5 from a rounded density or factor still counts as 1.5.
  if (decision.desktopFactor < kScaledFrom - 1e-6) {
    decision.programDpi = static_cast<int>(std::lround(decision.desktopFactor * kBaseDpi));
    decision.windowFactor = 1;
  } else {
    decision.programDpi = static_cast<int>(kBaseDpi);
    decision.windowFactor = decision.desktopFactor;
  }
  return decision;
}

}  // namespace components
