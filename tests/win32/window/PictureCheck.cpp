// The window test's check of a picture of the client area (binary PPM, as ImageMagick writes
// it): above the panel exactly two dots, each the exact 8 x 8 disc an Ellipse covers, the black
// one on the orbit's centre and the red one on its square, and nothing else but the background.
//   win32_picture_check PICTURE.ppm CENTRE_X RADIUS
// Prints "red=X,Y black=X,Y angle=A panel=P" (the dots' centres in client coordinates, the
// first angle from 0 to 359 whose position is the red dot's, the panel's top) and exits 0; a red
// dot wholly under the panel is "red=hidden angle=-1". Else the reason, and exit 1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PpmPicture.h"
#include "components/Graphics.h"

namespace {

using wintest::Fail;
using wintest::Picture;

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) Fail("usage: win32_picture_check PICTURE.ppm CENTRE_X RADIUS");
  const Picture p = wintest::ReadPpm(argv[1]);
  const int centreX = std::atoi(argv[2]);
  const int radius = std::atoi(argv[3]);
  const std::uint32_t background = wintest::Background(p);
  const int panelTop = wintest::PanelTop(p, background);
  std::vector<std::pair<int, int>> red, black;
  for (int y = 0; y < panelTop; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t c = p.At(x, y);
      if (c == background) continue;
      if (c == 0xFF0000) {
        red.emplace_back(x, y);
      } else if (c == 0x000000) {
        black.emplace_back(x, y);
      } else {
        char where[96];
        std::snprintf(where, sizeof where, "a pixel of colour %06X at %d,%d above the panel", c, x,
                      y);
        Fail(where);
      }
    }
  }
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
