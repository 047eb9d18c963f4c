// Qt 6.4 gives a window's Wayland surface and the Wayland connection only through its platform
// plugin's native interface, which is declared in Qt's platform headers (the public native
// interfaces for Wayland came with later Qt versions). The platform window's pixel ratio (the
// scale of the window's own buffers) and its frame margins in the surface's own units (a scale
// factor of Qt's own rounds them in the window's) are there too. Nothing else of the program
// includes them.
#include "backends/qt/surfaces/WaylandNative.h"

#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>

#include <QGuiApplication>
#include <QWindow>
#include <cmath>

namespace qtbackend {

WaylandWindow NativeWaylandWindow(QWindow* window) {
  WaylandWindow found;
  if (window == nullptr || window->handle() == nullptr ||
      QGuiApplication::platformName() != QLatin1String("wayland"))
    return found;
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  if (native == nullptr) return found;
  auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
  auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
  const qreal scale = window->handle()->devicePixelRatio();
  if (display == nullptr || surface == nullptr || scale < 1 || std::round(scale) != scale)
    return found;
  found.display = display;
  found.surface = surface;
  found.bufferScale = static_cast<int>(scale);
  found.frame = window->handle()->frameMargins();
  return found;
}

}  // namespace qtbackend
