// What the desktop asks of the window's scale, read for Qt before it starts, and the decision
// (components/DesktopScale.h) handed to Qt through its environment. Qt fixes its scale factor when
// the QApplication is made: StartupSettings (Startup.h) runs this before, and only then.
#pragma once

#include <optional>
#include <string>

#include "components/DesktopScale.h"

struct xcb_connection_t;

namespace qtbackend {

struct QtPlatforms;

// Xft.dpi in the text of the X resources (the root window's RESOURCE_MANAGER property).
std::optional<double> XftDpiFromResources(const std::string& resources);

// What the desktop and the user ask for: QT_SCALE_FACTOR, QT_FONT_DPI, and on X11 (the platform
// Qt tries first) Xft.dpi, read through x, a connection to the display Qt will open, when one is
// open already, otherwise through a connection to display made for the reading. On Wayland the
// compositor's output scale is whole and Qt applies it itself: 1 scales nothing, 2 and more scale
// the window, as the rule asks.
components::DesktopDensity ReadDesktopDensity(const QtPlatforms& platforms,
                                              const std::optional<std::string>& display,
                                              xcb_connection_t* x);

// Sets Qt's environment for the decision: Qt's own factor from the screen's density off
// (QT_ENABLE_HIGHDPI_SCALING=0), no factor per screen (QT_SCREEN_SCALE_FACTORS unset), the
// density the program sees given outright (QT_FONT_DPI), and the window's factor, if any, as Qt's
// global one (QT_SCALE_FACTOR).
void HandScaleToQt(const components::ScaleDecision& decision);

}  // namespace qtbackend
