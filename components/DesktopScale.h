// How the window follows the desktop's scale factor, as the platform the program was written for
// handles a program of its kind. Below a factor of 1.5 (96 to 143 dpi) nothing is scaled: the
// program sees the screen's density and lays itself out by its density step, in device pixels.
// From 1.5 on the whole window is scaled by the factor, and the program sees 96 dpi; a factor past
// 32, larger than any window system could place the window at, is taken as 32. A backend
// reads what the desktop asks for and carries the decision out before its first window exists.
#pragma once

#include <optional>

namespace components {

// What the desktop and the user ask for.
struct DesktopDensity {
  std::optional<double> scaleFactor;  // a factor the user asks for the whole desktop
  std::optional<double> fontDpi;      // a density the user asks for outright
  std::optional<double> screenDpi;    // the density the window system's settings give
};

struct ScaleDecision {
  double desktopFactor = 1;  // what the desktop asks for, against 96 dpi
  int programDpi = 96;       // the density the program sees
  double windowFactor = 1;   // the factor for the whole window; 1 scales nothing
};

// The density asked for outright before the window system's, against 96 dpi, times the desktop's
// factor.
ScaleDecision DecideScale(const DesktopDensity& desktop);

}  // namespace components
