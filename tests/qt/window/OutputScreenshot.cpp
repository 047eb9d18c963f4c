#include "OutputScreenshot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "components/Graphics.h"

namespace outputshot {
namespace {

// The outer size the program computes its centre from, whatever the window's size now.
constexpr int kOuterWidth = 700, kOuterHeight = 559;
constexpr QRgb kBlack = 0xFF000000, kRed = 0xFFFF0000;

// The 8 x 8 box whose disc of 52 pixels (the box without three pixels at each corner) the
// layer's ellipse rule gives, as the Windows tests' picture check takes it too.
constexpr components::TRect kDiscBox{0, 0, 8, 8};

std::string Hex(QRgb c) {
  char text[16];
  std::snprintf(text, sizeof text, "#%08x", c);
  return text;
}

std::string Text(const QRect& r) {
  if (r.isEmpty()) return "(none)";
  return "(" + std::to_string(r.left()) + "," + std::to_string(r.top()) + ")-(" +
         std::to_string(r.right()) + "," + std::to_string(r.bottom()) + ")";
}

// The description's edges rescaled by m/16, each rounded half away from zero.
int Scaled(int edge, int m) {
  const double v = static_cast<double>(edge) * m / 16.0;
  return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

// Whether the row holds only the colour (or the other one given).
bool Row(const QImage& image, int y, int x0, int x1, QRgb colour, QRgb orColour = 0) {
  if (y < 0 || y >= image.height() || x1 >= image.width()) return false;
  for (int x = std::max(0, x0); x <= x1; ++x)
    if (image.pixel(x, y) != colour && image.pixel(x, y) != orColour) return false;
  return true;
}

bool Column(const QImage& image, int x, int y0, int y1, QRgb colour, QRgb orColour = 0) {
  if (x < 0 || x >= image.width() || y0 < 0 || y1 >= image.height()) return false;
  for (int y = y0; y <= y1; ++y)
    if (image.pixel(x, y) != colour && image.pixel(x, y) != orColour) return false;
  return true;
}

// The client area's origin in the picture, the density step m/16 and the panel's rectangle in
// the picture (its left edge lies outside the client area).
struct Client {
  QPoint origin;
  int m = 16;
  QRect panel;
  int panelHeight = 0;  // in logical pixels
};

// The panel Panel1 (-8, 448, 689 x 73 in the description) with its raised bevel: light top edge,
// dark bottom and right edges, the background just outside them. A logical pixel is s x s device
// pixels; the bevel's lines lie at the panel's outer device rows and columns, however thick.
std::optional<Client> FindClient(const QImage& image, const QRect& window, int s, QRgb background) {
  for (int oy = window.top(); oy <= window.top() + 64 * s; ++oy)
    for (int ox = window.left(); ox <= window.left() + 16 * s; ++ox)
      for (int m = 6; m <= 40; ++m) {
        const QRect logical(QPoint(Scaled(-8, m), Scaled(448, m)),
                            QPoint(Scaled(681, m) - 1, Scaled(521, m) - 1));
        const int left = std::max(ox, ox + s * logical.left());
        const int top = oy + s * logical.top();
        const int right = ox + s * (logical.right() + 1) - 1;
        const int bottom = oy + s * (logical.bottom() + 1) - 1;
        if (right + 1 > window.right() || bottom + 1 > window.bottom()) continue;
        const QRgb light = image.pixel(left + 2 * s, top);
        const QRgb dark = image.pixel(right, top + 2 * s);
        if (light == background || dark == background || light == dark) continue;
        if (Row(image, top, left, right - s, light) && Row(image, bottom, left, right, dark) &&
            Column(image, right, top + s, bottom, dark) &&
            // The red dot may pass just outside it, at a large radius below and beside it too.
            Row(image, top - 1, left, right + 1, background, kRed) &&
            Row(image, bottom + 1, left, right + 1, background, kRed) &&
            Column(image, right + 1, top, bottom, background, kRed))
          return Client{QPoint(ox, oy), m, QRect(QPoint(left, top), QPoint(right, bottom)),
                        logical.height()};
      }
  return std::nullopt;
}

}  // namespace

bool IsDisc(const QImage& image, const QRect& box, int s, QRgb colour, QRgb background,
            std::string& what) {
  const int n = 8 * s;
  if (box.width() != n || box.height() != n) {
    what = "its box " + Text(box) + " is not " + std::to_string(n) + " x " + std::to_string(n);
    return false;
  }
  std::vector<std::vector<bool>> in(n, std::vector<bool>(n, false));
  int count = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const QRgb c = image.pixel(box.left() + x, box.top() + y);
      if (c != colour && c != background) {
        what = "a pixel " + Hex(c) + " at (" + std::to_string(box.left() + x) + "," +
               std::to_string(box.top() + y) + ") is neither the dot's colour nor the background";
        return false;
      }
      in[y][x] = c == colour;
      count += c == colour;
    }
  bool blocks = true;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const int row = y / s, col = x / s;
      blocks = blocks && in[y][x] == components::EllipseCovers(kDiscBox, col, row);
    }
  if (blocks) {
    what = s == 1 ? "the 52-pixel disc"
                  : "the 52-pixel disc in " + std::to_string(s) + " x " + std::to_string(s) +
                        " blocks (" + std::to_string(count) + " pixels)";
    return true;
  }
  if (s == 1) {
    what = "not the 52-pixel disc (" + std::to_string(count) + " pixels)";
    return false;
  }
  // A finer disc: symmetric about both axes and both diagonals, each row one run that widens
  // towards the middle, the middle rows spanning the box, the corners free.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (in[y][x] != in[y][n - 1 - x] || in[y][x] != in[n - 1 - y][x] || in[y][x] != in[x][y]) {
        what = "not symmetric (" + std::to_string(count) + " pixels)";
        return false;
      }
  int previous = 0;
  for (int y = 0; y < n / 2; ++y) {
    int first = n, last = -1;
    for (int x = 0; x < n; ++x)
      if (in[y][x]) {
        first = std::min(first, x);
        last = x;
      }
    const int width = last - first + 1;
    for (int x = first; x <= last; ++x)
      if (!in[y][x]) {
        what = "row " + std::to_string(y) + " has a gap";
        return false;
      }
    if (last < 0 || width < previous) {
      what = "row " + std::to_string(y) + " does not widen towards the middle";
      return false;
    }
    previous = width;
  }
  if (previous != n || in[0][0]) {
    what = "the middle rows do not span the box, or a corner is filled";
    return false;
  }
  what = "a finer solid symmetric disc of " + std::to_string(count) + " pixels";
  return true;
}

