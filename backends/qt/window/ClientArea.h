// The client area of a form's window: the drawing area, holding the form's controls. Its screen
// draws at once onto its surface (surfaces/): on X11 an X window of its own, which the X server
// exposes; on Wayland a sub-surface of its own over the window's; elsewhere, and whenever a
// native one cannot be had, an image that its paints show.
#pragma once

#include <QWidget>
#include <memory>

#include "backends/qt/surfaces/ClientSurface.h"
#include "backends/qt/surfaces/SurfaceChoice.h"
#include "backends/qt/window/WindowScreen.h"

namespace qtbackend {

class FormWindow;

class ClientArea final : public QWidget {
 public:
  explicit ClientArea(FormWindow& window);
  ~ClientArea() override;
  WindowScreen& Screen() { return screen_; }

  // The window's colour changed: exposed areas are filled with the new one.
  void BackgroundChanged();
  // Restored after being minimised. Where the window system does not expose the client area
  // itself, the whole of it is repainted.
  void Restored();

 protected:
  QPaintEngine* paintEngine() const override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void childEvent(QChildEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The window system's repaint of an area of device pixels: erased, then the form's paint
  // bound to it. False when the window does not repaint now.
  bool Exposed(const QRect& device);
  ClientSurface::ExposeHandler ExposeHandler();
  // The native surface, when this is the moment it is made at; the image when it cannot be had.
  void TakeNativeSurface(SurfaceChoice::Moment moment);
  // Draws on surface from now on.
  void Use(std::unique_ptr<ClientSurface> surface);
  // The image shows the client area from now on, repainted whole at its first paint.
  void FallBackToImage();
  // The surface follows the client area's size, place and controls; the image takes over when it
  // no longer can.
  void Follow();

  FormWindow& window_;
  WindowScreen screen_;
  std::unique_ptr<ClientSurface> surface_;
  // Whether surface_ is a native one, which the image can take over from.
  bool native_ = false;
  SurfaceChoice choice_;
};

}  // namespace qtbackend
