/*
 * Picks the platform's kind of surface once, in the constructor, and lets Native try to create it
 * at a single moment. X11 is tested before Wayland; with neither, the choice counts as made from
 * the start and Native gives nullptr.
 */
#include "backends/qt/surfaces/SurfaceChoice.h"

#include <QGuiApplication>
#include <QWidget>

#include "backends/qt/surfaces/XcbSurface.h"
#if defined(ORBIT_WAYLAND_SUBSURFACE)
#include "backends/qt/surfaces/WaylandSubsurface.h"
#endif

namespace qtbackend {
namespace {

bool OnWayland() {
#if defined(ORBIT_WAYLAND_SUBSURFACE)
  return QGuiApplication::platformName() == QLatin1String("wayland");
#else
  return false;
#endif
}

}  // namespace

SurfaceChoice::SurfaceChoice(QWidget& client)
    : client_(client),
      kind_(XcbSurface::Available() ? Kind::X11
            : OnWayland()           ? Kind::Wayland
                                    : Kind::None) {
  if (kind_ == Kind::X11) XcbSurface::PrepareClient(client_);
  made_ = kind_ == Kind::None;
}

std::unique_ptr<ClientSurface> SurfaceChoice::Native(Moment moment, QRgb background,
                                                     ClientSurface::ExposeHandler exposed) {
  if (made_) return nullptr;
  std::unique_ptr<ClientSurface> surface;
  switch (kind_) {
    case Kind::X11:
      // Too early or too late a moment leaves made_ unset, so a later call can still create the
      // surface.
      if (moment != Moment::Shown) return nullptr;
      surface = XcbSurface::Create(&client_, background, std::move(exposed));
      break;
    case Kind::Wayland:
      if (moment != Moment::OnScreen) return nullptr;
#if defined(ORBIT_WAYLAND_SUBSURFACE)
      surface = WaylandSubsurface::Create(&client_, background, std::move(exposed));
#endif
      break;
    case Kind::None:
      break;
  }
  // Set even when Create gave nullptr: a failed attempt is final and is not repeated.
  made_ = true;
  return surface;
}

}  // namespace qtbackend
