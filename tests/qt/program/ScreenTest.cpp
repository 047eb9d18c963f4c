// The window's screen: the pixels an ellipse covers, clipping, what a tick leaves on screen, and
// which repaints the window system's restore and resize bring.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <QtTest/QTest>
#include <cmath>
#include <memory>

#include "QtFixture.h"
#include "backends/qt/surfaces/ImageSurface.h"
#include "backends/qt/surfaces/XcbSurface.h"
#include "backends/qt/window/WindowScreen.h"
#include "components/Application.h"
#include "components/Form.h"
#include "components/FormClass.h"
#include "components/RunTime.h"

using qttest::QtProgramTest;
using qttest::Window;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlack = 0xFF000000;

// The box that holds every pixel of a given colour; empty when there is none.
QRect BoxOf(const QImage& image, QRgb colour, const QRect& within) {
  QRect box;
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x)
      if (image.pixel(x, y) == colour) box |= QRect(x, y, 1, 1);
  return box;
}

int Count(const QImage& image, QRgb colour, const QRect& within) {
  int n = 0;
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

// A screen on a window of its own, white before anything is drawn: on X11 the drawing window,
// elsewhere the screen image.
struct Canvas {
  QWidget target;
  std::unique_ptr<qtbackend::XcbSurface> x11;
  qtbackend::ImageSurface image{&target, qRgb(255, 255, 255), [](const QRect&) { return true; }};
  qtbackend::WindowScreen screen{&target};
  bool exposed = false;
  QImage shown;
  Canvas() {
    target.resize(64, 64);
    if (qtbackend::XcbSurface::Available()) {
      target.show();
      x11 = qtbackend::XcbSurface::Create(&target, qRgb(255, 255, 255), [this](const QRect&) {
        exposed = true;
        return true;
      });
      EXPECT_NE(x11, nullptr);
      EXPECT_TRUE(qttest::WaitFor([this] { return exposed; }));
      screen.SetSurface(x11.get());
    } else {
      image.Follow();
      screen.SetSurface(&image);
    }
  }
  qtbackend::ClientSurface& Surface() {
    return x11 ? static_cast<qtbackend::ClientSurface&>(*x11) : image;
  }
  void Ellipse(components::TRect box, components::Rgb pen, components::Rgb brush) {
    screen.SetPenColor(0, pen);
    screen.SetBrush(0, brush, true);
    screen.Ellipse(box);
  }
  // What the screen shows in device pixels.
  QImage Device() {
    if (x11) x11->Flush();
    return Surface()
        .Read(QRect(QPoint(0, 0), Surface().Size()))
        .convertToFormat(QImage::Format_RGB32);
  }
  // What the screen shows, one pixel per logical pixel: at a whole pixel ratio each logical
  // pixel must be a uniform square of device pixels.
  const QImage& Image() {
    const QImage device = Device();
    const qreal ratio = target.devicePixelRatioF();
    const int whole = static_cast<int>(std::lround(ratio));
    EXPECT_LT(std::abs(ratio - whole), 1e-9) << "a fractional pixel ratio has no logical picture";
    shown = QImage(64, 64, QImage::Format_RGB32);
    int mixed = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const QRgb first = device.pixel(x * whole, y * whole);
        for (int dy = 0; dy < whole; ++dy)
          for (int dx = 0; dx < whole; ++dx)
            mixed += device.pixel(x * whole + dx, y * whole + dy) != first;
        shown.setPixel(x, y, first);
      }
    EXPECT_EQ(mixed, 0) << "device pixels of one logical pixel differ";
    return shown;
  }
};

// Whether the screen's pixel ratio is whole, so that a logical picture exists.
bool WholeRatio() {
  const qreal ratio = QWidget().devicePixelRatioF();
  return std::abs(ratio - std::round(ratio)) < 1e-9;
}

constexpr components::Rgb kRedRgb{255, 0, 0};
constexpr components::Rgb kBlueRgb{0, 0, 255};

}  // namespace

