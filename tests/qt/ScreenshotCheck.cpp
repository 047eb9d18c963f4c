// Checks a screenshot of the program's window, taken of the window itself: the panel where the
// description puts it (after the density step), the black centre dot's 8 x 8 box at the centre the
// program computes from the outer size, the red dot on the square of half side 70 about it, and the
// window's background everywhere else.
//
//   screenshot_check [--size WxH] [--no-centre] [--any-radius] <picture.png>
//
// --size: the window's size, when it was resized (default 700 x 559); the panel and the dots stay
// where they were. --no-centre: the window system's repaint has just wiped the centre dot, so
// there must be none. --any-radius: the red dot may lie anywhere, not only on the square of half
// side 70. Whatever the options, no red pixel may show on the panel or its controls.
//
// Exit code 0 when every check holds, 1 when one fails, 3 when the red dot is (partly) hidden under
// the panel, so that the picture says nothing about it: take another one.
#include <QColor>
#include <QImage>
#include <QRect>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr int kOuterWidth = 700, kOuterHeight = 559;
constexpr int kHalfSide = 70;
constexpr QRgb kBlack = 0xFF000000, kRed = 0xFFFF0000;

int failures = 0;

void Check(bool ok, const std::string& what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
  if (!ok) ++failures;
}

// The description's edges rescaled by m/16, each rounded half away from zero.
int Scaled(int edge, int m) {
  const double v = static_cast<double>(edge) * m / 16.0;
  return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

struct Panel {
  int m;
  QRect rect;  // left may lie outside the window
};

// Whether a row or column is all of one colour; a red dot passing beside the panel may stand
// where the background is looked for.
bool Row(const QImage& image, int y, int x0, int x1, QRgb colour, bool redToo = false) {
  if (y < 0 || y >= image.height()) return false;
  for (int x = std::max(0, x0); x <= x1 && x < image.width(); ++x)
    if (image.pixel(x, y) != colour && !(redToo && image.pixel(x, y) == kRed)) return false;
  return true;
}

bool Column(const QImage& image, int x, int y0, int y1, QRgb colour, bool redToo = false) {
  if (x < 0 || x >= image.width()) return false;
  for (int y = y0; y <= y1; ++y)
    if (image.pixel(x, y) != colour && !(redToo && image.pixel(x, y) == kRed)) return false;
  return true;
}

// The panel Panel1 (-8, 448, 689 x 73 in the description) with its raised one-pixel bevel: light
// top edge, dark bottom and right edges, the background just outside it.
std::optional<Panel> FindPanel(const QImage& image, QRgb background) {
  for (int m = 6; m <= 40; ++m) {
    const QRect r(QPoint(Scaled(-8, m), Scaled(448, m)),
                  QPoint(Scaled(681, m) - 1, Scaled(521, m) - 1));
    if (r.bottom() + 1 >= image.height() || r.right() + 1 >= image.width()) continue;
    const QRgb light = image.pixel(std::max(0, r.left()) + 2, r.top());
    const QRgb dark = image.pixel(r.right(), r.top() + 2);
    if (light == background || dark == background || light == dark) continue;
    if (Row(image, r.top(), r.left(), r.right() - 1, light) &&
        Row(image, r.bottom(), r.left(), r.right(), dark) &&
        Column(image, r.right(), r.top(), r.bottom(), dark) &&
        Row(image, r.top() - 1, r.left(), r.right() + 1, background, true) &&
        Row(image, r.bottom() + 1, r.left(), r.right() + 1, background, true) &&
        Column(image, r.right() + 1, r.top(), r.bottom(), background, true))
      return Panel{m, r};
  }
  return std::nullopt;
}

QRect BoxOf(const QImage& image, QRgb colour, const QRect& within, int& count) {
  QRect box;
  count = 0;
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x)
      if (image.pixel(x, y) == colour) {
        box |= QRect(x, y, 1, 1);
        ++count;
      }
  return box;
}

std::string Text(const QRect& r) {
  return "(" + std::to_string(r.left()) + "," + std::to_string(r.top()) + ")-(" +
         std::to_string(r.right()) + "," + std::to_string(r.bottom()) + ")";
}

}  // namespace

