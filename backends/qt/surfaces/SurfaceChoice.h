// Which surface the client area draws on: the one place that knows the kinds. On X11 an X window
// of the program's own, made when the client area is first shown; on Wayland a sub-surface of the
// window's surface, made once the window is first on screen; on other platforms, and wherever the
// native one cannot be had, the image (ImageSurface), which the client area starts with and falls
// back to.
#pragma once

#include <QRgb>
#include <memory>

#include "backends/qt/surfaces/ClientSurface.h"

class QWidget;

namespace qtbackend {

class SurfaceChoice {
 public:
  // The moments at which a native surface can be made.
  enum class Moment { Shown, OnScreen };

  // Readies client, before it is first shown, for the native surface of the platform the program
  // runs on.
  explicit SurfaceChoice(QWidget& client);

  // Whether the choice has been made: the native surface was made, or cannot be had.
  bool Made() const { return made_; }
  // The native surface, when moment is the one it is made at and it can be had; nullptr
  // otherwise. Once Made(), nullptr always.
  std::unique_ptr<ClientSurface> Native(Moment moment, QRgb background,
                                        ClientSurface::ExposeHandler exposed);

 private:
  enum class Kind { X11, Wayland, None };

  QWidget& client_;
  Kind kind_;
  bool made_ = false;
};

}  // namespace qtbackend
