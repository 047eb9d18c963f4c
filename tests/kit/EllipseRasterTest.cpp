// The device pixels of the layer's ellipse: exactly the layer's rule (EllipseCovers and
// EllipseOutlineAt) at a factor of 1, its pixels enlarged at a whole factor, the rule on the
// device box at a fractional one, and nothing computed outside what is visible.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backends/kit/EllipseRaster.h"

namespace {

using components::TRect;
using kit::DeviceScale;
using kit::EllipseFill;

// What a device pixel got: nothing, the pen, the brush; more than one rectangle on a pixel is an
// error of its own.
enum Paint : int { kNone = 0, kPen = 1, kBrush = 2, kTwice = 3 };

// The device pixels of an area, painted with the rectangles of a raster.
class Pixels {
 public:
  explicit Pixels(const TRect& area) : area_(area), paint_(area.Width() * area.Height(), kNone) {}

  void Fill(const std::vector<TRect>& rects, Paint paint) {
    for (const TRect& r : rects) {
      EXPECT_FALSE(r.IsEmpty());
      EXPECT_EQ(r.Intersect(area_), r) << "a rectangle reaches outside " << Name(r);
      for (std::int32_t y = r.Top; y < r.Bottom; ++y)
        for (std::int32_t x = r.Left; x < r.Right; ++x) {
          int& at = At(x, y);
          at = at == kNone ? paint : kTwice;
        }
    }
  }
  int& At(std::int32_t x, std::int32_t y) {
    return paint_[static_cast<std::size_t>((y - area_.Top) * area_.Width() + (x - area_.Left))];
  }
  const TRect& Area() const { return area_; }
  static std::string Name(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) +
           "," + std::to_string(r.Bottom);
  }

 private:
  TRect area_;
  std::vector<int> paint_;
};

// One raster for all the cases, as a screen keeps one: the shapes it keeps (and lets go of) serve
// later boxes of the same size wherever they lie.
kit::EllipseRaster& SharedRaster() {
  static kit::EllipseRaster raster;
  return raster;
}

Pixels Raster(const TRect& box, double factor, EllipseFill fill, const TRect& visible,
              const TRect& area) {
  kit::EllipseRects rects;
  SharedRaster().Rasterise(box, DeviceScale(factor), fill, visible, rects);
  Pixels pixels(area);
  pixels.Fill(rects.outline, kPen);
  pixels.Fill(rects.interior, kBrush);
  return pixels;
}

// What the layer's rule gives a pixel of a box for a fill.
int Rule(const TRect& box, std::int64_t x, std::int64_t y, EllipseFill fill) {
  if (!components::EllipseCovers(box, x, y)) return kNone;
  const bool outline = components::EllipseOutlineAt(box, x, y);
  switch (fill) {
    case EllipseFill::Hollow:
      return outline ? kPen : kNone;
    case EllipseFill::OneColour:
      return kPen;
    case EllipseFill::TwoColours:
      return outline ? kPen : kBrush;
  }
  return kNone;
}

const TRect kBoxes[] = {
    {20, 30, 28, 38},                                     // the program's dot
    {18, 10, 10, 18},                                     // given right to left
    {10, 18, 18, 10},                                     // and bottom to top
    {0, 0, 3, 3},        {5, 7, 8, 9},    {4, 4, 5, 12},  // one pixel wide
    {10, 10, 30, 30},    {13, 1, 23, 14}, {2, 40, 42, 47}, {-5, -3, 3, 5},
    {1, 1, 62, 62},      {30, 3, 40, 50}, {7, 7, 7, 20},  // no width: no pixel
    {-150, 20, 150, 60},                                  // wider than the shapes a raster keeps
};

constexpr EllipseFill kFills[] = {EllipseFill::Hollow, EllipseFill::OneColour,
                                  EllipseFill::TwoColours};

TEST(EllipseRaster, AtAFactorOfOneItIsTheLayersRulePixelForPixel) {
  const TRect area{-10, -10, 70, 70};
  for (const TRect& box : kBoxes)
    for (const EllipseFill fill : kFills) {
      SCOPED_TRACE(Pixels::Name(box) + " fill " + std::to_string(static_cast<int>(fill)));
      Pixels pixels = Raster(box, 1, fill, area, area);
      int wrong = 0;
      for (std::int32_t y = area.Top; y < area.Bottom; ++y)
        for (std::int32_t x = area.Left; x < area.Right; ++x)
          wrong += pixels.At(x, y) != Rule(box, x, y, fill);
      EXPECT_EQ(wrong, 0);
    }
}

TEST(EllipseRaster, TheProgramsDotInOneColourIsFiveRectanglesOfFiftyTwoPixels) {
  kit::EllipseRects rects;
  SharedRaster().Rasterise({20, 30, 28, 38}, DeviceScale(1), EllipseFill::OneColour,
                           {0, 0, 100, 100}, rects);
  const std::vector<TRect> expected = {
      {22, 30, 26, 31}, {21, 31, 27, 32}, {20, 32, 28, 36}, {21, 36, 27, 37}, {22, 37, 26, 38}};
  EXPECT_EQ(rects.outline, expected);
  EXPECT_TRUE(rects.interior.empty());
}

