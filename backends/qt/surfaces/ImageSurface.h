// The client area's surface as an image of the program's own, for platforms whose windows are
// drawn only through Qt's paints (offscreen, and wherever a native surface cannot be had): a
// drawing goes into the image and asks for a paint of its rectangle, and each paint of the client
// area copies the image, opaque, pixel for pixel. The first show, restoring and the strips that a
// larger size uncovers are the window system's repaints; the image keeps the rest.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <vector>

#include "backends/qt/surfaces/ClientSurface.h"

namespace qtbackend {

class ImageSurface final : public ClientSurface {
 public:
  ImageSurface(QWidget* target, QRgb background, ExposeHandler exposed);

  QSize Size() const override { return image_.size(); }
  void Fill(QRgb colour, const std::vector<QRect>& rects) override;
  QImage Read(const QRect& area) const override;
  bool Follow() override;
  void SetBackground(QRgb colour) override { background_ = colour; }
  void Restored() override;
  // The first paint is the window system's repaint of the whole client area.
  void Paint(QPainter& painter, const QRegion& region) override;

 private:
  // Follows the target's size and pixel ratio; what both sizes share is kept, the rest is filled
  // with the background. True when the pixel ratio changed, so that nothing was kept.
  bool Resize();
  void ExposeWhole();

  QPointer<QWidget> target_;
  QRgb background_;
  ExposeHandler exposed_;
  QImage image_;
  qreal ratio_ = 0;
  // The target's size in its own pixels when the image last followed it.
  QSize followed_;
  // Whether the whole image has been repainted once: until then no strip is.
  bool exposedOnce_ = false;
  // While a paint runs, drawings ask for no further one.
  bool painting_ = false;
};

}  // namespace qtbackend