TEST(WindowScreen, AnEllipseStaysInsideItsBoxAndTouchesAllFourSides) {
  qttest::Backend();
  if (!WholeRatio()) GTEST_SKIP() << "a fractional pixel ratio";
  struct Case {
    components::TRect box;
  };
  const Case cases[] = {{{10, 10, 18, 18}}, {{5, 7, 6 + 2, 7 + 2}}, {{0, 0, 3, 3}},
                        {{20, 20, 29, 29}}, {{3, 30, 40, 40}},      {{30, 3, 40, 50}},
                        {{1, 1, 62, 62}},   {{18, 10, 10, 18}} /* given right to left */};
  for (const Case& c : cases) {
    Canvas canvas;
    canvas.Ellipse(c.box, kRedRgb, kRedRgb);
    const QImage& image = canvas.Image();
    const int left = std::min(c.box.Left, c.box.Right), right = std::max(c.box.Left, c.box.Right);
    const QRect expected(left, c.box.Top, right - left, c.box.Bottom - c.box.Top);
    EXPECT_EQ(BoxOf(image, kRed, image.rect()), expected)
        << c.box.Left << "," << c.box.Top << "," << c.box.Right << "," << c.box.Bottom;
    // Solid: one colour, nothing but red and the untouched white.
    EXPECT_EQ(Count(image, kRed, image.rect()) + Count(image, kWhite, image.rect()),
              image.width() * image.height());
  }
}

TEST(WindowScreen, ARadiusFourDotIsTheSymmetricFiftyTwoPixelDisc) {
  qttest::Backend();
  if (!WholeRatio()) GTEST_SKIP() << "a fractional pixel ratio";
  Canvas canvas;
  canvas.Ellipse({20, 30, 28, 38}, kRedRgb, kRedRgb);
  const QImage& image = canvas.Image();
  EXPECT_EQ(Count(image, kRed, image.rect()), 52);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool red = image.pixel(20 + x, 30 + y) == kRed;
      EXPECT_EQ(red, image.pixel(27 - x, 30 + y) == kRed) << x << "," << y;
      EXPECT_EQ(red, image.pixel(20 + x, 37 - y) == kRed) << x << "," << y;
      EXPECT_EQ(red, image.pixel(20 + y, 30 + x) == kRed) << x << "," << y;
    }
  // The middle rows span the whole box, the corners stay free.
  EXPECT_EQ(Count(image, kRed, QRect(20, 33, 8, 2)), 16);
  EXPECT_NE(image.pixel(20, 30), kRed);
}

TEST(WindowScreen, OutlineInThePenInteriorInTheBrushClipAndFill) {
  qttest::Backend();
  if (!WholeRatio()) GTEST_SKIP() << "a fractional pixel ratio";
  Canvas canvas;
  canvas.Ellipse({10, 10, 30, 30}, kRedRgb, kBlueRgb);
  const QImage& image = canvas.Image();
  EXPECT_EQ(image.pixel(20, 10), kRed);         // top of the outline
  EXPECT_EQ(image.pixel(20, 20), 0xFF0000FFu);  // inside

  // Drawing is limited to the clip while one is set, and fills stay inside the screen.
  const components::TRect clip{0, 0, 32, 32};
  canvas.screen.SetClip(&clip);
  canvas.screen.FillRect({-10, -10, 100, 100}, components::Rgb{0, 255, 0});
  canvas.Ellipse({28, 28, 40, 40}, kRedRgb, kRedRgb);
  canvas.screen.SetClip(nullptr);
  // Inside the clip the fill and the ellipse's own pixels (the layer's rule), outside it nothing.
  const auto expectClipped = [&] {
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb expected = x >= 32 || y >= 32                                  ? kWhite
                              : components::EllipseCovers({28, 28, 40, 40}, x, y) ? kRed
                                                                                  : 0xFF00FF00u;
        wrong += image.pixel(x, y) != expected;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(BoxOf(image, kRed, image.rect()).bottomRight(), QPoint(31, 31));
  };
  canvas.Image();
  expectClipped();
  // Far outside the screen nothing is drawn and nothing overflows.
  canvas.Ellipse({2000000000, 2000000000, 2000000008, 2000000008}, kRedRgb, kRedRgb);
  canvas.Ellipse({-2147483647, 5, 2147483647, 9}, kRedRgb, kRedRgb);
  canvas.Image();
  expectClipped();
}

