// The Windows window tests' check of a picture of the client area (binary PPM, as ImageMagick
// writes it; tests/support/Picture.h reads it), in one of two ways.
//
//   win32_picture_check PICTURE.ppm CENTRE_X RADIUS
// At the program's own scale: above the panel exactly two dots, each the exact 8 x 8 disc an
// Ellipse covers, the black one on the orbit's centre and the red one on its square, and nothing
// else but the background. Prints "red=X,Y black=X,Y angle=A panel=P" (the dots' centres in
// client coordinates, the first angle from 0 to 359 whose position is the red dot's, the panel's
// top) and exits 0; a red dot wholly under the panel is "red=hidden angle=-1".
//
//   win32_picture_check --scale PICTURE.ppm FACTOR
// At device resolution: above the panel, the black dot and the red one as the window's factor
// draws them, counted pixel by pixel off the background. At a whole factor each dot is the
// 52-pixel disc of an 8 x 8 box with each pixel a FACTOR x FACTOR square; at a fractional one it
// is one solid disc of 8 x FACTOR pixels a side, symmetric in both axes, touching its box's four
// sides and round (its corners not covered). Prints "black=L,T red=L,T size=S" (the dots' boxes
// in device pixels, red=cut when the panel or the black dot covers part of it) and exits 0.
//
// Else either says why, and exits 1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Picture.h"
#include "components/Graphics.h"

namespace {

using picturecheck::Background;
using picturecheck::DotPixels;
using picturecheck::DotsAbove;
using picturecheck::Fail;
using picturecheck::PanelTop;
using picturecheck::Picture;
using picturecheck::ReadPpm;

// --- At the program's own scale ----------------------------------------------------------------

struct Dot {
  int left = 0, top = 0;
  int centreX() const { return left + 4; }
  int centreY() const { return top + 4; }
};

// The pixels of one colour must be exactly the disc of one 8 x 8 box, as far as it lies above
// the panel (the controls are windows of their own, over the drawing area: a dot passing under
// the panel is cut by it). The disc's first row is its box's.
Dot DiscOf(const std::vector<std::pair<int, int>>& pixels, const char* name, int panelTop,
           const components::TRect* over) {
  auto shows = [&](const components::TRect& box, int x, int y) {
    return y < panelTop && components::EllipseCovers(box, x, y) &&
           (over == nullptr || !components::EllipseCovers(*over, x, y));
  };
  int l = pixels[0].first, t = pixels[0].second, r = l, b = t;
  for (auto [x, y] : pixels) {
    l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
  }
  for (int left = l - 2; left <= l; ++left) {
    const components::TRect box{left, t, left + 8, t + 8};
    std::size_t covered = 0;
    for (int y = t; y < t + 8; ++y) {
      for (int x = left; x < left + 8; ++x) covered += shows(box, x, y) ? 1 : 0;
    }
    bool exact = pixels.size() == covered;
    for (auto [x, y] : pixels) exact = exact && shows(box, x, y);
    if (exact) return {left, t};
  }
  Fail(std::string(name) + ": " + std::to_string(pixels.size()) + " pixels in " +
       std::to_string(r - l + 1) + " x " + std::to_string(b - t + 1) + " at " + std::to_string(l) +
       "," + std::to_string(t) + ", not one 8 x 8 disc (a trail, or a dot of another shape)");
}

std::int32_t Trunc(long double v) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(v));
}

int CheckDots(const char* picture, int centreX, int radius) {
  const Picture p = ReadPpm(picture);
  const std::uint32_t background = Background(p);
  const int panelTop = PanelTop(p, background);
  const auto [red, black] = DotsAbove(p, panelTop, background);
  const long double kDegree = 0.0174532925199432957691L;
  const std::int32_t halfSide = Trunc(std::cos(45.0L * kDegree) * radius);
  if (black.empty()) Fail("no black dot");
  if (red.empty()) {
    // Wholly under the panel: only where the square's lower side runs there.
    const Dot k = DiscOf(black, "black", panelTop, nullptr);
    if (k.centreY() + std::abs(halfSide) - 4 < panelTop) Fail("no red dot");
    std::printf("red=hidden black=%d,%d angle=-1 panel=%d\n", k.centreX(), k.centreY(), panelTop);
    return 0;
  }
  // The red dot is drawn last, over the black one where they meet.
  const Dot r = DiscOf(red, "red", panelTop, nullptr);
  const components::TRect redBox{r.left, r.top, r.left + 8, r.top + 8};
  const Dot k = DiscOf(black, "black", panelTop, &redBox);
  if (k.centreX() != centreX) {
    Fail("the black dot is not on the centre's x " + std::to_string(centreX));
  }
  const int dx = r.centreX() - k.centreX(), dy = r.centreY() - k.centreY();
  int angle = -1;
  for (int a = 0; a < 360 && angle < 0; ++a) {
    std::int32_t x = Trunc(std::cos(a * kDegree) * radius);
    std::int32_t y = Trunc(std::sin(a * kDegree) * radius);
    if (halfSide < x) x = halfSide;
    if (-halfSide > x) x = -halfSide;
    if (halfSide < y) y = halfSide;
    if (-halfSide > y) y = -halfSide;
    // One unit either way: where the product is a whole number the last bits decide.
    if (std::abs(x - dx) <= (halfSide < 0 ? 0 : 1) && std::abs(y - dy) <= (halfSide < 0 ? 0 : 1)) {
      angle = a;
    }
  }
  if (angle < 0) {
    Fail("the red dot at offset " + std::to_string(dx) + "," + std::to_string(dy) +
         " is on no position of the orbit of radius " + std::to_string(radius));
  }
  std::printf("red=%d,%d black=%d,%d angle=%d panel=%d\n", r.centreX(), r.centreY(), k.centreX(),
              k.centreY(), angle, panelTop);
  return 0;
}

