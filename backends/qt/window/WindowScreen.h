// The screen of a window's client area: the canvas's pen, brush and clip, and its figures turned
// into rectangles of device pixels (the kit's raster, backends/kit/EllipseRaster.h) that go at once
// onto the client area's surface: a tick sends a few filled rectangles per dot.
#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>
#include <vector>

#include "backends/kit/DeviceScale.h"
#include "backends/kit/EllipseRaster.h"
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
  void Send(QRgb colour, const std::vector<components::TRect>& rects);

  // The widget's pixel ratio as the factor between the layer's pixels and the surface's.
  kit::DeviceScale Scale() const;
  // Where drawing may go now, in device pixels: the surface, the clip, the exposure.
  components::TRect Drawable() const;

  QPointer<QWidget> target_;
  ClientSurface* surface_ = nullptr;
  QColor pen_ = Qt::black;
  QColor brush_ = Qt::white;
  bool solidBrush_ = true;
  std::optional<components::TRect> clip_;
  std::optional<QRect> exposure_;
  kit::EllipseRaster raster_;
  kit::EllipseRects rects_;
  std::vector<QRect> scratch_;
};

}  // namespace qtbackend
