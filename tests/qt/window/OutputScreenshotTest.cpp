// The checks of a picture of the window on pictures made for them: a window with the toolkit's
// frame on a wallpaper, or the window itself without a frame, its panel's bevel at the place the
// description gives at the density step 12/16, and the two dots, right or wrong in one way each.
#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>
#include <string>

#include "OutputScreenshot.h"

using outputshot::OutputScreenshot;
using outputshot::Verdict;

namespace {

constexpr QRgb kWallpaper = 0xFF0000FF, kBackground = 0xFFEFEFEF, kLight = 0xFFFFFFFF,
               kDark = 0xFFA0A0A0, kBlack = 0xFF000000, kRed = 0xFFFF0000, kClear = 0x00000000;

// The 8 x 8 disc of 52 pixels, row by row: the first and last column of each row.
constexpr int kDiscRow[8][2] = {{2, 5}, {1, 6}, {0, 7}, {0, 7}, {0, 7}, {0, 7}, {1, 6}, {2, 5}};

enum class Disc { Blocks, Circle, Square };

// A picture of the output: the window at (100, 50) logical with a frame of 3 pixels at the sides
// and 30 above, the client area at the density step 12/16 (panel top 336, height 55, so the centre
// is (350, 252)), the black dot at the centre and the red dot on its square.
struct Picture {
  int s = 1;
  QImage image;
  QPoint origin;  // of the client area, in device pixels

  // framed: on the wallpaper with a frame; else the picture is the client area alone, of the size
  // given.
  // decorated: the frame around the client area, else the client area fills the window on the
  // wallpaper.
  explicit Picture(int scale, bool framed = true, QSize window = QSize(700, 559),
                   bool decorated = true)
      : s(scale), image(framed ? QSize(1024, 640) * scale : window * scale, QImage::Format_ARGB32) {
    image.fill(kWallpaper);
    if (framed) {
      Fill(QRect(100 * s, 50 * s, 700 * s, 559 * s), kBackground);
      origin = decorated ? QPoint(103 * s, 80 * s) : QPoint(100 * s, 50 * s);
    } else {
      image.fill(kBackground);
      origin = QPoint(0, 0);
    }
    // The panel from x -6 (outside the client area) to 510, y 336 to 390, raised.
    const int left = origin.x(), top = origin.y() + 336 * s;
    const int right = origin.x() + 511 * s - 1, bottom = origin.y() + 391 * s - 1;
    Fill(QRect(QPoint(left, top), QPoint(right, top + s - 1)), kLight);
    Fill(QRect(QPoint(right - s + 1, top), QPoint(right, bottom)), kDark);
    Fill(QRect(QPoint(left, bottom - s + 1), QPoint(right, bottom)), kDark);
    Dot(QPoint(346, 248), kBlack, Disc::Blocks);
    Dot(QPoint(416, 228), kRed, Disc::Blocks);  // 70 right of the centre, 20 above it
  }

  void Fill(const QRect& r, QRgb c) {
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) image.setPixel(x, y, c);
  }

  // The device pixel of a logical point of the client area.
  QPoint Device(QPoint logical) const { return origin + logical * s; }

  // A dot whose 8 x 8 box starts at the logical point.
  void Dot(QPoint box, QRgb c, Disc disc) {
    const int n = 8 * s;
    const QPoint at = Device(box);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        bool in = true;
        if (disc == Disc::Blocks) {
          in = x / s >= kDiscRow[y / s][0] && x / s <= kDiscRow[y / s][1];
        } else if (disc == Disc::Circle) {
          const double dx = x + 0.5 - n / 2.0, dy = y + 0.5 - n / 2.0;
          in = dx * dx + dy * dy <= n * n / 4.0;
        }
        image.setPixel(at.x() + x, at.y() + y, in ? c : kBackground);
      }
  }
};

struct Case {
  const char* name;
  int s;
  std::function<void(Picture&)> change;
  Verdict verdict;
  int transparent, stray;
  const char* blackDisc;  // a part of what the check says of each dot
  const char* redDisc;
};

// The 12 corner pixels of a dot's 8 x 8 box, the ones a drawing that leaves corners transparent
// clears.
void ClearCorners(Picture& p, QPoint box) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (x < kDiscRow[y][0] || x > kDiscRow[y][1])
        p.image.setPixel(p.Device(box + QPoint(x, y)), kClear);
}