int main(int argc, char** argv) {
  int width = kOuterWidth, height = kOuterHeight;
  bool centre = true, anyRadius = false;
  const char* file = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) file = nullptr, i = argc;
    } else if (arg == "--no-centre") {
      centre = false;
    } else if (arg == "--any-radius") {
      anyRadius = true;
    } else if (file == nullptr && !arg.starts_with("--")) {
      file = argv[i];
    } else {
      file = nullptr;
      break;
    }
  }
  if (file == nullptr) {
    std::fprintf(stderr, "usage: %s [--size WxH] [--no-centre] [--any-radius] <picture.png>\n",
                 argv[0]);
    return 2;
  }
  QImage image;
  if (!image.load(QString::fromLocal8Bit(file))) {
    std::fprintf(stderr, "cannot read %s\n", file);
    return 2;
  }
  image = image.convertToFormat(QImage::Format_RGB32);
  Check(image.width() == width && image.height() == height,
        "the window is " + std::to_string(width) + " x " + std::to_string(height) +
            " (no frame without a window manager): " + std::to_string(image.width()) + " x " +
            std::to_string(image.height()));
  if (failures > 0) return 1;

  // The background: the colour of the window's top left corner, far from both dots.
  const QRgb background = image.pixel(2, 2);
  std::printf("background #%06x\n", background & 0xFFFFFF);

  const std::optional<Panel> panel = FindPanel(image, background);
  Check(panel.has_value(), "the panel with its raised bevel where the description puts it");
  if (!panel) return 1;
  const QRect& p = panel->rect;
  std::printf("panel %s, scale %d/16\n", Text(p).c_str(), panel->m);
  Check(image.pixel(p.right() - 3, p.top() + 3) == background &&
            image.pixel(p.right() - 3, p.bottom() - 3) == background,
        "the panel's face has the window's background colour");

  const int centreX = kOuterWidth / 2;
  const int centreY = (kOuterHeight - p.height()) / 2;
  const QRect drawing(0, 0, image.width(), p.top());
  int count = 0;
  const QRect black = BoxOf(image, kBlack, drawing, count);
  if (centre) {
    Check(black == QRect(centreX - 4, centreY - 4, 8, 8),
          "the black centre dot fills the 8 x 8 box about (" + std::to_string(centreX) + "," +
              std::to_string(centreY) + "): " + Text(black));
    Check(count == 52, "the centre dot is a solid disc of 52 pixels: " + std::to_string(count));
  } else {
    Check(count == 0, "no centre dot after the repaint: " + std::to_string(count) + " pixels");
  }

  // The controls are windows of their own: the drawing never covers them.
  BoxOf(image, kRed, p & image.rect(), count);
  Check(count == 0, "no red pixel on the panel: " + std::to_string(count));
  const QRect red = BoxOf(image, kRed, QRect(0, 0, image.width(), image.height()), count);
  if (red.isEmpty() || (red.bottom() >= p.top() - 1 && red.top() <= p.bottom() + 1 &&
                        red.right() >= p.left() - 1 && red.left() <= p.right() + 1)) {
    std::printf("the red dot is hidden under the panel: %s\n", Text(red).c_str());
    return failures > 0 ? 1 : 3;
  }
  const int dx = red.left() + 4 - centreX, dy = red.top() + 4 - centreY;
  Check(red.width() == 8 && red.height() == 8 && count == 52,
        "the red dot is a 52-pixel disc in an 8 x 8 box: " + Text(red) + ", " +
            std::to_string(count) + " pixels");
  if (!anyRadius)
    Check(std::max(std::abs(dx), std::abs(dy)) == kHalfSide,
          "the red dot lies on the square of half side 70: offset (" + std::to_string(dx) + "," +
              std::to_string(dy) + ")");

  // Everything outside the panel and the two dots is background.
  int stray = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!p.contains(x, y) && !black.contains(x, y) && !red.contains(x, y) &&
          image.pixel(x, y) != background)
        ++stray;
  Check(stray == 0,
        "the rest of the window is background: " + std::to_string(stray) + " other pixels");
  return failures > 0 ? 1 : 0;
}
