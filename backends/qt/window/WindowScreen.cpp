#include "backends/qt/window/WindowScreen.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "backends/qt/Conversions.h"

namespace qtbackend {
namespace {

// Coordinates beyond this are far outside any screen.
constexpr std::int64_t kCoordinateLimit = 1 << 22;
// Shapes up to this size are kept whole; a larger one is rasterised for its visible part only.
constexpr int kCachedSide = 256;
constexpr std::size_t kCachedShapes = 8;

// The colours that tell outline and interior apart on the scratch image.
constexpr QRgb kOutline = 0xFFFF0000;
constexpr QRgb kInterior = 0xFF0000FF;

bool WithinLimit(std::int64_t v) {
  return v > -kCoordinateLimit && v < kCoordinateLimit;
}

// The integer pixel ratio, or 0 for a fractional one.
int WholeRatio(qreal ratio) {
  const qreal whole = std::round(ratio);
  return whole >= 1 && std::abs(ratio - whole) < 1e-9 ? static_cast<int>(whole) : 0;
}

QRect RectFromEdges(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top));
}

}  // namespace

WindowScreen::WindowScreen(QWidget* target) : target_(target) {}

qreal WindowScreen::Ratio() const {
  return target_ != nullptr ? target_->devicePixelRatioF() : 1.0;
}

std::int64_t WindowScreen::Device(std::int64_t v) const {
  const qreal ratio = Ratio();
  if (const int whole = WholeRatio(ratio)) return v * whole;
  return std::llround(static_cast<double>(v) * ratio);
}

void WindowScreen::SetExposure(const QRect* device) {
  if (device == nullptr)
    exposure_.reset();
  else
    exposure_ = *device;
}

void WindowScreen::SetPenColor(components::TColor, components::Rgb screen) {
  pen_ = ToQColor(screen);
}

void WindowScreen::SetBrush(components::TColor, components::Rgb screen, bool solid) {
  brush_ = ToQColor(screen);
  solidBrush_ = solid;
}

void WindowScreen::SetClip(const components::TRect* area) {
  if (area == nullptr)
    clip_.reset();
  else
    clip_ = *area;
}

QRect WindowScreen::Drawable() const {
  if (surface_ == nullptr) return QRect();
  QRect drawable(QPoint(0, 0), surface_->Size());
  if (clip_) {
    std::int64_t left = clip_->Left, right = clip_->Right, top = clip_->Top, bottom = clip_->Bottom;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const auto limit = [](std::int64_t v) {
      return std::clamp<std::int64_t>(v, -kCoordinateLimit, kCoordinateLimit);
    };
    drawable &= RectFromEdges(Device(limit(left)), Device(limit(top)), Device(limit(right)),
                              Device(limit(bottom)));
  }
  if (exposure_) drawable &= *exposure_;
  return drawable;
}

WindowScreen::Shape WindowScreen::Rasterise(int width, int height, bool solid, bool oneColour,
                                            const QRect& window) {
  Shape shape{width, height, solid, oneColour, {}, {}};
  // The figure is drawn on a scratch image of just the window: the bounds of an image hold
  // exactly, where the raster engine's clipping lets a one-pixel outline spill a pixel past a
  // clip rectangle on some boxes.
  QImage figure(window.size(), QImage::Format_ARGB32_Premultiplied);
  figure.fill(Qt::transparent);
  {
    QPainter painter(&figure);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(-window.topLeft());
    painter.setPen(QPen(QColor::fromRgba(kOutline), 1));
    painter.setBrush(solid ? QBrush(QColor::fromRgba(kInterior)) : QBrush(Qt::NoBrush));
    // Without antialiasing a one-pixel outline on this rectangle lies on the outermost pixels of
    // the box: outline and interior stay inside it.
    painter.drawEllipse(QRect(0, 0, width - 1, height - 1));
  }
  // Each row's runs of one kind; a row with the same runs as the one above lengthens its
  // rectangles instead of starting new ones.
  struct Run {
    int left, right;
    bool interior;
    bool operator==(const Run&) const = default;
  };
  std::vector<Run> previous, runs;
  std::vector<std::size_t> open;  // the rectangles that the previous row's runs lengthen
  for (int y = 0; y < figure.height(); ++y) {
    runs.clear();
    const auto* line = reinterpret_cast<const QRgb*>(figure.constScanLine(y));
    for (int x = 0; x < figure.width();) {
      const QRgb pixel = line[x];
      if (pixel != kOutline && pixel != kInterior) {
        ++x;
        continue;
      }
      const bool interior = pixel == kInterior && !oneColour;
      int end = x + 1;
      while (end < figure.width() && (line[end] == kOutline || line[end] == kInterior) &&
             ((line[end] == kInterior && !oneColour) == interior))
        ++end;
      runs.push_back(Run{x, end, interior});
      x = end;
    }
    if (runs == previous && !runs.empty()) {
      for (std::size_t i = 0; i < runs.size(); ++i) {
        std::vector<QRect>& rects = runs[i].interior ? shape.interior : shape.outline;
        rects[open[i]].setHeight(rects[open[i]].height() + 1);
      }
    } else {
      open.clear();
      for (const Run& run : runs) {
        std::vector<QRect>& rects = run.interior ? shape.interior : shape.outline;
        open.push_back(rects.size());
        rects.emplace_back(window.left() + run.left, window.top() + y, run.right - run.left, 1);
      }
    }
    std::swap(previous, runs);
  }
  return shape;
}

