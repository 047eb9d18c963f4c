// Where the client area's drawings land, in device pixels: an X window drawn on directly, a
// Wayland sub-surface, or an image that the client area's paints show.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <vector>

namespace qtbackend {

class ClientSurface {
 public:
  virtual ~ClientSurface() = default;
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

}  // namespace qtbackend
