// The screen of a window's client area: a persistent image that the form's canvas draws into at
// any moment, of which only the touched rectangles are shown anew.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>

#include "vcl/Backend.h"

namespace qtbackend {

class ImageScreen final : public vcl::PaintDevice {
 public:
  // target shows the image; every drawing asks it to repaint the rectangle it touched.
  explicit ImageScreen(QWidget* target);

  void SetPenColor(vcl::TColor value, vcl::Rgb screen) override;
  void SetBrush(vcl::TColor value, vcl::Rgb screen, bool solid) override;
  void Ellipse(const vcl::TRect& box) override;
  void FillRect(const vcl::TRect& area, vcl::Rgb screen) override;
  void SetClip(const vcl::TRect* area) override;

  const QImage& Image() const { return image_; }
  // Follows the client area's new size: what lay inside both sizes stays, the rest is filled
  // with fill until the window's repaint paints it.
  void Resize(const QSize& size, const QColor& fill);

 private:
  // The part of a rectangle that lies on the image and inside the clip.
  QRect Visible(const QRect& rect) const;
  void Flush(const QRect& rect);

  QPointer<QWidget> target_;
  QImage image_;
  QColor pen_ = Qt::black;
  QColor brush_ = Qt::white;
  bool solidBrush_ = true;
  std::optional<QRect> clip_;
};

}  // namespace qtbackend
