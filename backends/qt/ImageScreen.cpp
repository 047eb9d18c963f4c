#include "backends/qt/ImageScreen.h"

#include <QPainter>
#include <cstdint>

#include "backends/qt/Conversions.h"

namespace qtbackend {
namespace {

// Coordinates beyond this are far outside any screen; the raster engine works in fixed point
// and would overflow on them.
constexpr std::int64_t kCoordinateLimit = 1 << 22;

bool WithinLimit(std::int64_t v) {
  return v > -kCoordinateLimit && v < kCoordinateLimit;
}

}  // namespace

ImageScreen::ImageScreen(QWidget* target) : target_(target) {}

void ImageScreen::SetPenColor(vcl::TColor, vcl::Rgb screen) {
  pen_ = ToQColor(screen);
}

void ImageScreen::SetBrush(vcl::TColor, vcl::Rgb screen, bool solid) {
  brush_ = ToQColor(screen);
  solidBrush_ = solid;
}

QRect ImageScreen::Visible(const QRect& rect) const {
  QRect visible = rect & image_.rect();
  if (clip_) visible &= *clip_;
  return visible;
}

void ImageScreen::Ellipse(const vcl::TRect& box) {
  std::int64_t left = box.Left, right = box.Right, top = box.Top, bottom = box.Bottom;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  // The figure covers the pixels from (left, top) to (right - 1, bottom - 1); a box narrower or
  // lower than two pixels holds none.
  if (right - left < 2 || bottom - top < 2) return;
  if (!WithinLimit(left) || !WithinLimit(right) || !WithinLimit(top) || !WithinLimit(bottom))
    return;
  const QRect covered(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                      static_cast<int>(bottom - top));
  const QRect visible = Visible(covered);
  if (visible.isEmpty()) return;

  // The figure is drawn on a scratch image of just the visible part: the raster engine's own
  // clipping to a clip rectangle lets a one-pixel outline spill a pixel past it on some boxes,
  // the bounds of an image hold exactly.
  QImage figure(visible.size(), QImage::Format_ARGB32_Premultiplied);
  figure.fill(Qt::transparent);
  QPainter painter(&figure);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.translate(-visible.topLeft());
  painter.setPen(QPen(pen_, 1));
  painter.setBrush(solidBrush_ ? QBrush(brush_) : QBrush(Qt::NoBrush));
  // Without antialiasing a one-pixel outline on this rectangle lies on the outermost pixels of
  // the box: outline and interior stay inside it.
  painter.drawEllipse(
      QRect(covered.left(), covered.top(), covered.width() - 1, covered.height() - 1));
  painter.end();

  QPainter screen(&image_);
  screen.drawImage(visible.topLeft(), figure);
  screen.end();
  Flush(visible);
}

void ImageScreen::FillRect(const vcl::TRect& area, vcl::Rgb screen) {
  const QRect visible = Visible(ToQRect(area));
  if (visible.isEmpty()) return;
  QPainter painter(&image_);
  painter.fillRect(visible, ToQColor(screen));
  painter.end();
  Flush(visible);
}

void ImageScreen::SetClip(const vcl::TRect* area) {
  if (area == nullptr)
    clip_.reset();
  else
    clip_ = ToQRect(*area);
}

void ImageScreen::Resize(const QSize& size, const QColor& fill) {
  if (size == image_.size()) return;
  QImage resized(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  resized.fill(fill);
  if (!image_.isNull()) {
    QPainter painter(&resized);
    painter.drawImage(QPoint(0, 0), image_);
  }
  image_ = std::move(resized);
}

void ImageScreen::Flush(const QRect& rect) {
  if (target_ != nullptr) target_->update(rect);
}

}  // namespace qtbackend
