// The client area of a form's window: the drawing area, holding the form's controls. Its screen
// draws at once onto its surface: on X11 an X window of its own, which the X server exposes; on
// Wayland a surface of its own over the window's; on other platforms an image that its paints
// show.
#pragma once

#include <QWidget>
#include <memory>

#include "backends/qt/surfaces/ImageSurface.h"
#include "backends/qt/surfaces/WaylandSubsurface.h"
#include "backends/qt/surfaces/XcbSurface.h"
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
  // bound to it.
  void Exposed(const QRect& device);
  QSize DeviceSize() const;
  // On Wayland, the drawing sub-surface once the window is on screen; the image stays the surface
  // when it cannot be had.
  void StartWaylandSubsurface();
  // The sub-surface follows the client area's place, size and controls; the image takes over when
  // it no longer can.
  void PlaceWaylandSubsurface();

  FormWindow& window_;
  WindowScreen screen_;
  // On X11, the drawing window once the client area is on screen; elsewhere the image.
  const bool onX11_;
  std::unique_ptr<XcbSurface> x11_;
  bool x11Exposed_ = false;
  std::unique_ptr<WaylandSubsurface> wayland_;
  bool waylandTried_ = false;
  ImageSurface image_;
  bool exposedOnce_ = false;
};

}  // namespace qtbackend