const WindowScreen::Shape& WindowScreen::CachedShape(int width, int height, bool solid,
                                                     bool oneColour) {
  const auto found = std::find_if(shapes_.begin(), shapes_.end(), [&](const Shape& s) {
    return s.width == width && s.height == height && s.solid == solid && s.oneColour == oneColour;
  });
  if (found != shapes_.end()) {
    std::rotate(shapes_.begin(), found, found + 1);
  } else {
    if (shapes_.size() >= kCachedShapes) shapes_.pop_back();
    shapes_.insert(shapes_.begin(),
                   Rasterise(width, height, solid, oneColour, QRect(0, 0, width, height)));
  }
  return shapes_.front();
}

void WindowScreen::Send(QRgb colour, const std::vector<QRect>& rects, int scale,
                        const QPoint& origin, const QRect& visible) {
  scratch_.clear();
  for (const QRect& rect : rects) {
    const QRect placed(origin.x() + rect.left() * scale, origin.y() + rect.top() * scale,
                       rect.width() * scale, rect.height() * scale);
    const QRect shown = placed & visible;
    if (!shown.isEmpty()) scratch_.push_back(shown);
  }
  if (!scratch_.empty()) surface_->Fill(colour, scratch_);
}

void WindowScreen::Ellipse(const components::TRect& box) {
  std::int64_t left = box.Left, right = box.Right, top = box.Top, bottom = box.Bottom;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  // The figure covers the pixels from (left, top) to (right - 1, bottom - 1); a box narrower or
  // lower than two pixels holds none.
  if (right - left < 2 || bottom - top < 2) return;
  if (!WithinLimit(left) || !WithinLimit(right) || !WithinLimit(top) || !WithinLimit(bottom))
    return;
  const QRect drawable = Drawable();
  if (drawable.isEmpty()) return;
  // At a whole pixel ratio the figure is the one of the logical box, each pixel a square of
  // device pixels; at a fractional one it is rasterised anew on the device pixels of the box.
  const int whole = WholeRatio(Ratio());
  const int scale = whole != 0 ? whole : 1;
  const QRect device = RectFromEdges(Device(left), Device(top), Device(right), Device(bottom));
  const QRect visible = device & drawable;
  if (visible.isEmpty()) return;
  const int width = static_cast<int>(whole != 0 ? right - left : device.width());
  const int height = static_cast<int>(whole != 0 ? bottom - top : device.height());
  if (width < 2 || height < 2) return;

  const bool oneColour = !solidBrush_ || pen_ == brush_;
  Shape partial;
  const Shape* shape = nullptr;
  if (width <= kCachedSide && height <= kCachedSide) {
    shape = &CachedShape(width, height, solidBrush_, oneColour);
  } else {
    // Only the visible part of a large figure, in raster pixels of its box.
    const QRect window =
        LogicalCover(visible.translated(-device.topLeft()), scale) & QRect(0, 0, width, height);
    partial = Rasterise(width, height, solidBrush_, oneColour, window);
    shape = &partial;
  }
  Send(pen_.rgb(), shape->outline, scale, device.topLeft(), visible);
  if (!shape->interior.empty())
    Send(brush_.rgb(), shape->interior, scale, device.topLeft(), visible);
}

void WindowScreen::FillRect(const components::TRect& area, components::Rgb screen) {
  std::int64_t left = area.Left, right = area.Right, top = area.Top, bottom = area.Bottom;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const auto limit = [](std::int64_t v) {
    return std::clamp<std::int64_t>(v, -kCoordinateLimit, kCoordinateLimit);
  };
  const QRect device = RectFromEdges(Device(limit(left)), Device(limit(top)), Device(limit(right)),
                                     Device(limit(bottom))) &
                       Drawable();
  if (device.isEmpty()) return;
  scratch_.assign(1, device);
  surface_->Fill(ToQColor(screen).rgb(), scratch_);
}

}  // namespace qtbackend
