#include "backends/qt/surfaces/ImageSurface.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qtbackend {

void ImageSurface::Fill(QRgb colour, const std::vector<QRect>& rects) {
  const QRect bounds = image_.rect();
  for (const QRect& given : rects) {
    const QRect rect = given & bounds;
    if (rect.isEmpty()) continue;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y)) + rect.left();
      std::fill(line, line + rect.width(), colour | 0xFF000000u);
    }
    if (!painting_ && target_ != nullptr) target_->update(LogicalCover(rect, ratio_));
  }
}

QImage ImageSurface::Read(const QRect& area) const {
  QImage copy = image_.copy(area);
  copy.setDevicePixelRatio(ratio_);
  return copy;
}

bool ImageSurface::Follow(const QColor& colour) {
  if (target_ == nullptr) return false;
  const qreal ratio = target_->devicePixelRatioF();
  const QSize size(static_cast<int>(std::ceil(target_->width() * ratio)),
                   static_cast<int>(std::ceil(target_->height() * ratio)));
  if (ratio == ratio_ && size == image_.size()) return false;
  QImage next(size, QImage::Format_RGB32);
  next.fill(colour.rgb());
  const bool ratioChanged = ratio != ratio_;
  if (!ratioChanged && !image_.isNull()) {
    QPainter painter(&next);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image_);
  }
  image_ = std::move(next);
  image_.setDevicePixelRatio(ratio);
  ratio_ = ratio;
  return ratioChanged;
}

void ImageSurface::Paint(QPainter& painter, const QRegion& region) const {
  if (image_.isNull()) return;
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& rect : region) {
    // Whole device pixels, so that the copy is one to one at any pixel ratio.
    const QRect device = DeviceCover(rect, ratio_) & image_.rect();
    if (device.isEmpty()) continue;
    painter.drawImage(QPointF(device.topLeft()) / ratio_, image_, QRectF(device));
  }
}

}  // namespace qtbackend
