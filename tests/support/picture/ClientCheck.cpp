#include "ClientCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "Disc.h"

namespace picture {
namespace {

// Where the panel begins: the first row that is mostly something else than the background (the
// picture's height when there is none).
int PanelTop(const Image& image, Colour background) {
  for (int y = 0; y < image.height; ++y) {
    int other = 0;
    for (int x = 0; x < image.width; ++x) other += image.At(x, y) != background ? 1 : 0;
    if (other > image.width / 3) return y;
  }
  return image.height;
}

// The client area as far as the panel: its background, the panel's top and the dots' pixels
// above it. Any other colour there is a fault.
struct Client {
  Colour background = 0;
  int panelTop = 0;
  std::vector<Point> red, black;
  std::string fault;
};

Client Read(const Image& image) {
  Client c;
  c.background = MostFrequent(image, image.Bounds());
  c.panelTop = PanelTop(image, c.background);
  for (int y = 0; y < c.panelTop; ++y)
    for (int x = 0; x < image.width; ++x) {
      const Colour colour = image.At(x, y);
      if (colour == c.background) continue;
      if (colour == kRed) {
        c.red.push_back({x, y});
      } else if (colour == kBlack) {
        c.black.push_back({x, y});
      } else if (c.fault.empty()) {
        c.fault = "a pixel of colour " + Hex(colour) + " at " + std::to_string(x) + "," +
                  std::to_string(y) + " above the panel";
      }
    }
  return c;
}

Outcome Failed(const std::string& why) {
  return {false, "FAILED: " + why};
}

std::string Where(const std::vector<Point>& pixels) {
  Rect b;
  for (const Point& p : pixels) b.Add(p.x, p.y);
  return std::to_string(pixels.size()) + " pixels in " + std::to_string(b.Width()) + " x " +
         std::to_string(b.Height()) + " at " + std::to_string(b.left) + "," + std::to_string(b.top);
}

std::int32_t Trunc(long double v) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(v));
}

}  // namespace

Outcome CheckOrbit(const Image& image, int centreX, int radius) {
  const Client c = Read(image);
  if (!c.fault.empty()) return Failed(c.fault);
  const DiscRule disc(1);
  // The box of the one 8 x 8 disc that shows as the pixels do above the panel and outside the
  // disc over it.
  const auto fit = [&](const std::vector<Point>& pixels, const std::optional<Point>& over) {
    return FitDisc(pixels, disc, [&](int x, int y) {
      return y < c.panelTop && (!over || !disc.Covers(x - over->x, y - over->y));
    });
  };
  const auto notADisc = [&](const std::vector<Point>& pixels, const char* name) {
    return Failed(std::string(name) + ": " + Where(pixels) +
                  ", not one 8 x 8 disc (a trail, or a dot of another shape)");
  };
  const long double kDegree = 0.0174532925199432957691L;
  const std::int32_t halfSide = Trunc(std::cos(45.0L * kDegree) * radius);
  if (c.black.empty()) return Failed("no black dot");
  char text[96];
  if (c.red.empty()) {
    // Wholly under the panel: only where the square's lower side runs there.
    const std::optional<Point> k = fit(c.black, std::nullopt);
    if (!k) return notADisc(c.black, "black");
    if (k->y + 4 + std::abs(halfSide) - 4 < c.panelTop) return Failed("no red dot");
    std::snprintf(text, sizeof text, "red=hidden black=%d,%d angle=-1 panel=%d", k->x + 4, k->y + 4,
                  c.panelTop);
    return {true, text};
  }
  // The red dot is drawn last, over the black one where they meet.
  const std::optional<Point> r = fit(c.red, std::nullopt);
  if (!r) return notADisc(c.red, "red");
  const std::optional<Point> k = fit(c.black, r);
  if (!k) return notADisc(c.black, "black");
  if (k->x + 4 != centreX)
    return Failed("the black dot is not on the centre's x " + std::to_string(centreX));
  const int dx = r->x - k->x, dy = r->y - k->y;
  int angle = -1;
  for (int a = 0; a < 360 && angle < 0; ++a) {
    // The program's position at the angle: the circle's point held to the square (a negative
    // radius holds every angle to one corner).
    std::int32_t x = Trunc(std::cos(a * kDegree) * radius);
    std::int32_t y = Trunc(std::sin(a * kDegree) * radius);
    if (halfSide < x) x = halfSide;
    if (-halfSide > x) x = -halfSide;
    if (halfSide < y) y = halfSide;
    if (-halfSide > y) y = -halfSide;
    // One unit either way: where the product is a whole number the last bits decide.
    const int slack = halfSide < 0 ? 0 : 1;
    if (std::abs(x - dx) <= slack && std::abs(y - dy) <= slack) angle = a;
  }
  if (angle < 0)
    return Failed("the red dot at offset " + std::to_string(dx) + "," + std::to_string(dy) +
                  " is on no position of the orbit of radius " + std::to_string(radius));
  std::snprintf(text, sizeof text, "red=%d,%d black=%d,%d angle=%d panel=%d", r->x + 4, r->y + 4,
                k->x + 4, k->y + 4, angle, c.panelTop);
  return {true, text};
}

Outcome CheckDots(const Image& image, double factor) {
  if (!(factor >= 1)) return Failed("the factor must be 1 or more");
  const Client c = Read(image);
  if (!c.fault.empty()) return Failed(c.fault);
  if (c.black.empty()) return Failed("no black dot");
  if (c.red.empty()) return Failed("no red dot");
  const DiscRule disc(factor);
  Rect r, k;
  for (const Point& p : c.red) r.Add(p.x, p.y);
  for (const Point& p : c.black) k.Add(p.x, p.y);
  // The red dot is drawn last and may cover part of the black one; the panel may cut it.
  if (r.Intersects(k.Grown(1))) return Failed("the dots meet: take another picture");
  if (const std::string why = DiscFault(c.black, disc); !why.empty())
    return Failed("black dot: " + why);
  const bool redCut = r.bottom + 1 >= c.panelTop;
  if (!redCut)
    if (const std::string why = DiscFault(c.red, disc); !why.empty())
      return Failed("red dot: " + why);
  const std::string red = redCut ? "cut" : std::to_string(r.left) + "," + std::to_string(r.top);
  return {true, "black=" + std::to_string(k.left) + "," + std::to_string(k.top) + " red=" + red +
                    " size=" + std::to_string(k.Width()) + " panel=" + std::to_string(c.panelTop)};
}

}  // namespace picture
