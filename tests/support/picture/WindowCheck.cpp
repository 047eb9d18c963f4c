#include "WindowCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "Disc.h"

namespace picture {
namespace {

// The outer size the program computes its centre from, whatever the window's size now.
constexpr int kOuterWidth = 700, kOuterHeight = 559;

// The description's edges rescaled by m/16, each rounded half away from zero.
int Scaled(int edge, int m) {
  const double v = static_cast<double>(edge) * m / 16.0;
  return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

// Whether the row (the column) holds only the colour, or the other one given.
bool Row(const Image& image, int y, int x0, int x1, Colour colour,
         std::optional<Colour> orColour = std::nullopt) {
  if (y < 0 || y >= image.height || x1 >= image.width) return false;
  for (int x = std::max(0, x0); x <= x1; ++x)
    if (image.At(x, y) != colour && image.At(x, y) != orColour) return false;
  return true;
}

bool Column(const Image& image, int x, int y0, int y1, Colour colour,
            std::optional<Colour> orColour = std::nullopt) {
  if (x < 0 || x >= image.width || y0 < 0 || y1 >= image.height) return false;
  for (int y = y0; y <= y1; ++y)
    if (image.At(x, y) != colour && image.At(x, y) != orColour) return false;
  return true;
}

// The client area's origin in the picture, the density step m/16 and the panel's rectangle in
// the picture (its left edge lies outside the client area).
struct Client {
  Point origin;
  int m = 16;
  Rect panel;
  int panelHeight = 0;  // in logical pixels
};

// The panel Panel1 (-8, 448, 689 x 73 in the description) with its raised bevel: light top edge,
// dark bottom and right edges, the background just outside them. A logical pixel is s x s device
// pixels; the bevel's lines lie at the panel's outer device rows and columns, however thick.
std::optional<Client> FindClient(const Image& image, const Rect& window, int s, Colour background) {
  for (int oy = window.top; oy <= window.top + 64 * s; ++oy)
    for (int ox = window.left; ox <= window.left + 16 * s; ++ox)
      for (int m = 6; m <= 40; ++m) {
        const Rect logical{Scaled(-8, m), Scaled(448, m), Scaled(681, m) - 1, Scaled(521, m) - 1};
        const int left = std::max(ox, ox + s * logical.left);
        const int top = oy + s * logical.top;
        const int right = ox + s * (logical.right + 1) - 1;
        const int bottom = oy + s * (logical.bottom + 1) - 1;
        if (right + 1 > window.right || bottom + 1 > window.bottom) continue;
        const Colour light = image.At(left + 2 * s, top);
        const Colour dark = image.At(right, top + 2 * s);
        if (light == background || dark == background || light == dark) continue;
        if (Row(image, top, left, right - s, light) && Row(image, bottom, left, right, dark) &&
            Column(image, right, top + s, bottom, dark) &&
            // The red dot may pass just outside it, at a large radius below and beside it too.
            Row(image, top - 1, left, right + 1, background, kRed) &&
            Row(image, bottom + 1, left, right + 1, background, kRed) &&
            Column(image, right + 1, top, bottom, background, kRed))
          return Client{Point{ox, oy}, m, Rect{left, top, right, bottom}, logical.Height()};
      }
  return std::nullopt;
}

}  // namespace

void WindowCheck::Say(const std::string& line) {
  report_ += line + "\n";
}

void WindowCheck::Expect(bool ok, const std::string& what) {
  Say((ok ? "ok: " : "FAILED: ") + what);
  if (!ok) ++failures_;
}

Verdict WindowCheck::Check(const Image& image, int s, std::optional<Colour> wallpaper,
                           const Expectation& expect) {
  // The window: every pixel that is not the wallpaper, or the whole picture of the window itself.
  Rect window = wallpaper ? Rect() : image.Bounds(), seeThrough;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const Colour c = image.At(x, y);
      if (wallpaper && c != *wallpaper) window.Add(x, y);
      if (AlphaOf(c) != 255) {
        seeThrough.Add(x, y);
        ++transparent_;
      }
    }
  if (window.Empty()) {
    Say("no window in the picture yet");
    return Verdict::NoWindow;
  }
  Say("picture " + std::to_string(image.width) + " x " + std::to_string(image.height) +
      ", window " + window.Text());
  Expect(transparent_ == 0, "no pixel of the picture is transparent: " +
                                std::to_string(transparent_) + " are, within " + seeThrough.Text());
  const int outerWidth = expect.width * s, outerHeight = expect.height * s;
  Expect(window.Width() == outerWidth && window.Height() == outerHeight,
         "the window is " + std::to_string(outerWidth) + " x " + std::to_string(outerHeight) +
             " with its frame: " + std::to_string(window.Width()) + " x " +
             std::to_string(window.Height()));

  const Colour background = MostFrequent(image, window);
  Say("background " + Hex(background));

  const std::optional<Client> client = FindClient(image, window, s, background);
  Expect(client.has_value(), "the panel with its raised bevel where the description puts it");
  if (!client) return Verdict::Fail;
  const Point o = client->origin;
  const Rect& p = client->panel;
  Say("client area at (" + std::to_string(o.x) + "," + std::to_string(o.y) + "), frame " +
      std::to_string(o.x - window.left) + " left, " + std::to_string(o.y - window.top) +
      " above; panel " + p.Text() + ", scale " + std::to_string(client->m) + "/16");

