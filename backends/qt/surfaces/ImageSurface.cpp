/*
 * Holds the client area's pixels in a QImage and copies them to the widget when it paints. Fill
 * writes into the image and schedules an update of the widget. Follow, Restored and Paint first
 * call Resize to match the image to the widget, then ask the expose handler to draw what is new.
 * While Paint runs, painting_ stops a Fill from asking for another paint.
 */
#include "backends/qt/surfaces/ImageSurface.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace qtbackend {

ImageSurface::ImageSurface(QWidget* target, QRgb background, ExposeHandler exposed)
    : target_(target), background_(background), exposed_(std::move(exposed)) {}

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

bool ImageSurface::Resize() {
  if (target_ == nullptr) return false;
  const qreal ratio = target_->devicePixelRatioF();
  const QSize size = DeviceSize(*target_);
  followed_ = target_->size();
  // ratio_ starts at 0, so the first call with a live target gets past this test and reports a
  // changed ratio.
  if (ratio == ratio_ && size == image_.size()) return false;
  QImage next(size, QImage::Format_RGB32);
  next.fill(background_);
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

void ImageSurface::ExposeWhole() {
  if (target_ == nullptr) return;
  // The flag is set only when the handler returns true; otherwise the next Paint exposes the whole
  // area again.
  if (exposed_(DeviceCover(target_->rect(), ratio_))) exposedOnce_ = true;
}

bool ImageSurface::Follow() {
  // Read before Resize overwrites followed_; an invalid size of -1 by -1 counts as 0 by 0.
  const QSize before = followed_.expandedTo(QSize(0, 0));
  const bool allNew = Resize();
  if (target_ == nullptr || !exposedOnce_) return true;
  if (allNew) {
    ExposeWhole();
    return true;
  }
  // Only the strips that the new size uncovers are repainted.
  const QSize after = followed_;
  // Growing from 100x80 to 120x90 exposes 20x90 at (100, 0) here and 100x10 at (0, 80) below, so
  // the corner is exposed once.
  if (after.width() > before.width())
    exposed_(DeviceCover(QRect(before.width(), 0, after.width() - before.width(), after.height()),
                         ratio_));
  if (after.height() > before.height()) {
    const int width = std::min(before.width(), after.width());
    if (width > 0)
      exposed_(
          DeviceCover(QRect(0, before.height(), width, after.height() - before.height()), ratio_));
  }
  return true;
}

void ImageSurface::Restored() {
  Resize();
  ExposeWhole();
}

void ImageSurface::Paint(QPainter& painter, const QRegion& region) {
  painting_ = true;
  const bool allNew = Resize();
  if (!exposedOnce_ || allNew) ExposeWhole();
  painting_ = false;
  if (image_.isNull()) return;
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& rect : region) {
    // Whole device pixels, so that the copy is one to one at any pixel ratio.
    const QRect device = DeviceCover(rect, ratio_) & image_.rect();
    if (device.isEmpty()) continue;
    // The source is in image pixels, the position in logical ones: at ratio 2, device (20, 10)
    // lands at (10, 5).
    painter.drawImage(QPointF(device.topLeft()) / ratio_, image_, QRectF(device));
  }
}

}  // namespace qtbackend
