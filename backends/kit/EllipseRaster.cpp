#include "backends/kit/EllipseRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kit {
namespace {

using components::TRect;

// Edges as 64-bit numbers, left <= right and top <= bottom.
struct Box {
  std::int64_t left, top, right, bottom;
};

// The pixels of a row of the box that EllipseCovers covers: [begin, end), empty when begin ==
// end. They lie together, symmetric about the box's middle; the estimate from the ellipse's
// equation is made exact by the layer's own test at both ends.
struct Span {
  std::int64_t begin = 0, end = 0;
  bool Empty() const { return begin >= end; }
  bool operator==(const Span&) const = default;
};

Span RowSpan(const TRect& rule, const Box& box, std::int64_t y) {
  if (y < box.top || y >= box.bottom) return {};
  // The middle pixel (the left one of two) is covered when any of the row is.
  const std::int64_t middlePixel = box.left + (box.right - box.left - 1) / 2;
  if (!components::EllipseCovers(rule, middlePixel, y)) return {};
  const long double rx = static_cast<long double>(box.right - box.left) / 2.0L;
  const long double ry = static_cast<long double>(box.bottom - box.top) / 2.0L;
  const long double dy = (static_cast<long double>(y) + 0.5L - (box.top + ry)) / ry;
  const long double half = rx * std::sqrt(std::max(0.0L, 1.0L - dy * dy));
  const long double middle = static_cast<long double>(box.left) + rx;
  // A pixel is covered when its centre lies within half of the middle.
  auto begin = static_cast<std::int64_t>(std::ceil(middle - half - 0.5L));
  begin = std::clamp(begin, box.left, middlePixel);
  while (begin > box.left && components::EllipseCovers(rule, begin - 1, y)) --begin;
  while (!components::EllipseCovers(rule, begin, y)) ++begin;
  auto end = static_cast<std::int64_t>(std::floor(middle + half - 0.5L)) + 1;
  end = std::clamp(end, middlePixel + 1, box.right);
  while (end < box.right && components::EllipseCovers(rule, end, y)) ++end;
  while (!components::EllipseCovers(rule, end - 1, y)) --end;
  return {begin, end};
}

// A row's runs: the outline's on the left and right, the interior between them (empty when the
// whole row is outline).
struct Runs {
  Span left, interior, right;
  bool operator==(const Runs&) const = default;
};

Runs RowRuns(const Span& above, const Span& row, const Span& below, EllipseFill fill) {
  if (row.Empty()) return {};
  if (fill == EllipseFill::OneColour) return {row, {}, {}};
  // A covered pixel is interior when its four neighbours are covered too (EllipseOutlineAt).
  Span inside{std::max({row.begin + 1, above.begin, below.begin}),
              std::min({row.end - 1, above.end, below.end})};
  if (above.Empty() || below.Empty() || inside.Empty()) return {row, {}, {}};
  return {{row.begin, inside.begin}, inside, {inside.end, row.end}};
}

// Collects the rectangles of rows, lengthening those of the row above when a row's runs are the
// same.
class Collector {
 public:
  Collector(const DeviceScale& scale, int step, const TRect& visible, EllipseRects& out)
      : scale_(scale), step_(step), visible_(visible), out_(out) {}

  void Row(std::int64_t y, const Runs& runs, bool hollow) {
    if (open_ && runs == runs_ && y == end_) {
      ++end_;
      return;
    }
    Flush();
    open_ = true;
    runs_ = runs;
    start_ = y;
    end_ = y + 1;
    hollow_ = hollow;
  }

  void Flush() {
    if (!open_) return;
    open_ = false;
    Put(runs_.left, out_.outline);
    Put(runs_.right, out_.outline);
    if (!hollow_) Put(runs_.interior, out_.interior);
  }

 private:
  std::int32_t Device(std::int64_t v) const {
    return step_ == 1 ? static_cast<std::int32_t>(v) : scale_.ToDevice(v);
  }
  void Put(const Span& span, std::vector<TRect>& rects) const {
    if (span.Empty()) return;
    const TRect rect =
        TRect{Device(span.begin), Device(start_), Device(span.end), Device(end_)}.Intersect(
            visible_);
    if (!rect.IsEmpty()) rects.push_back(rect);
  }