  if (wallpaper) {
    // On the output, the toolkit draws the window's frame around the client area.
    const int beside = o.x - window.left, above = o.y - window.top;
    Expect(beside > 0 && above > beside,
           "the window has its frame, a title bar above the client area and a border beside it: " +
               std::to_string(above) + " above, " + std::to_string(beside) + " beside");
  }
  Expect(image.At(p.right - 3 * s, p.top + 3 * s) == background &&
             image.At(p.right - 3 * s, p.bottom - 3 * s) == background,
         "the panel's face has the window's background colour");
  // The drawing never covers the panel and its controls.
  for (int y = p.top; y <= p.bottom; ++y)
    for (int x = p.left; x <= p.right; ++x) redOnPanel_ += image.At(x, y) == kRed;
  Expect(redOnPanel_ == 0, "no red pixel on the panel: " + std::to_string(redOnPanel_));

  // The client area: the frame's sides and bottom are alike, so it ends as far from the window's
  // right and bottom edges as it begins from its left one. Everything of it but the panel is the
  // drawing area.
  const int side = o.x - window.left;
  const Rect drawing{o.x, o.y, window.right - side, window.bottom - side};
  Say("client area " + drawing.Text());
  const auto drawn = [&](int x, int y) { return drawing.Contains(x, y) && !p.Contains(x, y); };

  const DiscRule disc(s);
  const int centreX = kOuterWidth / 2;
  const int centreY = (kOuterHeight - client->panelHeight) / 2;
  const Rect blackBox = Rect::At(o.x + s * (centreX - 4), o.y + s * (centreY - 4), 8 * s, 8 * s);
  Rect black, red;
  int blackCount = 0;
  for (int y = drawing.top; y <= drawing.bottom; ++y)
    for (int x = drawing.left; x <= drawing.right; ++x) {
      if (!drawn(x, y)) continue;
      if (image.At(x, y) == kBlack) {
        black.Add(x, y);
        ++blackCount;
      }
      if (image.At(x, y) == kRed) red.Add(x, y);
    }
  std::string what;
  if (expect.centre) {
    Expect(black == blackBox, "the black centre dot's box is the one about (" +
                                  std::to_string(centreX) + "," + std::to_string(centreY) +
                                  "): " + black.Text() + ", expected " + blackBox.Text());
    const bool blackDisc = IsDisc(image, blackBox, disc, kBlack, background, what);
    blackDisc_ = what;
    Expect(blackDisc, "the black centre dot: " + what);
  } else {
    Expect(blackCount == 0, "no centre dot after the repaint: " + std::to_string(blackCount) +
                                " black pixels within " + black.Text());
  }

  // The red dot is hidden when its box touches the panel.
  if (red.Empty() || red.Intersects(p.Grown(1))) {
    Say("the red dot is hidden under the panel: " + red.Text());
    return failures_ > 0 ? Verdict::Fail : Verdict::RedDotHidden;
  }
  Say("red dot at " + red.Text());
  redDot_ = red;
  const bool redDisc = IsDisc(image, red, disc, kRed, background, what);
  redDisc_ = what;
  Expect(redDisc, "the red dot: " + what);
  const int dx = (red.left - o.x) / s + 4 - centreX;
  const int dy = (red.top - o.y) / s + 4 - centreY;
  Expect((red.left - o.x) % s == 0 && (red.top - o.y) % s == 0,
         "the red dot's box lies on the grid of logical pixels");
  if (!expect.anyRadius)
    Expect(std::max(std::abs(dx), std::abs(dy)) == expect.halfSide,
           "the red dot lies on the square of half side " + std::to_string(expect.halfSide) +
               ": offset (" + std::to_string(dx) + "," + std::to_string(dy) + ")");

  // Everything else in the drawing area is background.
  const Rect centreBox = expect.centre ? blackBox : Rect();
  int strayTransparent = 0;
  Rect strayBox;
  std::map<Colour, int> strayColours;
  for (int y = drawing.top; y <= drawing.bottom; ++y)
    for (int x = drawing.left; x <= drawing.right; ++x) {
      const Colour c = image.At(x, y);
      if (!drawn(x, y) || centreBox.Contains(x, y) || red.Contains(x, y) || c == background)
        continue;
      ++stray_;
      strayTransparent += AlphaOf(c) != 255;
      strayBox.Add(x, y);
      ++strayColours[c];
    }
  std::string colours;
  for (const auto& [c, n] : strayColours) {
    if (colours.size() > 120) {
      colours += " ...";
      break;
    }
    colours += " " + Hex(c) + " x" + std::to_string(n);
  }
  Expect(stray_ == 0, "the rest of the drawing area is background: " + std::to_string(stray_) +
                          " other pixels (" + std::to_string(strayTransparent) +
                          " transparent) within " + strayBox.Text() + colours);
  return failures_ > 0 ? Verdict::Fail : Verdict::Pass;
}

}  // namespace picture
