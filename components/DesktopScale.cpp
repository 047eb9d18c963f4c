#include "components/DesktopScale.h"

#include <cmath>

namespace components {
namespace {

constexpr double kBaseDpi = 96;
// From this factor on, the whole window is scaled.
constexpr double kScaledFrom = 1.5;

}  // namespace

ScaleDecision DecideScale(const DesktopDensity& desktop) {
  const double dpi = desktop.fontDpi.value_or(desktop.screenDpi.value_or(kBaseDpi));
  ScaleDecision decision;
  decision.desktopFactor = dpi / kBaseDpi * desktop.scaleFactor.value_or(1);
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