void OutputScreenshot::Say(const std::string& line) {
  report_ += line + "\n";
}

void OutputScreenshot::Expect(bool ok, const std::string& what) {
  Say((ok ? "ok: " : "FAILED: ") + what);
  if (!ok) ++failures_;
}

Verdict OutputScreenshot::Check(const QImage& picture, int s, std::optional<QRgb> wallpaper,
                                const Expectation& expect) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  // The window: every pixel that is not the wallpaper, or the whole picture of the window itself.
  QRect window = wallpaper ? QRect() : image.rect(), seeThrough;
  int& transparent = transparent_;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (wallpaper && c != *wallpaper) window |= QRect(x, y, 1, 1);
      if (qAlpha(c) != 255) {
        seeThrough |= QRect(x, y, 1, 1);
        ++transparent;
      }
    }
  if (window.isEmpty()) {
    Say("no window in the picture yet");
    return Verdict::NoWindow;
  }
  Say("picture " + std::to_string(image.width()) + " x " + std::to_string(image.height()) +
      ", window " + Text(window));
  Expect(transparent == 0, "no pixel of the picture is transparent: " +
                               std::to_string(transparent) + " are, within " + Text(seeThrough));
  const QSize outer = expect.window * s;
  Expect(window.size() == outer, "the window is " + std::to_string(outer.width()) + " x " +
                                     std::to_string(outer.height()) +
                                     " with its frame: " + std::to_string(window.width()) + " x " +
                                     std::to_string(window.height()));

  // The window's background: its most frequent colour.
  std::map<QRgb, int> histogram;
  for (int y = window.top(); y <= window.bottom(); ++y)
    for (int x = window.left(); x <= window.right(); ++x) ++histogram[image.pixel(x, y)];
  const QRgb background =
      std::max_element(histogram.begin(), histogram.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  Say("background " + Hex(background));

  const std::optional<Client> client = FindClient(image, window, s, background);
  Expect(client.has_value(), "the panel with its raised bevel where the description puts it");
  if (!client) return Verdict::Fail;
  const QPoint o = client->origin;
  const QRect& p = client->panel;
  Say("client area at (" + std::to_string(o.x()) + "," + std::to_string(o.y()) + "), frame " +
      std::to_string(o.x() - window.left()) + " left, " + std::to_string(o.y() - window.top()) +
      " above; panel " + Text(p) + ", scale " + std::to_string(client->m) + "/16");

  if (wallpaper) {
    // On the output, the toolkit draws the window's frame around the client area.
    const int beside = o.x() - window.left(), above = o.y() - window.top();
    Expect(beside > 0 && above > beside,
           "the window has its frame, a title bar above the client area and a border beside it: " +
               std::to_string(above) + " above, " + std::to_string(beside) + " beside");
  }
  Expect(image.pixel(p.right() - 3 * s, p.top() + 3 * s) == background &&
             image.pixel(p.right() - 3 * s, p.bottom() - 3 * s) == background,
         "the panel's face has the window's background colour");
  // The drawing never covers the panel and its controls.
  for (int y = p.top(); y <= p.bottom(); ++y)
    for (int x = p.left(); x <= p.right(); ++x) redOnPanel_ += image.pixel(x, y) == kRed;
  Expect(redOnPanel_ == 0, "no red pixel on the panel: " + std::to_string(redOnPanel_));

  // The client area: the frame's sides and bottom are alike, so it ends as far from the window's
  // right and bottom edges as it begins from its left one. Everything of it but the panel is the
  // drawing area.
  const int side = o.x() - window.left();
  const QRect drawing(o, QPoint(window.right() - side, window.bottom() - side));
  Say("client area " + Text(drawing));
  const auto drawn = [&](int x, int y) { return drawing.contains(x, y) && !p.contains(x, y); };

  const int centreX = kOuterWidth / 2;
  const int centreY = (kOuterHeight - client->panelHeight) / 2;
  const QRect blackBox(o.x() + s * (centreX - 4), o.y() + s * (centreY - 4), 8 * s, 8 * s);
  QRect black, red;
  int blackCount = 0;
  for (int y = drawing.top(); y <= drawing.bottom(); ++y)
    for (int x = drawing.left(); x <= drawing.right(); ++x) {
      if (!drawn(x, y)) continue;
      if (image.pixel(x, y) == kBlack) {
        black |= QRect(x, y, 1, 1);
        ++blackCount;
      }
      if (image.pixel(x, y) == kRed) red |= QRect(x, y, 1, 1);
    }
  std::string what;
  if (expect.centre) {
    Expect(black == blackBox, "the black centre dot's box is the one about (" +
                                  std::to_string(centreX) + "," + std::to_string(centreY) +
                                  "): " + Text(black) + ", expected " + Text(blackBox));
    const bool blackDisc = IsDisc(image, blackBox, s, kBlack, background, what);
    blackDisc_ = what;
    Expect(blackDisc, "the black centre dot: " + what);
  } else {
    Expect(blackCount == 0, "no centre dot after the repaint: " + std::to_string(blackCount) +
                                " black pixels within " + Text(black));
  }

  // The red dot is hidden when its box touches the panel.
  if (red.isEmpty() || red.intersects(p.adjusted(-1, -1, 1, 1))) {
    Say("the red dot is hidden under the panel: " + Text(red));
    return failures_ > 0 ? Verdict::Fail : Verdict::RedDotHidden;
  }
  Say("red dot at " + Text(red));
  redDot_ = red;
  const bool redDisc = IsDisc(image, red, s, kRed, background, what);
  redDisc_ = what;
  Expect(redDisc, "the red dot: " + what);
  const int dx = (red.left() - o.x()) / s + 4 - centreX;
  const int dy = (red.top() - o.y()) / s + 4 - centreY;
  Expect((red.left() - o.x()) % s == 0 && (red.top() - o.y()) % s == 0,
         "the red dot's box lies on the grid of logical pixels");
  if (!expect.anyRadius)
    Expect(std::max(std::abs(dx), std::abs(dy)) == expect.halfSide,
           "the red dot lies on the square of half side " + std::to_string(expect.halfSide) +
               ": offset (" + std::to_string(dx) + "," + std::to_string(dy) + ")");

  // Everything else in the drawing area is background.
  const QRect centreBox = expect.centre ? blackBox : QRect();
  int& stray = stray_;
  int strayTransparent = 0;
  QRect strayBox;
  std::map<QRgb, int> strayColours;
  for (int y = drawing.top(); y <= drawing.bottom(); ++y)
    for (int x = drawing.left(); x <= drawing.right(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (!drawn(x, y) || centreBox.contains(x, y) || red.contains(x, y) || c == background)
        continue;
      ++stray;
      strayTransparent += qAlpha(c) != 255;
      strayBox |= QRect(x, y, 1, 1);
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
  Expect(stray == 0, "the rest of the drawing area is background: " + std::to_string(stray) +
                         " other pixels (" + std::to_string(strayTransparent) +
                         " transparent) within " + Text(strayBox) + colours);
  return failures_ > 0 ? Verdict::Fail : Verdict::Pass;
}

}  // namespace outputshot
