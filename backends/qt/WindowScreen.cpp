#include "backends/qt/WindowScreen.h"

#include <cstdint>
#include <utility>

#include "backends/qt/Conversions.h"

namespace qtbackend {
namespace {

// Coordinates beyond this are far outside any screen; the raster engine works in fixed point
// and would overflow on them.
constexpr std::int64_t kCoordinateLimit = 1 << 22;

// A window that is hidden or minimised gets no paints; past this many drawings its recorded
// ones are given up, and their area is repainted when it shows again.
constexpr std::size_t kMaxPending = 256;

bool WithinLimit(std::int64_t v) {
  return v > -kCoordinateLimit && v < kCoordinateLimit;
}

}  // namespace

WindowScreen::WindowScreen(QWidget* target) : target_(target) {}

void WindowScreen::SetPenColor(vcl::TColor, vcl::Rgb screen) {
  pen_ = ToQColor(screen);
}

void WindowScreen::SetBrush(vcl::TColor, vcl::Rgb screen, bool solid) {
  brush_ = ToQColor(screen);
  solidBrush_ = solid;
}

QRect WindowScreen::Visible(const QRect& rect) const {
  QRect visible = target_ != nullptr ? rect & target_->rect() : QRect();
  if (clip_) visible &= *clip_;
  return visible;
}

void WindowScreen::Ellipse(const vcl::TRect& box) {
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
  Record(Drawing{visible, QColor(), std::move(figure)});
}

void WindowScreen::FillRect(const vcl::TRect& area, vcl::Rgb screen) {
  const QRect visible = Visible(ToQRect(area));
  if (visible.isEmpty()) return;
  Record(Drawing{visible, ToQColor(screen), QImage()});
}

void WindowScreen::SetClip(const vcl::TRect* area) {
  if (area == nullptr)
    clip_.reset();
  else
    clip_ = ToQRect(*area);
}

void WindowScreen::Record(Drawing drawing) {
  if (pending_.size() >= kMaxPending) Discard();
  const QRect area = drawing.area;
  pending_.push_back(std::move(drawing));
  pendingArea_ += area;
  if (!painting_ && target_ != nullptr) target_->update(area);
}

void WindowScreen::Discard() {
  lost_ |= pendingArea_.boundingRect();
  pending_.clear();
  pendingArea_ = QRegion();
}

QRegion WindowScreen::Uncovered(const QRegion& region) const {
  return region.subtracted(pendingArea_).united(region.intersected(lost_));
}

void WindowScreen::Replay(QPainter& painter, bool forget) {
  for (const Drawing& drawing : pending_) {
    if (drawing.figure.isNull())
      painter.fillRect(drawing.area, drawing.fill);
    else
      painter.drawImage(drawing.area.topLeft(), drawing.figure);
  }
  if (!forget) return;
  pending_.clear();
  pendingArea_ = QRegion();
  lost_ = QRect();
}

}  // namespace qtbackend