  const DeviceScale& scale_;
  int step_;
  TRect visible_;
  EllipseRects& out_;
  bool open_ = false, hollow_ = false;
  Runs runs_;
  std::int64_t start_ = 0, end_ = 0;
};

bool Near(std::int64_t v) {
  return v > -kFarthestEdge && v < kFarthestEdge;
}

// Shapes up to this many pixels a side are kept, so many of them.
constexpr std::int64_t kKeptSide = 256;
constexpr std::size_t kKeptShapes = 8;

}  // namespace

const EllipseRaster::Shape& EllipseRaster::ShapeOf(std::int64_t width, std::int64_t height) {
  const auto found = std::find_if(shapes_.begin(), shapes_.end(), [&](const Shape& shape) {
    return shape.width == width && shape.height == height;
  });
  if (found != shapes_.end()) {
    std::rotate(shapes_.begin(), found, found + 1);
    return shapes_.front();
  }
  if (shapes_.size() >= kKeptShapes) shapes_.pop_back();
  Shape shape{width, height, {}};
  const TRect rule{0, 0, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
  const Box box{0, 0, width, height};
  for (std::int64_t y = 0; y < height; ++y) {
    const Span span = RowSpan(rule, box, y);
    shape.rows.emplace_back(span.begin, span.end);
  }
  shapes_.insert(shapes_.begin(), std::move(shape));
  return shapes_.front();
}

void EllipseRaster::Rasterise(const TRect& box, const DeviceScale& scale, EllipseFill fill,
                              const TRect& visible, EllipseRects& out) {
  out.outline.clear();
  out.interior.clear();
  Box layer{std::min(box.Left, box.Right), std::min(box.Top, box.Bottom),
            std::max(box.Left, box.Right), std::max(box.Top, box.Bottom)};
  if (!Near(layer.left) || !Near(layer.right) || !Near(layer.top) || !Near(layer.bottom)) return;
  if (visible.IsEmpty()) return;
  // At a whole factor the rule runs on the layer's pixels, each then enlarged; at a fractional
  // one on the box's device pixels.
  const bool whole = scale.Whole();
  Box raster = layer;
  if (!whole) {
    const TRect device = scale.ToDevice(
        TRect{static_cast<std::int32_t>(layer.left), static_cast<std::int32_t>(layer.top),
              static_cast<std::int32_t>(layer.right), static_cast<std::int32_t>(layer.bottom)});
    raster = {device.Left, device.Top, device.Right, device.Bottom};
  }
  if (raster.right <= raster.left || raster.bottom <= raster.top) return;
  const TRect rule{static_cast<std::int32_t>(raster.left), static_cast<std::int32_t>(raster.top),
                   static_cast<std::int32_t>(raster.right),
                   static_cast<std::int32_t>(raster.bottom)};
  // The rows that reach the visible area.
  const int step = whole ? scale.WholeFactor() : 1;
  const auto floorDiv = [step](std::int64_t v) {
    return v >= 0 ? v / step : -((-v + step - 1) / step);
  };
  const std::int64_t first = std::max(raster.top, floorDiv(visible.Top));
  const std::int64_t last = std::min(raster.bottom, floorDiv(visible.Bottom - 1) + 1);
  if (first >= last) return;
  // A box the size of a kept shape takes its rows from it; a larger one has them worked out.
  const std::int64_t width = raster.right - raster.left, height = raster.bottom - raster.top;
  const Shape* shape =
      width <= kKeptSide && height <= kKeptSide ? &ShapeOf(width, height) : nullptr;
  const auto spanAt = [&](std::int64_t y) -> Span {
    if (shape == nullptr) return RowSpan(rule, raster, y);
    if (y < raster.top || y >= raster.bottom) return {};
    const auto& [begin, end] = shape->rows[static_cast<std::size_t>(y - raster.top)];
    return {raster.left + begin, raster.left + end};
  };
  const bool hollow = fill == EllipseFill::Hollow;
  Collector rows(scale, step, visible, out);
  Span above = spanAt(first - 1);
  Span row = spanAt(first);
  for (std::int64_t y = first; y < last; ++y) {
    const Span below = spanAt(y + 1);
    rows.Row(y, RowRuns(above, row, below, fill), hollow);
    above = row;
    row = below;
  }
  rows.Flush();
}

}  // namespace kit
