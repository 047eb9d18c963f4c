// The scale test's check of a picture of the client area at device resolution (binary PPM, as
// ImageMagick writes it): above the panel, the black dot and the red one as the window's factor
// draws them, counted pixel by pixel off the background.
//   win32_scale_check PICTURE.ppm FACTOR
// At a whole factor each dot is the 52-pixel disc of an 8 x 8 box with each pixel a FACTOR x
// FACTOR square; at a fractional one it is one solid disc of 8 x FACTOR pixels a side, symmetric
// in both axes, touching its box's four sides and round (its corners not covered). Prints
// "black=L,T red=L,T size=S" (the dots' boxes in device pixels, red=cut when the panel or the
// black dot covers part of it) and exits 0; else the reason, and exit 1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PpmPicture.h"
#include "components/Graphics.h"

namespace {

using wintest::Fail;
using wintest::Picture;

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) Fail("usage: win32_scale_check PICTURE.ppm FACTOR");
  const Picture p = wintest::ReadPpm(argv[1]);
  const double factor = std::atof(argv[2]);
  if (!(factor >= 1)) Fail("the factor must be 1 or more");
  const bool whole = std::abs(factor - std::round(factor)) < 1e-9;
  const int side = static_cast<int>(std::lround(8 * factor));
  const std::uint32_t background = wintest::Background(p);
  const int panelTop = wintest::PanelTop(p, background);
  Pixels red, black;
  for (int y = 0; y < panelTop; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t c = p.At(x, y);
      if (c == background) continue;
      if (c == 0xFF0000) {
        red.emplace(x, y);
      } else if (c == 0x000000) {
        black.emplace(x, y);
      } else {
        char where[96];
        std::snprintf(where, sizeof where, "a pixel of colour %06X at %d,%d above the panel", c, x,
                      y);
        Fail(where);
      }
    }
  }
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