const Case kCases[] = {
    {"TwoExactDiscs", 1, nullptr, Verdict::Pass, 0, 0, "the 52-pixel disc", "the 52-pixel disc"},
    {"BlocksAtScaleTwo", 2, nullptr, Verdict::Pass, 0, 0, "in 2 x 2 blocks", "in 2 x 2 blocks"},
    {"FinerDiscsAtScaleTwo", 2,
     [](Picture& p) {
       p.Dot(QPoint(346, 248), kBlack, Disc::Circle);
       p.Dot(QPoint(416, 228), kRed, Disc::Circle);
     },
     Verdict::Pass, 0, 0, "finer", "finer"},
    // Transparent corners about both dots and along a square the red dot has left.
    {"TransparentCornersAndTrail", 1,
     [](Picture& p) {
       ClearCorners(p, QPoint(346, 248));
       ClearCorners(p, QPoint(416, 228));
       ClearCorners(p, QPoint(416, 240));
     },
     Verdict::Fail, 36, 12, "neither the dot's colour nor the background",
     "neither the dot's colour nor the background"},
    {"TransparentCornersAtScaleTwo", 2,
     [](Picture& p) {
       for (int y = 0; y < 2; ++y)
         for (int x = 0; x < 2; ++x)
           p.image.setPixel(p.Device(QPoint(416, 228)) + QPoint(x, y), kClear);
     },
     Verdict::Fail, 4, 0, "in 2 x 2 blocks", "neither"},
    {"AStrayPixelInTheDrawingArea", 1,
     [](Picture& p) { p.image.setPixel(p.Device(QPoint(10, 10)), 0xFF101010); }, Verdict::Fail, 0,
     1, "the 52-pixel disc", "the 52-pixel disc"},
    {"ASquareForADisc", 1, [](Picture& p) { p.Dot(QPoint(416, 228), kRed, Disc::Square); },
     Verdict::Fail, 0, 0, "the 52-pixel disc", "not the 52-pixel disc"},
    {"ALopsidedDiscAtScaleTwo", 2,
     [](Picture& p) { p.image.setPixel(p.Device(QPoint(416, 228)) + QPoint(2, 8), kBackground); },
     Verdict::Fail, 0, 0, "in 2 x 2 blocks", "not symmetric"},
    {"TheRedDotOffItsSquare", 1,
     [](Picture& p) {
       p.Fill(QRect(p.Device(QPoint(416, 228)), QSize(8, 8)), kBackground);
       p.Dot(QPoint(406, 228), kRed, Disc::Blocks);  // 60 right of the centre
     },
     Verdict::Fail, 0, 0, "the 52-pixel disc", "the 52-pixel disc"},
    {"TheRedDotUnderThePanel", 1,
     [](Picture& p) {
       p.Fill(QRect(p.Device(QPoint(416, 228)), QSize(8, 8)), kBackground);
       p.Dot(QPoint(416, 328), kRed, Disc::Blocks);  // its last row just above the panel
     },
     Verdict::RedDotHidden, 0, 0, "the 52-pixel disc", ""},
    // The window at its size on the output, but without the toolkit's frame: the client area
    // fills it.
    {"NoFrameOnTheOutput", 1, [](Picture& p) { p = Picture(1, true, QSize(700, 559), false); },
     Verdict::Fail, 0, 0, "the 52-pixel disc", "the 52-pixel disc"},
    {"NoWindowYet", 1, [](Picture& p) { p.image.fill(kWallpaper); }, Verdict::NoWindow, 0, 0, "",
     ""},
};

class OutputScreenshotTest : public ::testing::TestWithParam<Case> {};

