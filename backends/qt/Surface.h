// Where the client area's drawings land, in device pixels: an X window drawn on directly, or an
// image that the client area's paints show.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <vector>

class QPainter;

namespace qtbackend {

class Surface {
 public:
  virtual ~Surface() = default;
  // The surface's size in device pixels: drawings outside it are lost.
  virtual QSize Size() const = 0;
  // Fills rectangles that lie inside the surface with one colour.
  virtual void Fill(QRgb colour, const std::vector<QRect>& rects) = 0;
  // What the surface shows of an area, for a picture taken of the window.
  virtual QImage Read(const QRect& area) const = 0;
};

// The logical rectangle that covers a rectangle of device pixels at a pixel ratio, and the device
// pixels that a logical rectangle covers.
QRect LogicalCover(const QRect& device, qreal ratio);
QRect DeviceCover(const QRect& logical, qreal ratio);

// The screen as an image of its own, for platforms whose windows are drawn only through Qt's
// paints (Wayland, offscreen): a drawing goes into the image and asks for a paint of its
// rectangle, and each paint of the client area copies the image, opaque, pixel for pixel.
class ImageSurface final : public Surface {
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