TEST(WindowScreen, ADotIsOneSolidSymmetricDiscAtAnyPixelRatioAndTheEraseRemovesIt) {
  qttest::Backend();
  Canvas canvas;
  const qreal ratio = canvas.target.devicePixelRatioF();
  canvas.Ellipse({21, 30, 29, 38}, kRedRgb, kRedRgb);
  const QImage device = canvas.Device();
  const QRect box = BoxOf(device, kRed, device.rect());
  // The dot fills the device pixels of its 8 x 8 box from edge to edge.
  const QRect expected(
      QPoint(static_cast<int>(std::lround(21 * ratio)), static_cast<int>(std::lround(30 * ratio))),
      QPoint(static_cast<int>(std::lround(29 * ratio)) - 1,
             static_cast<int>(std::lround(38 * ratio)) - 1));
  EXPECT_EQ(box, expected);
  EXPECT_EQ(Count(device, kRed, device.rect()) + Count(device, kWhite, device.rect()),
            device.width() * device.height());
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      const bool red = device.pixel(x, y) == kRed;
      EXPECT_EQ(red, device.pixel(box.right() - (x - box.left()), y) == kRed) << x << "," << y;
      EXPECT_EQ(red, device.pixel(x, box.bottom() - (y - box.top())) == kRed) << x << "," << y;
    }
  // Each row of the disc is one run: no hole inside it.
  for (int y = box.top(); y <= box.bottom(); ++y) {
    const QRect row = BoxOf(device, kRed, QRect(box.left(), y, box.width(), 1));
    EXPECT_EQ(Count(device, kRed, row), row.width()) << y;
  }
  canvas.Ellipse({21, 30, 29, 38}, components::Rgb{255, 255, 255}, components::Rgb{255, 255, 255});
  const QImage erased = canvas.Device();
  EXPECT_EQ(Count(erased, kWhite, erased.rect()), erased.width() * erased.height());
}

// ---------------------------------------------------------------------------------------------
// The program's own drawing.

namespace {

QRgb Background() {
  const components::Rgb rgb = qttest::Backend().SystemColor(components::clBtnFace);
  return qRgb(rgb.r, rgb.g, rgb.b);
}

QRect DotBox(std::int32_t x, std::int32_t y) {
  return QRect(x - 4, y - 4, 8, 8);
}

// Pixels of the drawing area above the panel that are not background, outside the given boxes.
int StrayPixels(const QImage& image, int panelTop, const std::vector<QRect>& boxes) {
  int stray = 0;
  for (int y = 0; y < panelTop; ++y)
    for (int x = 0; x < image.width(); ++x) {
      bool inBox = false;
      for (const QRect& b : boxes) inBox |= b.contains(x, y);
      if (!inBox && image.pixel(x, y) != Background()) ++stray;
    }
  return stray;
}

// Stopped, a radius small enough that the whole path stays above the panel, running again.
void SmallOrbit(const Window& w) {
  qttest::StopAnimation(w);
  Form1->Edit1->SetText("20");
  ASSERT_EQ(Form1->Orbit.HalfSide, 14);
  qttest::ClickButton(w);
  ASSERT_TRUE(Form1->Timer1->Enabled());
}

}  // namespace

TEST_F(QtProgramTest, ATickLeavesTwoExactDotsAndTheErasedOnesLeaveNoTrace) {
  Run([](Window& w) {
    SmallOrbit(w);
    // A good part of a lap, so that every erased dot would show if the erase left a trace.
    ASSERT_TRUE(qttest::WaitForTicks(120));
    qttest::StopAnimation(w);
    QCoreApplication::processEvents();
    const QImage image = w.Grab();
    const int panelTop = Form1->Panel1->Top();
    const orbit::OrbitState& o = Form1->Orbit;
    const QRect centre = DotBox(o.CenterX, o.CenterY);
    const QRect red = DotBox(o.DotX, o.DotY);
    ASSERT_LE(red.bottom(), panelTop);

    EXPECT_EQ(BoxOf(image, kBlack, QRect(0, 0, image.width(), panelTop)), centre);
    EXPECT_EQ(Count(image, kBlack, centre), 52);
    EXPECT_EQ(BoxOf(image, kRed, QRect(0, 0, image.width(), panelTop)), red);
    EXPECT_EQ(Count(image, kRed, red), 52);
    // Inside each box: the dot's colour or the background; outside: background everywhere.
    EXPECT_EQ(Count(image, Background(), centre), 64 - 52);
    EXPECT_EQ(Count(image, Background(), red), 64 - 52);
    EXPECT_EQ(StrayPixels(image, panelTop, {centre, red}), 0);
    // The panel's face is the same colour as the window's background.
    const QImage panel = w.panel->grab().toImage();
    EXPECT_EQ(panel.pixel(panel.width() - 4, 4), Background());
    EXPECT_EQ(panel.pixel(panel.width() - 4, panel.height() - 4), Background());
  });
}

