// The picture checks on pictures made for them: a window with the toolkit's frame on a
// wallpaper, or the window itself without a frame, its panel's bevel at the place the description
// gives at the density step 12/16, and the two dots, right or wrong in one way each; and the
// client area alone as the Windows tests crop it, at the program's scale and at device resolution.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "ClientCheck.h"
#include "Image.h"
#include "WindowCheck.h"
#include "components/Graphics.h"

using picture::Colour;
using picture::Image;
using picture::Point;
using picture::Rect;
using picture::Verdict;
using picture::WindowCheck;

namespace {

constexpr Colour kWallpaper = 0xFF0000FF, kBackground = 0xFFEFEFEF, kLight = 0xFFFFFFFF,
                 kDark = 0xFFA0A0A0, kBlack = 0xFF000000, kRed = 0xFFFF0000, kClear = 0x00000000;

// The 8 x 8 disc of 52 pixels, row by row: the first and last column of each row, written out
// here so that the checks' rule is held against a picture made without it.
constexpr int kDiscRow[8][2] = {{2, 5}, {1, 6}, {0, 7}, {0, 7}, {0, 7}, {0, 7}, {1, 6}, {2, 5}};

// Blocks: the 52-pixel disc in s x s blocks. Circle: a finer disc of the 8s x 8s box, as a
// toolkit's own ellipse draws it. Square: the whole box.
enum class Disc { Blocks, Circle, Square };

bool InDisc(Disc disc, int s, int x, int y) {
  const int n = 8 * s;
  if (disc == Disc::Blocks) return x / s >= kDiscRow[y / s][0] && x / s <= kDiscRow[y / s][1];
  if (disc == Disc::Circle) {
    const double dx = x + 0.5 - n / 2.0, dy = y + 0.5 - n / 2.0;
    return dx * dx + dy * dy <= n * n / 4.0;
  }
  return true;
}

Point operator+(Point a, Point b) {
  return {a.x + b.x, a.y + b.y};
}

// A picture of the output: the window at (100, 50) logical with a frame of 3 pixels at the sides
// and 30 above, the client area at the density step 12/16 (panel top 336, height 55, so the centre
// is (350, 252)), the black dot at the centre and the red dot on its square.
struct Picture {
  int s = 1;
  Image image;
  Point origin;  // of the client area, in device pixels

  // framed: on the wallpaper; else the picture is the client area alone, of the size given.
  // decorated: the frame around the client area, else the client area fills the window on the
  // wallpaper.
  explicit Picture(int scale, bool framed = true, int width = 700, int height = 559,
                   bool decorated = true)
      : s(scale),
        image(framed ? 1024 * scale : width * scale, framed ? 640 * scale : height * scale,
              kWallpaper) {
    if (framed) {
      image.Fill(Rect::At(100 * s, 50 * s, 700 * s, 559 * s), kBackground);
      origin = decorated ? Point{103 * s, 80 * s} : Point{100 * s, 50 * s};
    } else {
      image.Fill(image.Bounds(), kBackground);
      origin = {0, 0};
    }
    // The panel from x -6 (outside the client area) to 510, y 336 to 390, raised.
    const int left = origin.x, top = origin.y + 336 * s;
    const int right = origin.x + 511 * s - 1, bottom = origin.y + 391 * s - 1;
    image.Fill({left, top, right, top + s - 1}, kLight);
    image.Fill({right - s + 1, top, right, bottom}, kDark);
    image.Fill({left, bottom - s + 1, right, bottom}, kDark);
    Dot({346, 248}, kBlack, Disc::Blocks);
    Dot({416, 228}, kRed, Disc::Blocks);  // 70 right of the centre, 20 above it
  }

