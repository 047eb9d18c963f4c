// How the window follows the desktop's scale factor. Up to a factor below 1.5 (96 to 143 dpi)
// nothing is scaled: the program sees the screen's density and lays itself out by its density
// step, in device pixels. From 1.5 on the whole window is scaled by the factor, and the program
// sees 96 dpi. Qt fixes its scale factor when the QApplication is made, so this is decided before.
#pragma once

#include <optional>
#include <string>

struct xcb_connection_t;

namespace qtbackend {

// What the desktop and the user ask for.
struct DesktopDensity {
  std::optional<double> scaleFactor;  // QT_SCALE_FACTOR
  std::optional<double> fontDpi;      // QT_FONT_DPI: the density Qt would report
  std::optional<double> screenDpi;    // the window system's: Xft.dpi of the X resources
};

struct ScaleDecision {
  double desktopFactor = 1;  // what the desktop asks for, against 96 dpi
  int programDpi = 96;       // the density the program sees
  double windowFactor = 1;   // Qt's factor for the whole window; 1 scales nothing
};

ScaleDecision DecideScale(const DesktopDensity& desktop);

// Xft.dpi in the text of the X resources (the root window's RESOURCE_MANAGER property).
std::optional<double> XftDpiFromResources(const std::string& resources);

// Reads what the desktop asks for (the environment, the command line's -platform, the X
// resources on X11) and sets Qt's environment for the decision. Call before the QApplication
// exists. The X resources are read through x, a connection to the display Qt will open, when
// one is open already; otherwise through a connection made for the reading.
ScaleDecision SettleDesktopScale(int argc, const char* const* argv, xcb_connection_t* x = nullptr);

}  // namespace qtbackend
