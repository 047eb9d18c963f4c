// Where the client area's drawings land, in device pixels: an X window drawn on directly, a
// Wayland sub-surface, or an image that the client area's paints show. The client area picks one
// (SurfaceChoice.h) and from then on only calls what is declared here.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <functional>
#include <vector>

class QPainter;
class QWidget;

namespace qtbackend {

class ClientSurface {
 public:
  // The window system's repaint of an area, in device pixels of the client area: the surface has
  // filled it with the window's colour, and the program repaints it. Answers false when the
  // program does not repaint now (the window not yet shown, or minimised).
  using ExposeHandler = std::function<bool(const QRect& device)>;

  virtual ~ClientSurface() = default;
  // The surface's size in device pixels: drawings outside it are lost.
  virtual QSize Size() const = 0;
  // Fills rectangles that lie inside the surface with one colour.
  virtual void Fill(QRgb colour, const std::vector<QRect>& rects) = 0;
  // What the surface shows of an area, opaque, for a picture taken of the window.
  virtual QImage Read(const QRect& area) const = 0;

  // Follows the client area: its size and pixel ratio, its place in the window, the controls on
  // it; exposes what that uncovers. False when the surface can no longer show the client area (the
  // client area then falls back to the image).
  virtual bool Follow() = 0;
  // The colour that exposed areas are filled with.
  virtual void SetBackground(QRgb colour) = 0;
  // The window was restored after being minimised: exposes what the window system does not
  // expose by itself.
  virtual void Restored() = 0;
  // Qt's paint of a region of the client area (logical pixels): the image shows itself there; a
  // native surface gives what it shows, for a picture taken of the window.
  virtual void Paint(QPainter& painter, const QRegion& region) = 0;
};

// The logical rectangle that covers a rectangle of device pixels at a pixel ratio (the layer's
// pixels a repaint touches, kit::DeviceScale::Covering), and the device pixels that a logical
// rectangle covers as Qt paints it.
QRect LogicalCover(const QRect& device, qreal ratio);
QRect DeviceCover(const QRect& logical, qreal ratio);
// A widget's size in device pixels, rounded up.
QSize DeviceSize(const QWidget& widget);

}  // namespace qtbackend