  // The device pixel of a logical point of the client area.
  Point Device(Point logical) const { return {origin.x + logical.x * s, origin.y + logical.y * s}; }
  void Set(Point device, Colour c) { image.Set(device.x, device.y, c); }
  // Clears the 8 x 8 box at the logical point to the background.
  void Erase(Point box) {
    const Point at = Device(box);
    image.Fill(Rect::At(at.x, at.y, 8 * s, 8 * s), kBackground);
  }

  // A dot whose 8 x 8 box starts at the logical point.
  void Dot(Point box, Colour c, Disc disc) {
    const Point at = Device(box);
    for (int y = 0; y < 8 * s; ++y)
      for (int x = 0; x < 8 * s; ++x)
        image.Set(at.x + x, at.y + y, InDisc(disc, s, x, y) ? c : kBackground);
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
void ClearCorners(Picture& p, Point box) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (x < kDiscRow[y][0] || x > kDiscRow[y][1]) p.Set(p.Device(box + Point{x, y}), kClear);
}

const Case kCases[] = {
    {"TwoExactDiscs", 1, nullptr, Verdict::Pass, 0, 0, "the 52-pixel disc", "the 52-pixel disc"},
    {"BlocksAtScaleTwo", 2, nullptr, Verdict::Pass, 0, 0, "in 2 x 2 blocks", "in 2 x 2 blocks"},
    // A finer disc is not what the program draws at 2: each of its pixels is a 2 x 2 block.
    {"FinerDiscsAtScaleTwo", 2,
     [](Picture& p) {
       p.Dot({346, 248}, kBlack, Disc::Circle);
       p.Dot({416, 228}, kRed, Disc::Circle);
     },
     Verdict::Fail, 0, 0, "not the 52-pixel disc in 2 x 2 blocks",
     "not the 52-pixel disc in 2 x 2 blocks"},
    // Transparent corners about both dots and along a square the red dot has left.
    {"TransparentCornersAndTrail", 1,
     [](Picture& p) {
       ClearCorners(p, {346, 248});
       ClearCorners(p, {416, 228});
       ClearCorners(p, {416, 240});
     },
     Verdict::Fail, 36, 12, "neither the dot's colour nor the background",
     "neither the dot's colour nor the background"},
    {"TransparentCornersAtScaleTwo", 2,
     [](Picture& p) {
       for (int y = 0; y < 2; ++y)
         for (int x = 0; x < 2; ++x) p.Set(p.Device({416, 228}) + Point{x, y}, kClear);
     },
     Verdict::Fail, 4, 0, "in 2 x 2 blocks", "neither"},
    {"AStrayPixelInTheDrawingArea", 1,
     [](Picture& p) {
       p.Set(p.Device({10, 10}), 0xFF101010);
     },
     Verdict::Fail, 0, 1, "the 52-pixel disc", "the 52-pixel disc"},
    {"ASquareForADisc", 1,
     [](Picture& p) {
       p.Dot({416, 228}, kRed, Disc::Square);
     },
     Verdict::Fail, 0, 0, "the 52-pixel disc", "not the 52-pixel disc"},
    {"ALopsidedDiscAtScaleTwo", 2,
     [](Picture& p) {
       p.Set(p.Device({416, 228}) + Point{2, 8}, kBackground);
     },
     Verdict::Fail, 0, 0, "in 2 x 2 blocks", "not the 52-pixel disc in 2 x 2 blocks"},
    {"TheRedDotOffItsSquare", 1,
     [](Picture& p) {
       p.Erase({416, 228});
       p.Dot({406, 228}, kRed, Disc::Blocks);  // 60 right of the centre
     },
     Verdict::Fail, 0, 0, "the 52-pixel disc", "the 52-pixel disc"},
    {"TheRedDotUnderThePanel", 1,
     [](Picture& p) {
       p.Erase({416, 228});
       p.Dot({416, 328}, kRed, Disc::Blocks);  // its last row just above the panel
     },
     Verdict::RedDotHidden, 0, 0, "the 52-pixel disc", ""},
    // The window at its size on the output, but without the toolkit's frame: the client area
    // fills it.
    {"NoFrameOnTheOutput", 1, [](Picture& p) { p = Picture(1, true, 700, 559, false); },
     Verdict::Fail, 0, 0, "the 52-pixel disc", "the 52-pixel disc"},
    {"NoWindowYet", 1, [](Picture& p) { p.image.Fill(p.image.Bounds(), kWallpaper); },
     Verdict::NoWindow, 0, 0, "", ""},
};

class OutputPictureTest : public ::testing::TestWithParam<Case> {};

TEST_P(OutputPictureTest, TellsTheRightPictureFromTheWrongOnes) {
  const Case& c = GetParam();
  Picture picture(c.s);
  if (c.change) c.change(picture);
  WindowCheck check;
  EXPECT_EQ(check.Check(picture.image, c.s, kWallpaper), c.verdict) << check.Report();
  EXPECT_EQ(check.TransparentPixels(), c.transparent) << check.Report();
  EXPECT_EQ(check.StrayPixels(), c.stray) << check.Report();
  EXPECT_NE(check.BlackDisc().find(c.blackDisc), std::string::npos) << check.Report();
  EXPECT_NE(check.RedDisc().find(c.redDisc), std::string::npos) << check.Report();
  if (c.verdict == Verdict::Pass) {
    const Point at = picture.Device({416, 228});
    EXPECT_EQ(check.RedDot(), Rect::At(at.x, at.y, 8 * c.s, 8 * c.s));
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, OutputPictureTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

// Pictures of the window itself (an X window without a frame), checked with what a test expects
// of them: a size after a resize, no centre dot after a repaint, a red dot at any radius or on the
// square of another radius.
struct WindowCase {
  const char* name;
  int width, height;
  picture::Expectation expect;
  std::function<void(Picture&)> change;
  Verdict verdict;
  int redOnPanel;
};

const WindowCase kWindowCases[] = {
    {"AsItStarts", 700, 559, {}, nullptr, Verdict::Pass, 0},
    {"EnlargedWithBackgroundStrips", 800, 640, {800, 640}, nullptr, Verdict::Pass, 0},
    {"EnlargedButCheckedAtTheOldSize", 800, 640, {}, nullptr, Verdict::Fail, 0},
    {"AStrayPixelInAnUncoveredStrip",
     800,
     640,
     {800, 640},
     [](Picture& p) {
       p.Set({790, 600}, 0xFF101010);
     },
     Verdict::Fail,
     0},
    {"TheCentreDotWipedAsExpected",
     700,
     559,
     {700, 559, false},
     [](Picture& p) {
       p.Erase({346, 248});
     },
     Verdict::Pass,
     0},
    {"TheCentreDotStillThereAfterTheRepaint",
     700,
     559,
     {700, 559, false},
     nullptr,
     Verdict::Fail,
     0},
    {"ARedDotOffItsSquareAtAnyRadius",
     700,
     559,
     {700, 559, true, true},
     [](Picture& p) {
       p.Erase({416, 228});
       p.Dot({500, 100}, kRed, Disc::Blocks);
     },
     Verdict::Pass,
     0},
    {"ARedDotBesideThePanel",
     700,
     559,
     {700, 559, true, true},
     [](Picture& p) {
       p.Erase({416, 228});
       p.Dot({560, 360}, kRed, Disc::Blocks);  // right of the panel, below its top
     },
     Verdict::Pass,
     0},
    {"ARedDotJustBelowThePanel",
     700,
     559,
     {700, 559, true, true},
     [](Picture& p) {
       p.Erase({416, 228});
       p.Dot({300, 391}, kRed, Disc::Blocks);  // its top row on the row below the panel
     },
     Verdict::RedDotHidden,
     0},
    // At a typed radius of 30 the square's half side is 21.
    {"ARedDotOnTheSquareOfATypedRadius",
     700,
     559,
     {700, 559, true, false, 21},
     [](Picture& p) {
       p.Erase({416, 228});
       p.Dot({346 - 21, 248 + 9}, kRed, Disc::Blocks);  // 21 left of the centre, 9 below
     },
     Verdict::Pass,
     0},
    {"TheStartSquareCheckedAtATypedRadius",
     700,
     559,
     {700, 559, true, false, 21},
     nullptr,
     Verdict::Fail,
     0},
    {"RedOverThePanel",
     700,
     559,
     {700, 559, true, true},
     [](Picture& p) {
       p.Erase({416, 228});
       p.Dot({200, 350}, kRed, Disc::Blocks);  // drawn over the panel's face
     },
     Verdict::Fail,
     52},
};

class WindowPictureTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowPictureTest, TellsTheRightPictureFromTheWrongOnes) {
  const WindowCase& c = GetParam();
  Picture picture(1, false, c.width, c.height);
  if (c.change) c.change(picture);
  WindowCheck check;
  EXPECT_EQ(check.Check(picture.image, 1, std::nullopt, c.expect), c.verdict) << check.Report();
  EXPECT_EQ(check.RedOnPanel(), c.redOnPanel) << check.Report();
}

INSTANTIATE_TEST_SUITE_P(Pictures, WindowPictureTest, ::testing::ValuesIn(kWindowCases),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                           return std::string(info.param.name);
                         });

// --- The client area alone, as the Windows tests crop it ---------------------------------------

// The client area of 692 x 500 at a factor: the background, the panel from row 420 (of the
// program's pixels) down, mostly other colours, the black dot's box at (346, 206) about the
// centre (350, 210), the red dot's 70 right of it at angle 0 of the orbit of radius 100.
struct Client {
  double f = 1;
  Image image;

