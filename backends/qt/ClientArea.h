// The client area of a form's window: the drawing area, holding the form's controls. Its screen
// draws at once onto its surface: on X11 an X window of its own, which the X server exposes; on
// other platforms an image that its paints show.
#pragma once

#include <QWidget>
#include <memory>

#include "backends/qt/Surface.h"
#include "backends/qt/WindowScreen.h"
#include "backends/qt/XcbSurface.h"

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

 private:
  // The window system's repaint of an area of device pixels: erased, then the form's paint
  // bound to it.
  void Exposed(const QRect& device);
  QSize DeviceSize() const;

  FormWindow& window_;
  WindowScreen screen_;
  // On X11, the drawing window once the client area is on screen; elsewhere the image.
  const bool onX11_;
  std::unique_ptr<XcbSurface> x11_;
  bool x11Exposed_ = false;
  ImageSurface image_;
  bool exposedOnce_ = false;
};

}  // namespace qtbackend