// --- At device resolution ----------------------------------------------------------------------

using Pixels = std::set<std::pair<int, int>>;

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

Box Bounds(const Pixels& pixels) {
  Box box{pixels.begin()->first, pixels.begin()->second, pixels.begin()->first,
          pixels.begin()->second};
  for (auto [x, y] : pixels) {
    box.left = std::min(box.left, x), box.top = std::min(box.top, y);
    box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
  }
  return box;
}

std::string Where(const Pixels& pixels) {
  const Box b = Bounds(pixels);
  return std::to_string(pixels.size()) + " pixels in " + std::to_string(b.right - b.left) + " x " +
         std::to_string(b.bottom - b.top) + " at " + std::to_string(b.left) + "," +
         std::to_string(b.top);
}

// The 8 x 8 disc with each pixel a factor x factor square, its box at the set's top left.
std::string WholeFactorFault(const Pixels& pixels, int factor) {
  const Box b = Bounds(pixels);
  const components::TRect disc{0, 0, 8, 8};
  Pixels expected;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (!components::EllipseCovers(disc, x, y)) continue;
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          expected.emplace(b.left + x * factor + dx, b.top + y * factor + dy);
        }
      }
    }
  }
  if (pixels == expected) return "";
  return Where(pixels) + ", not the 52-pixel disc in " + std::to_string(factor) + " x " +
         std::to_string(factor) + " squares";
}

// One solid disc of side pixels, symmetric in both axes, touching its box's sides, round.
std::string FractionalFactorFault(const Pixels& pixels, int side) {
  const Box b = Bounds(pixels);
  if (b.right - b.left != side || b.bottom - b.top != side) {
    return Where(pixels) + ", not a disc of " + std::to_string(side) + " x " + std::to_string(side);
  }
  std::vector<int> widths;
  for (int y = b.top; y < b.bottom; ++y) {
    int first = b.right, last = b.left - 1, count = 0;
    for (int x = b.left; x < b.right; ++x) {
      if (pixels.count({x, y}) == 0) continue;
      first = std::min(first, x), last = std::max(last, x), ++count;
      // Symmetric: the mirrored pixels in both axes are there too.
      if (pixels.count({b.left + b.right - 1 - x, y}) == 0 ||
          pixels.count({x, b.top + b.bottom - 1 - y}) == 0) {
        return Where(pixels) + ", not symmetric at " + std::to_string(x) + "," + std::to_string(y);
      }
    }
    if (count == 0 || last - first + 1 != count) {
      return Where(pixels) + ", row " + std::to_string(y - b.top) + " is not one solid run";
    }
    widths.push_back(count);
  }
  // Round: the rows widen to the middle and narrow after it, and the corners stay uncovered.
  for (std::size_t i = 1; i < widths.size() / 2; ++i) {
    if (widths[i] < widths[i - 1]) return Where(pixels) + ", its rows do not widen to the middle";
  }
  if (widths.front() == side) return Where(pixels) + ", a square, not a disc";
  return "";
}

int CheckScale(const char* picture, double factor) {
  const Picture p = ReadPpm(picture);
  if (!(factor >= 1)) Fail("the factor must be 1 or more");
  const bool whole = std::abs(factor - std::round(factor)) < 1e-9;
  const int side = static_cast<int>(std::lround(8 * factor));
  const std::uint32_t background = Background(p);
  const int panelTop = PanelTop(p, background);
  const DotPixels dots = DotsAbove(p, panelTop, background);
  const Pixels red(dots.red.begin(), dots.red.end());
  const Pixels black(dots.black.begin(), dots.black.end());
  if (black.empty()) Fail("no black dot");
  if (red.empty()) Fail("no red dot");
  const auto fault = [&](const Pixels& dot) {
    return whole ? WholeFactorFault(dot, static_cast<int>(std::lround(factor)))
                 : FractionalFactorFault(dot, side);
  };
  // The red dot is drawn last and may cover part of the black one; the panel may cut it.
  const Box r = Bounds(red);
  const Box k = Bounds(black);
  const bool meet =
      r.left < k.right + 1 && k.left < r.right + 1 && r.top < k.bottom + 1 && k.top < r.bottom + 1;
  if (meet) Fail("the dots meet: take another picture");
  if (const std::string why = fault(black); !why.empty()) Fail("black dot: " + why);
  const bool redCut = r.bottom >= panelTop;
  if (!redCut) {
    if (const std::string why = fault(red); !why.empty()) Fail("red dot: " + why);
  }
  std::printf("black=%d,%d red=%s size=%d panel=%d\n", k.left, k.top,
              redCut ? "cut" : (std::to_string(r.left) + "," + std::to_string(r.top)).c_str(),
              k.right - k.left, panelTop);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--scale")
    return CheckScale(argv[2], std::atof(argv[3]));
  if (argc == 4) return CheckDots(argv[1], std::atoi(argv[2]), std::atoi(argv[3]));
  Fail("usage: win32_picture_check PICTURE.ppm CENTRE_X RADIUS | --scale PICTURE.ppm FACTOR");
}