  explicit Client(double factor) : f(factor), image(Device(692), Device(500), kBackground) {
    image.Fill({0, Device(420), image.width - 1, image.height - 1}, kDark);
    image.Fill({0, Device(420), image.width - 1, Device(420)}, kLight);
    Dot({346, 206}, kBlack);
    Dot({416, 206}, kRed);
  }

  int Device(int logical) const { return static_cast<int>(std::lround(logical * f)); }
  int Panel() const { return Device(420); }

  // The disc as the program draws it, its box at the logical point, above the panel: the 52-pixel
  // disc in blocks at a whole factor, the layer's ellipse on the box in device pixels at another.
  void Dot(Point box, Colour c) {
    const int n = Device(8);
    const bool whole = f == std::round(f);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const bool in = whole ? InDisc(Disc::Blocks, n / 8, x, y)
                              : components::EllipseCovers(components::TRect{0, 0, n, n}, x, y);
        if (in && Device(box.y) + y < Panel()) image.Set(Device(box.x) + x, Device(box.y) + y, c);
      }
  }
  void Erase(Point box) {
    image.Fill(Rect::At(Device(box.x), Device(box.y), Device(8), Device(8)), kBackground);
  }
  // The red dot moved from its place to the box at the logical point.
  void MoveRed(Point box) {
    Erase({416, 206});
    Dot(box, kRed);
  }
  // The 8 x 8 disc of 52 pixels enlarged to the box at the factor pixel by pixel, the nearest
  // one of the program's pixels each (as stretching the 96 dpi picture would make it).
  void StretchedDot(Point box, Colour c) {
    const int n = Device(8);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const int lx = static_cast<int>(x / f), ly = static_cast<int>(y / f);
        image.Set(Device(box.x) + x, Device(box.y) + y,
                  lx >= kDiscRow[ly][0] && lx <= kDiscRow[ly][1] ? c : kBackground);
      }
  }
};

