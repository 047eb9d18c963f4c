/*
 * Collects the numbers that bear on the scale, from the environment and, where that gives no font
 * density, from the X server's resource text, and writes the finished decision back to the
 * environment. Each number passes the same filter, so a malformed, zero or negative one counts as
 * absent. ReadDesktopDensity has to run before HandScaleToQt, which overwrites the two variables
 * it reads.
 */
#include "backends/qt/startup/DesktopScale.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "backends/qt/startup/Platform.h"

namespace qtbackend {
namespace {

std::optional<double> PositiveNumber(const QByteArray& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  // Written as !(value > 0) so that NaN, which fails every comparison, is turned away too.
  if (!ok || !(value > 0) || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> EnvironmentNumber(const char* name) {
  if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
  return PositiveNumber(qgetenv(name));
}

// Xft.dpi from the X server of an open connection.
std::optional<double> XServerDpi(xcb_connection_t* connection) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  // Without a screen there is no root window to ask, and screens.data must not be read.
  if (screens.rem == 0) return std::nullopt;
  // The resources live on the first screen's root window, as Xlib reads them.
  const xcb_get_property_cookie_t cookie = xcb_get_property(
      connection, 0, screens.data->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 20);
  // xcb allocates the reply with malloc and leaves it to the caller, hence std::free as the
  // deleter.
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection, cookie, nullptr), &std::free);
  // A property that does not exist still brings a reply, with format 0; text has format 8.
  if (!reply || reply->format != 8) return std::nullopt;
  const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
  const int length = xcb_get_property_value_length(reply.get());
  // The property's bytes carry no terminating zero, so the length is passed along.
  return XftDpiFromResources(std::string(data, static_cast<std::size_t>(std::max(0, length))));
}

// Xft.dpi from the X server the program will connect to; nothing without one.
std::optional<double> XServerDpi(const std::optional<std::string>& display) {
  std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
      xcb_connect(display ? display->c_str() : nullptr, nullptr), &xcb_disconnect);
  // xcb_connect reports failure through the connection's error state, not through a null pointer;
  // even a failed connection has to be disconnected, which the deleter does.
  if (!connection || xcb_connection_has_error(connection.get()) != 0) return std::nullopt;
  return XServerDpi(connection.get());
}

}  // namespace

// "Xft.dpi:\t120" gives 120. A later entry whose value is unusable clears an earlier good one.
std::optional<double> XftDpiFromResources(const std::string& resources) {
  std::istringstream lines(resources);
  std::string line;
  std::optional<double> dpi;
  while (std::getline(lines, line)) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (QByteArray::fromStdString(line.substr(0, colon)).trimmed() != "Xft.dpi") continue;
    // The last entry counts, as in the resource database.
    dpi = PositiveNumber(QByteArray::fromStdString(line.substr(colon + 1)));
  }
  return dpi;
}

components::DesktopDensity ReadDesktopDensity(const QtPlatforms& platforms,
                                              const std::optional<std::string>& display,
                                              xcb_connection_t* x) {
  components::DesktopDensity desktop;
  desktop.scaleFactor = EnvironmentNumber("QT_SCALE_FACTOR");
  desktop.fontDpi = EnvironmentNumber("QT_FONT_DPI");
  // The server is asked only when the environment gave no usable font density and X comes first:
  // "wayland;xcb" leaves screenDpi unset.
  if (!desktop.fontDpi && platforms.First() == "xcb")
    desktop.screenDpi = x != nullptr ? XServerDpi(x) : XServerDpi(display);
  return desktop;
}

void HandScaleToQt(const components::ScaleDecision& decision) {
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  qputenv("QT_FONT_DPI", QByteArray::number(decision.programDpi));
  // A factor of 1 removes the variable, so that one inherited from the desktop does not scale the
  // window after all; 1.25 is written as "1.25".
  if (decision.windowFactor == 1)
    qunsetenv("QT_SCALE_FACTOR");
  else
    qputenv("QT_SCALE_FACTOR", QByteArray::number(decision.windowFactor, 'g', 10));
}

}  // namespace qtbackend