TEST_P(OutputScreenshotTest, TellsTheRightPictureFromTheWrongOnes) {
  const Case& c = GetParam();
  Picture picture(c.s);
  if (c.change) c.change(picture);
  OutputScreenshot check;
  EXPECT_EQ(check.Check(picture.image, c.s, kWallpaper), c.verdict) << check.Report();
  EXPECT_EQ(check.TransparentPixels(), c.transparent) << check.Report();
  EXPECT_EQ(check.StrayPixels(), c.stray) << check.Report();
  EXPECT_NE(check.BlackDisc().find(c.blackDisc), std::string::npos) << check.Report();
  EXPECT_NE(check.RedDisc().find(c.redDisc), std::string::npos) << check.Report();
  if (c.verdict == Verdict::Pass) {
    EXPECT_EQ(check.RedDot(), QRect(picture.Device(QPoint(416, 228)), QSize(8 * c.s, 8 * c.s)));
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, OutputScreenshotTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

// Pictures of the window itself (an X window without a frame), checked with what a test expects
// of them: a size after a resize, no centre dot after a repaint, a red dot at any radius or on the
// square of another radius.
struct WindowCase {
  const char* name;
  QSize window;
  outputshot::Expectation expect;
  std::function<void(Picture&)> change;
  Verdict verdict;
  int redOnPanel;
};

const WindowCase kWindowCases[] = {
    {"AsItStarts", QSize(700, 559), {}, nullptr, Verdict::Pass, 0},
    {"EnlargedWithBackgroundStrips", QSize(800, 640), {QSize(800, 640)}, nullptr, Verdict::Pass, 0},
    {"EnlargedButCheckedAtTheOldSize", QSize(800, 640), {}, nullptr, Verdict::Fail, 0},
    {"AStrayPixelInAnUncoveredStrip",
     QSize(800, 640),
     {QSize(800, 640)},
     [](Picture& p) { p.image.setPixel(790, 600, 0xFF101010); },
     Verdict::Fail,
     0},
    {"TheCentreDotWipedAsExpected",
     QSize(700, 559),
     {QSize(700, 559), false},
     [](Picture& p) { p.Fill(QRect(p.Device(QPoint(346, 248)), QSize(8, 8)), kBackground); },
     Verdict::Pass,
     0},
    {"TheCentreDotStillThereAfterTheRepaint",
     QSize(700, 559),
     {QSize(700, 559), false},
     nullptr,
     Verdict::Fail,
     0},
    {"ARedDotOffItsSquareAtAnyRadius",
     QSize(700, 559),
     {QSize(700, 559), true, true},
     [](Picture& p) {
       p.Fill(QRect(p.Device(QPoint(416, 228)), QSize(8, 8)), kBackground);
       p.Dot(QPoint(500, 100), kRed, Disc::Blocks);
     },
     Verdict::Pass,
     0},
    {"ARedDotBesideThePanel",
     QSize(700, 559),
     {QSize(700, 559), true, true},
     [](Picture& p) {
       p.Fill(QRect(p.Device(QPoint(416, 228)), QSize(8, 8)), kBackground);
       p.Dot(QPoint(560, 360), kRed, Disc::Blocks);  // right of the panel, below its top
     },
     Verdict::Pass,
     0},
    {"ARedDotJustBelowThePanel",
     QSize(700, 559),
     {QSize(700, 559), true, true},
     [](Picture& p) {
       p.Fill(QRect(p.Device(QPoint(416, 228)), QSize(8, 8)), kBackground);
       p.Dot(QPoint(300, 391), kRed, Disc::Blocks);  // its top row on the row below the panel
     },
     Verdict::RedDotHidden,
     0},
    // At a typed radius of 30 the square's half side is 21.
    {"ARedDotOnTheSquareOfATypedRadius",
     QSize(700, 559),
     {QSize(700, 559), true, false, 21},
     [](Picture& p) {
       p.Fill(QRect(p.Device(QPoint(416, 228)), QSize(8, 8)), kBackground);
       p.Dot(QPoint(346 - 21, 248 + 9), kRed, Disc::Blocks);  // 21 left of the centre, 9 below
     },
     Verdict::Pass,
     0},
    {"TheStartSquareCheckedAtATypedRadius",
     QSize(700, 559),
     {QSize(700, 559), true, false, 21},
     nullptr,
     Verdict::Fail,
     0},
    {"RedOverThePanel",
     QSize(700, 559),
     {QSize(700, 559), true, true},
     [](Picture& p) {
       p.Fill(QRect(p.Device(QPoint(416, 228)), QSize(8, 8)), kBackground);
       p.Dot(QPoint(200, 350), kRed, Disc::Blocks);  // drawn over the panel's face
     },
     Verdict::Fail,
     52},
};

class WindowPictureTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowPictureTest, TellsTheRightPictureFromTheWrongOnes) {
  const WindowCase& c = GetParam();
  Picture picture(1, false, c.window);
  if (c.change) c.change(picture);
  OutputScreenshot check;
  EXPECT_EQ(check.Check(picture.image, 1, std::nullopt, c.expect), c.verdict) << check.Report();
  EXPECT_EQ(check.RedOnPanel(), c.redOnPanel) << check.Report();
}

INSTANTIATE_TEST_SUITE_P(Pictures, WindowPictureTest, ::testing::ValuesIn(kWindowCases),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
