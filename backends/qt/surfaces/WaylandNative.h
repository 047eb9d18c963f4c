// The Wayland objects of a Qt window: the connection and the window's own surface.
#pragma once

#include <QMargins>

struct wl_display;
struct wl_surface;
class QWindow;

namespace qtbackend {

struct WaylandWindow {
  wl_display* display = nullptr;
  wl_surface* surface = nullptr;
  // The buffer scale of the window's surface: device pixels per surface unit.
  int bufferScale = 0;
  // The frame Qt draws on the window's surface around its contents, in the surface's units.
  QMargins frame;
};

// The window's Wayland objects and the platform's view of its surface; all null when the window
// does not run on Wayland or has no surface yet.
WaylandWindow NativeWaylandWindow(QWindow* window);

}  // namespace qtbackend