TEST(EllipseRaster, AtAWholeFactorEachPixelOfTheLayerIsASquareOfDevicePixels) {
  const TRect area{-10, -10, 70, 70};
  for (const int factor : {2, 3})
    for (const TRect& box : kBoxes)
      for (const EllipseFill fill : kFills) {
        SCOPED_TRACE(Pixels::Name(box) + " at " + std::to_string(factor));
        Pixels unscaled = Raster(box, 1, fill, area, area);
        const TRect device{area.Left * factor, area.Top * factor, area.Right * factor,
                           area.Bottom * factor};
        Pixels scaled = Raster(box, factor, fill, device, device);
        int wrong = 0;
        for (std::int32_t y = device.Top; y < device.Bottom; ++y)
          for (std::int32_t x = device.Left; x < device.Right; ++x) {
            const auto layer = [factor](std::int32_t v) {
              return v >= 0 ? v / factor : -((-v + factor - 1) / factor);
            };
            wrong += scaled.At(x, y) != unscaled.At(layer(x), layer(y));
          }
        EXPECT_EQ(wrong, 0);
      }
}

TEST(EllipseRaster, AtAFractionalFactorADotIsTheRuleOnItsDeviceBoxTheSameWhereverItLies) {
  for (const double factor : {1.25, 1.5, 1.75}) {
    const DeviceScale scale(factor);
    const TRect first = scale.ToDevice(TRect{-3, -3, 5, 5});
    for (std::int32_t at = -3; at < 4; ++at) {
      SCOPED_TRACE(std::to_string(factor) + " at " + std::to_string(at));
      const TRect box{at, at, at + 8, at + 8};
      const TRect device = scale.ToDevice(box);
      EXPECT_EQ(device.Width(), first.Width());
      const TRect area{-20, -20, 40, 40};
      Pixels pixels = Raster(box, factor, EllipseFill::TwoColours, area, area);
      int wrong = 0, covered = 0;
      for (std::int32_t y = area.Top; y < area.Bottom; ++y)
        for (std::int32_t x = area.Left; x < area.Right; ++x) {
          wrong += pixels.At(x, y) != Rule(device, x, y, EllipseFill::TwoColours);
          // The same disc, moved with its box.
          const int moved = Rule(first, x - (device.Left - first.Left),
                                 y - (device.Top - first.Top), EllipseFill::TwoColours);
          wrong += pixels.At(x, y) != moved;
          covered += pixels.At(x, y) != kNone;
        }
      EXPECT_EQ(wrong, 0);
      EXPECT_GT(covered, 52);
    }
  }
  // At 1.5 the program's dot is 12 x 12, touching its box's sides.
  kit::EllipseRects rects;
  SharedRaster().Rasterise({3, 3, 11, 11}, DeviceScale(1.5), EllipseFill::OneColour, {0, 0, 40, 40},
                           rects);
  TRect bounds = rects.outline.front();
  for (const TRect& r : rects.outline)
    bounds = {std::min(bounds.Left, r.Left), std::min(bounds.Top, r.Top),
              std::max(bounds.Right, r.Right), std::max(bounds.Bottom, r.Bottom)};
  EXPECT_EQ(bounds, (TRect{5, 5, 17, 17}));
}

TEST(EllipseRaster, OnlyWhatLiesInsideTheVisibleAreaIsGivenAndFarBoxesAreNone) {
  // Part of a box seen through a smaller area: the same pixels as the whole, there.
  const TRect area{-10, -10, 70, 70};
  for (const double factor : {1.0, 2.0, 1.5})
    for (const TRect visible : {TRect{12, 15, 19, 33}, TRect{0, 0, 1, 1}, TRect{25, 0, 70, 70}}) {
      SCOPED_TRACE(std::to_string(factor) + " through " + Pixels::Name(visible));
      const TRect box{10, 10, 30, 30};
      Pixels whole = Raster(box, factor, EllipseFill::TwoColours, area, area);
      Pixels part = Raster(box, factor, EllipseFill::TwoColours, visible, area);
      int wrong = 0;
      for (std::int32_t y = area.Top; y < area.Bottom; ++y)
        for (std::int32_t x = area.Left; x < area.Right; ++x) {
          const bool seen =
              x >= visible.Left && x < visible.Right && y >= visible.Top && y < visible.Bottom;
          wrong += part.At(x, y) != (seen ? whole.At(x, y) : kNone);
        }
      EXPECT_EQ(wrong, 0);
    }
  // A box a million pixels wide seen through a window: a few rectangles, the rule's pixels.
  const TRect wide{-1'000'000, 5, 1'000'000, 9};
  const TRect window{0, 0, 64, 64};
  kit::EllipseRects rects;
  SharedRaster().Rasterise(wide, DeviceScale(1), EllipseFill::OneColour, window, rects);
  EXPECT_LE(rects.outline.size(), 4u);
  Pixels pixels = Raster(wide, 1, EllipseFill::OneColour, window, window);
  int wrong = 0;
  for (std::int32_t y = 0; y < 64; ++y)
    for (std::int32_t x = 0; x < 64; ++x)
      wrong += pixels.At(x, y) != Rule(wide, x, y, EllipseFill::OneColour);
  EXPECT_EQ(wrong, 0);
  // Edges far outside any screen: nothing.
  for (const TRect far :
       {TRect{2'000'000'000, 0, 2'000'000'008, 8}, TRect{-2147483647, 5, 2147483647, 9}}) {
    SharedRaster().Rasterise(far, DeviceScale(2), EllipseFill::OneColour, window, rects);
    EXPECT_TRUE(rects.outline.empty()) << Pixels::Name(far);
  }
}

}  // namespace
