// The screen of a window's client area: the canvas's pen, brush and clip, and its figures turned
// into rectangles of device pixels that go at once onto the client area's surface. An ellipse is
// rasterised once per shape and kept, so that a tick sends a few filled rectangles per dot.
#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "backends/qt/surfaces/ClientSurface.h"
#include "components/Backend.h"

namespace qtbackend {

class WindowScreen final : public components::PaintDevice {
 public:
  // target is the widget whose client coordinates the canvas uses; its pixel ratio maps them to
  // the surface's device pixels.
  explicit WindowScreen(QWidget* target);

  // Where the drawings go; none while the window is not on screen (they are lost, as on a window
  // that is not mapped).
  void SetSurface(ClientSurface* surface) { surface_ = surface; }
  // Limits drawing to an area of device pixels, for the repaint of an exposed area.
  void SetExposure(const QRect* device);

  void SetPenColor(components::TColor value, components::Rgb screen) override;
  void SetBrush(components::TColor value, components::Rgb screen, bool solid) override;
  void Ellipse(const components::TRect& box) override;
  void FillRect(const components::TRect& area, components::Rgb screen) override;
  void SetClip(const components::TRect* area) override;

 private:
  // An ellipse's pixels as rectangles, relative to its box: the outline's and the interior's,
  // or all of them as outline when both have one colour.
  struct Shape {
    int width = 0, height = 0;
    bool solid = true, oneColour = true;
    std::vector<QRect> outline, interior;
  };
  // The shape of an ellipse whose box is width x height raster pixels, limited to window (in the
  // box's own coordinates).
  static Shape Rasterise(int width, int height, bool solid, bool oneColour, const QRect& window);
  const Shape& CachedShape(int width, int height, bool solid, bool oneColour);
  void Send(QRgb colour, const std::vector<QRect>& rects, int scale, const QPoint& origin,
            const QRect& visible);

  qreal Ratio() const;
  // A logical coordinate in device pixels.
  std::int64_t Device(std::int64_t v) const;
  // Where drawing may go now, in device pixels: the surface, the clip, the exposure.
  QRect Drawable() const;

  QPointer<QWidget> target_;
  ClientSurface* surface_ = nullptr;
  QColor pen_ = Qt::black;
  QColor brush_ = Qt::white;
  bool solidBrush_ = true;
  std::optional<components::TRect> clip_;
  std::optional<QRect> exposure_;
  // The shapes drawn most recently, the latest first.
  std::vector<Shape> shapes_;
  std::vector<QRect> scratch_;
};

}  // namespace qtbackend