struct ClientCase {
  const char* name;
  double factor;  // 0: at the program's scale, checked on the orbit of the radius
  int radius;
  std::function<void(Client&)> change;
  bool ok;
  const char* line;  // a part of the line the check prints
};

const ClientCase kClientCases[] = {
    {"TwoExactDiscsOnTheOrbit", 0, 100, nullptr, true,
     "red=420,210 black=350,210 angle=0 panel=420"},
    // The red dot at the orbit of radius 5, held to the square of half side 3.
    {"TheRedDotOverTheBlackOne", 0, 5,
     [](Client& c) {
       c.MoveRed({349, 209});
     },
     true, "red=353,213 black=350,210"},
    {"ANegativeRadiusPinsTheDot", 0, -5,
     [](Client& c) {
       c.MoveRed({349, 209});
     },
     true, "red=353,213"},
    // At the radius 300 the square's lower side runs 212 below the centre: two rows show.
    {"TheRedDotCutByThePanel", 0, 300,
     [](Client& c) {
       c.MoveRed({346, 418});
     },
     true, "red=350,422 black=350,210 angle=90 panel=420"},
    // At the radius 320 it runs 226 below it, wholly under the panel.
    {"TheRedDotWhollyUnderThePanel", 0, 320,
     [](Client& c) {
       c.Erase({416, 206});
     },
     true, "red=hidden black=350,210 angle=-1"},
    {"NoRedDotWhereTheOrbitShows", 0, 100,
     [](Client& c) {
       c.Erase({416, 206});
     },
     false, "no red dot"},
    {"ATrailBesideTheRedDot", 0, 100,
     [](Client& c) {
       c.Dot({415, 206}, kRed);
     },
     false, "red: 60 pixels in 9 x 8"},
    {"ASquareForTheRedDot", 0, 100, [](Client& c) { c.image.Fill(Rect::At(416, 206, 8, 8), kRed); },
     false, "red: 64 pixels in 8 x 8 at 416,206, not one 8 x 8 disc"},
    {"ThePixelOfAnotherColourAboveThePanel", 0, 100,
     [](Client& c) { c.image.Set(10, 10, 0xFF101010); }, false, "#ff101010 at 10,10"},
    // The red dot 60 right of the centre.
    {"TheRedDotOffTheOrbit", 0, 100,
     [](Client& c) {
       c.MoveRed({406, 206});
     },
     false, "offset 60,0 is on no position of the orbit of radius 100"},
    {"TheBlackDotOffTheCentre", 0, 100,
     [](Client& c) {
       c.Erase({346, 206});
       c.Dot({345, 206}, kBlack);
     },
     false, "not on the centre's x 350"},
    {"NoBlackDot", 0, 100,
     [](Client& c) {
       c.Erase({346, 206});
     },
     false, "no black dot"},
    {"DiscsAtOne", 1, 0, nullptr, true, "black=346,206 red=416,206 size=8 panel=420"},
    {"BlocksAtTwo", 2, 0, nullptr, true, "black=692,412 red=832,412 size=16 panel=840"},
    {"TheBoxDiscAtOneAndAHalf", 1.5, 0, nullptr, true,
     "black=519,309 red=624,309 size=12 panel=630"},
    // The 52-pixel disc stretched to 12 x 12, as enlarging a picture drawn at 96 dpi shows it.
    {"AStretchedDiscAtOneAndAHalf", 1.5, 0,
     [](Client& c) {
       c.StretchedDot({416, 206}, kRed);
     },
     false, "in 12 x 12 at 624,309, not the 12 x 12 disc of the box at 1.5"},
    // A round, solid disc of the box, symmetric and touching its sides, but fuller than the rule's.
    {"AFullerDiscAtOneAndAHalf", 1.5, 0,
     [](Client& c) {
       for (int y = 0; y < 12; ++y)
         for (int x = 0; x < 12; ++x) {
           const double dx = (x + 0.5 - 6) / 6, dy = (y + 0.5 - 6) / 6;
           if (dx * dx + dy * dy <= 1.1) c.image.Set(624 + x, 309 + y, kRed);
         }
     },
     false, "red dot: 120 pixels in 12 x 12 at 624,309, not the 12 x 12 disc of the box at 1.5"},
    {"ABlackDiscOfTheBoxAtTwo", 2, 0,
     [](Client& c) {
       // The layer's ellipse on the 16 x 16 box in device pixels: finer than the blocks.
       c.Erase({346, 206});
       for (int y = 0; y < 16; ++y)
         for (int x = 0; x < 16; ++x) {
           const double dx = x + 0.5 - 8, dy = y + 0.5 - 8;
           if (dx * dx + dy * dy <= 64) c.image.Set(692 + x, 412 + y, kBlack);
         }
     },
     false, "black dot: "},
    {"TheRedDotCutAtTwo", 2, 0,
     [](Client& c) {
       c.MoveRed({300, 415});
     },
     true, "red=cut"},
    // The red dot's box just right of the black one's, their edges side by side.
    {"TheDotsMeet", 1.5, 0,
     [](Client& c) {
       c.MoveRed({354, 206});
     },
     false, "the dots meet"},
    {"NoRedDotAtTwo", 2, 0,
     [](Client& c) {
       c.Erase({416, 206});
     },
     false, "no red dot"},
};

