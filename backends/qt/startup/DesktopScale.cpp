#include "backends/qt/startup/DesktopScale.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

namespace qtbackend {
namespace {

constexpr double kBaseDpi = 96;
// From this factor on, the whole window is scaled.
constexpr double kScaledFrom = 1.5;

std::optional<double> PositiveNumber(const QByteArray& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !(value > 0) || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> EnvironmentNumber(const char* name) {
  if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
  return PositiveNumber(qgetenv(name));
}

// The platform plugin that the QApplication will load: -platform on the command line, then
// QT_QPA_PLATFORM (the first of a list), then what Qt picks itself on a Wayland session.
QByteArray PlatformName(int argc, const char* const* argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (argv[i] != nullptr && std::strcmp(argv[i], "-platform") == 0 && argv[i + 1] != nullptr)
      return QByteArray(argv[i + 1]).split(';').front().split(':').front();
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    return qgetenv("QT_QPA_PLATFORM").split(';').front().split(':').front();
  if (qgetenv("XDG_SESSION_TYPE") == "wayland" && qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
    return "wayland";
  return "xcb";
}

// Xft.dpi from the X server of an open connection.
std::optional<double> XServerDpi(xcb_connection_t* connection) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  if (screens.rem == 0) return std::nullopt;
  // The resources live on the first screen's root window, as Xlib reads them.
  const xcb_get_property_cookie_t cookie = xcb_get_property(
      connection, 0, screens.data->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 20);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection, cookie, nullptr), &std::free);
  if (!reply || reply->format != 8) return std::nullopt;
  const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
  const int length = xcb_get_property_value_length(reply.get());
  return XftDpiFromResources(std::string(data, static_cast<std::size_t>(std::max(0, length))));
}

// Xft.dpi from the X server the program will connect to; nothing without one.
std::optional<double> XServerDpi(int argc, const char* const* argv) {
  const char* display = nullptr;
  for (int i = 1; i + 1 < argc; ++i)
    if (argv[i] != nullptr && std::strcmp(argv[i], "-display") == 0) display = argv[i + 1];
  std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
      xcb_connect(display, nullptr), &xcb_disconnect);
  if (!connection || xcb_connection_has_error(connection.get()) != 0) return std::nullopt;
  return XServerDpi(connection.get());
}

}  // namespace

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

ScaleDecision DecideScale(const DesktopDensity& desktop) {
  // Qt's own reading: the density (QT_FONT_DPI before the window system's) against 96 dpi,
  // times QT_SCALE_FACTOR.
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

ScaleDecision SettleDesktopScale(int argc, const char* const* argv, xcb_connection_t* x) {
  DesktopDensity desktop;
  desktop.scaleFactor = EnvironmentNumber("QT_SCALE_FACTOR");
  desktop.fontDpi = EnvironmentNumber("QT_FONT_DPI");
  // On Wayland the compositor's output scale is whole and Qt applies it itself: 1 scales nothing,
  // 2 and more scale the window, as the rule asks. On X11 Qt derives its factor from Xft.dpi.
  if (!desktop.fontDpi && PlatformName(argc, argv) == "xcb")
    desktop.screenDpi = x != nullptr ? XServerDpi(x) : XServerDpi(argc, argv);
  const ScaleDecision decision = DecideScale(desktop);

  // Qt's factor from the screen's density is off; the window's factor, if any, is Qt's global
  // one, and the density the program sees is given outright.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  qputenv("QT_FONT_DPI", QByteArray::number(decision.programDpi));
  if (decision.windowFactor == 1)
    qunsetenv("QT_SCALE_FACTOR");
  else
    qputenv("QT_SCALE_FACTOR", QByteArray::number(decision.windowFactor, 'g', 10));
  return decision;
}

}  // namespace qtbackend