TEST_F(QtProgramTest, AResizeRepaintsOnlyTheStripsItUncovers) {
  Run([](Window& w) {
    qttest::StopAnimation(w);
    auto paints = std::make_shared<int>(0);
    const components::TNotifyEvent paint = Form1->OnPaint;
    Form1->OnPaint = [paints, paint](components::TObject* sender) {
      ++*paints;
      paint(sender);
    };
    struct Case {
      QSize size;
      int repaints;
    };
    const QSize start = w.client->size();
    // Client sizes: the window has no scroll bars at any of them.
    const Case cases[] = {
        {start + QSize(60, 0), 1},    // a strip on the right
        {start + QSize(60, 40), 1},   // a strip at the bottom
        {start + QSize(100, 90), 2},  // both
        {start, 0},                   // smaller: nothing is uncovered
        {start + QSize(0, 40), 1},
    };
    for (const Case& c : cases) {
      *paints = 0;
      w.window->resize(c.size);
      ASSERT_TRUE(qttest::WaitFor([&] { return w.client->size() == c.size; }));
      // A window system reports the exposed strips some time after the new size: wait for the
      // expected repaints, then for everything it sent until now, among them any repaint that
      // should not come.
      EXPECT_TRUE(qttest::WaitFor([&] { return *paints >= c.repaints; }));
      qttest::DeliverWindowSystemEvents(w);
      EXPECT_EQ(*paints, c.repaints) << c.size.width() << "x" << c.size.height();
    }
    // The uncovered strips have the window's colour.
    const QImage image = w.Grab();
    EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), Background());
    EXPECT_EQ(image.pixel(image.width() - 1, 0), Background());
  });
}

namespace {

// Checks that the device pixels of a dot's logical box hold one solid disc of the colour,
// symmetric in both axes and touching all four sides, and returns that box.
void ExpectDisc(const QImage& device, QRgb colour, const QRect& logical, qreal ratio) {
  const QRect box(QPoint(static_cast<int>(std::lround(logical.left() * ratio)),
                         static_cast<int>(std::lround(logical.top() * ratio))),
                  QPoint(static_cast<int>(std::lround((logical.right() + 1) * ratio)) - 1,
                         static_cast<int>(std::lround((logical.bottom() + 1) * ratio)) - 1));
  const QRect around = box.adjusted(-4, -4, 4, 4) & device.rect();
  EXPECT_EQ(BoxOf(device, colour, around), box);
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      const bool in = device.pixel(x, y) == colour;
      EXPECT_EQ(in, device.pixel(box.right() - (x - box.left()), y) == colour) << x << "," << y;
      EXPECT_EQ(in, device.pixel(x, box.bottom() - (y - box.top())) == colour) << x << "," << y;
      EXPECT_TRUE(in || device.pixel(x, y) == Background()) << x << "," << y;
    }
    const QRect row = BoxOf(device, colour, QRect(box.left(), y, box.width(), 1));
    EXPECT_EQ(Count(device, colour, row), row.width()) << "a hole in row " << y;
  }
}

}  // namespace

TEST_F(QtProgramTest, TheWindowShowsSolidSymmetricDiscsInDevicePixelsAtAnyPixelRatio) {
  Run([](Window& w) {
    SmallOrbit(w);
    ASSERT_TRUE(qttest::WaitForTicks(60));
    qttest::StopAnimation(w);
    QCoreApplication::processEvents();
    const QPixmap picture = w.client->grab();
    const qreal ratio = picture.devicePixelRatio();
    EXPECT_EQ(ratio, w.client->devicePixelRatioF());
    const QImage device = picture.toImage().convertToFormat(QImage::Format_RGB32);
    const orbit::OrbitState& o = Form1->Orbit;
    const QRect centre = DotBox(o.CenterX, o.CenterY);
    const QRect red = DotBox(o.DotX, o.DotY);
    ExpectDisc(device, kBlack, centre, ratio);
    ExpectDisc(device, kRed, red, ratio);
    // Above the panel, everything else is the background.
    const int panelTop = static_cast<int>(std::floor(Form1->Panel1->Top() * ratio));
    const QRect boxes[] = {QRect(centre.topLeft() * ratio, centre.size() * ratio + QSize(2, 2)),
                           QRect(red.topLeft() * ratio, red.size() * ratio + QSize(2, 2))};
    int stray = 0;
    for (int y = 0; y < panelTop; ++y)
      for (int x = 0; x < device.width(); ++x)
        if (!boxes[0].translated(-1, -1).contains(x, y) &&
            !boxes[1].translated(-1, -1).contains(x, y) && device.pixel(x, y) != Background())
          ++stray;
    EXPECT_EQ(stray, 0);
  });
}