class ClientPictureTest : public ::testing::TestWithParam<ClientCase> {};

TEST_P(ClientPictureTest, TellsTheRightPictureFromTheWrongOnes) {
  const ClientCase& c = GetParam();
  Client client(c.factor == 0 ? 1 : c.factor);
  if (c.change) c.change(client);
  const picture::Outcome outcome = c.factor == 0 ? picture::CheckOrbit(client.image, 350, c.radius)
                                                 : picture::CheckDots(client.image, c.factor);
  EXPECT_EQ(outcome.ok, c.ok) << outcome.line;
  EXPECT_NE(outcome.line.find(c.line), std::string::npos) << outcome.line;
}

INSTANTIATE_TEST_SUITE_P(Pictures, ClientPictureTest, ::testing::ValuesIn(kClientCases),
                         [](const ::testing::TestParamInfo<ClientCase>& info) {
                           return std::string(info.param.name);
                         });

// --- The files the scripts write ----------------------------------------------------------------

struct FileCase {
  const char* name;
  std::string bytes;
  bool read;
  Colour first;  // the first pixel, when read
};

const FileCase kFileCases[] = {
    {"Ppm", std::string("P6\n2 1\n255\n") + std::string("\xff\x00\x00\x00\x00\xff", 6), true,
     0xFFFF0000},
    {"PamWithAlpha",
     std::string("P7\nWIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n") +
         std::string("\x10\x20\x30\x80\x00\x00\x00\xff", 8),
     true, 0x80102030},
    {"PamOfGrey",
     std::string("P7\nWIDTH 2\nHEIGHT 1\nDEPTH 1\nMAXVAL 255\nTUPLTYPE GRAYSCALE\nENDHDR\n") +
         "\xef\x01",
     true, 0xFFEFEFEF},
    {"SixteenBits", std::string("P6\n1 1\n65535\n") + std::string(6, '\x01'), false, 0},
    {"CutShort", std::string("P6\n2 2\n255\n") + std::string(6, '\x01'), false, 0},
    {"Png", "\x89PNG\r\n\x1a\n", false, 0},
};

class PictureFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(PictureFileTest, ReadsWhatImageMagickWrites) {
  const FileCase& c = GetParam();
  const std::string path = ::testing::TempDir() + "picture-" + c.name;
  std::ofstream(path, std::ios::binary) << c.bytes;
  std::string error;
  const std::optional<Image> image = picture::ReadNetpbm(path, error);
  std::remove(path.c_str());
  ASSERT_EQ(image.has_value(), c.read) << error;
  if (image) {
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->At(0, 0), c.first);
  } else {
    EXPECT_FALSE(error.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Files, PictureFileTest, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<FileCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
