// The client area's surface as an image of the program's own.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <vector>

#include "backends/qt/surfaces/ClientSurface.h"

class QPainter;

namespace qtbackend {

// The screen as an image of its own, for platforms whose windows are drawn only through Qt's
// paints (Wayland, offscreen): a drawing goes into the image and asks for a paint of its
// rectangle, and each paint of the client area copies the image, opaque, pixel for pixel.
class ImageSurface final : public ClientSurface {
 public:
  explicit ImageSurface(QWidget* target) : target_(target) {}

  QSize Size() const override { return image_.size(); }
  void Fill(QRgb colour, const std::vector<QRect>& rects) override;
  QImage Read(const QRect& area) const override;

  // Follows the target's size and pixel ratio; what both sizes share is kept, the rest is
  // filled with colour. True when the pixel ratio changed, so that nothing was kept.
  bool Follow(const QColor& colour);
  // Copies the image onto the target's paint, for each rectangle of region.
  void Paint(QPainter& painter, const QRegion& region) const;
  // While a paint runs, drawings ask for no further one.
  void SetPainting(bool painting) { painting_ = painting; }

 private:
  QPointer<QWidget> target_;
  QImage image_;
  qreal ratio_ = 0;
  bool painting_ = false;
};

}  // namespace qtbackend
