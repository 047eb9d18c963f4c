// The device pixels of the layer's ellipse (PaintDevice::Ellipse), as rectangles for a toolkit to
// fill: the pixels of EllipseCovers (components/Graphics.h), the outline in the pen's colour and
// the interior in the brush's. At a whole factor each pixel of the layer's box is its square of
// device pixels (the 8 x 8 dot's 52 pixels as 2 x 2 squares at 2); at a fractional one the rule is
// applied to the box in device pixels (one disc of 12 x 12 at 1.5, the same wherever it lies).
// Rows of equal runs make one rectangle, so that the 8 x 8 dot in one colour is five.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "backends/kit/DeviceScale.h"
#include "components/Graphics.h"

namespace kit {

// What the ellipse is filled with.
enum class EllipseFill {
  Hollow,     // no brush: the outline alone
  OneColour,  // pen and brush alike: all of it as outline
  TwoColours  // the outline in the pen's colour, the interior in the brush's
};

struct EllipseRects {
  std::vector<components::TRect> outline;   // in the pen's colour
  std::vector<components::TRect> interior;  // in the brush's
};

// A box with an edge this far out or farther is drawn nowhere: it is far outside any screen, and
// its device pixels would not fit the toolkits' coordinates.
inline constexpr std::int64_t kFarthestEdge = std::int64_t{1} << 22;

// Rasterises ellipses. The pixels of a row depend only on the box's size, so the rows of the
// shapes drawn most recently are kept: a tick's dots are a few lookups, not the rule anew.
class EllipseRaster {
 public:
  // Sets out to the device pixels of the ellipse on box (the layer's pixels, its edges in
  // either order) at scale, as far as they lie inside visible (device pixels): nothing else is
  // computed, so that a huge box costs what shows of it.
  void Rasterise(const components::TRect& box, const DeviceScale& scale, EllipseFill fill,
                 const components::TRect& visible, EllipseRects& out);

 private:
  // The covered pixels of each row of a box of a size, from the box's left edge.
  struct Shape {
    std::int64_t width = 0, height = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> rows;
  };
  const Shape& ShapeOf(std::int64_t width, std::int64_t height);

  std::vector<Shape> shapes_;  // the latest first
};

}  // namespace kit
