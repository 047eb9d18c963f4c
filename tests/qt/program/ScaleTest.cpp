// The window at one desktop scale factor. Qt fixes its factor when the QApplication is made, so
// this executable runs once per factor, with QT_FONT_DPI or QT_SCALE_FACTOR set by CTest and
// ORBIT_DESKTOP_FACTOR naming the row of expectations below.
#include <QApplication>
#include <QFontMetricsF>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>
#include <cstdlib>
#include <string>

#include "QtFixture.h"
#include "components/Application.h"
#include "components/Form.h"
#include "components/FormClass.h"
#include "components/RunTime.h"

using qttest::QtProgramTest;
using qttest::Window;

namespace {

struct Layout {
  const char* factor;  // as ORBIT_DESKTOP_FACTOR names it
  int programDpi;      // the density the program sees
  double pixelRatio;   // Qt's factor for the whole window
  int textHeight;      // the measured height m of the density step
  QRect panel;         // Panel1 in the client area, in the program's pixels
  int maxRadius;       // the largest radius: half of 559 less the panel's height
};

// The panel follows m/16 of its stored bounds (-8, 448) to (681, 521), each edge rounded to the
// nearest, halves away from zero. The text heights are
// those of DejaVu Sans, Debian's stand-in for MS Sans Serif: 12 px at 96 dpi, 15 at 120.
const Layout kLayouts[] = {
    {"1", 96, 1.0, 12, QRect(QPoint(-6, 336), QPoint(511, 391) - QPoint(1, 1)), 252},
    {"1.25", 120, 1.0, 15, QRect(QPoint(-8, 420), QPoint(638, 488) - QPoint(1, 1)), 245},
    // From 1.5 on the program lays itself out at 96 dpi and Qt scales all of it.
    {"1.5", 96, 1.5, 12, QRect(QPoint(-6, 336), QPoint(511, 391) - QPoint(1, 1)), 252},
    {"2", 96, 2.0, 12, QRect(QPoint(-6, 336), QPoint(511, 391) - QPoint(1, 1)), 252},
};

const Layout* Expected() {
  const char* name = std::getenv("ORBIT_DESKTOP_FACTOR");
  for (const Layout& layout : kLayouts)
    if (name != nullptr && std::string(name) == layout.factor) return &layout;
  return nullptr;
}

QRect Bounds(const components::TControl* control) {
  return QRect(control->Left(), control->Top(), control->Width(), control->Height());
}

// The bounding box of the red dot's pixels in a picture of the client area, in device pixels.
QRect RedDot(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) box |= QRect(x, y, 1, 1);
    }
  return box;
}

// Whether a picture is made of pixel pairs, each column pair alike: what text drawn at half the
// resolution and doubled would look like.
bool ColumnsComeInPairs(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x + 1 < image.width(); x += 2)
      if (image.pixel(x, y) != image.pixel(x + 1, y)) return false;
  return true;
}

}  // namespace

TEST_F(QtProgramTest, TheWindowFollowsTheDesktopScaleFactor) {
  const Layout* expected = Expected();
  ASSERT_NE(expected, nullptr) << "ORBIT_DESKTOP_FACTOR names no row";
  Run([expected](Window& w) {
    const double ratio = expected->pixelRatio;
    EXPECT_EQ(w.window->devicePixelRatioF(), ratio);
    EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), ratio);
    EXPECT_EQ(Form1->HostBackend()->ScreenPixelsPerInch(), expected->programDpi);
    EXPECT_EQ(Form1->HostBackend()->TextExtent(Form1->Font(), "0").cy, expected->textHeight);

    // The outer size is 700 x 559 in the program's pixels, times the factor on the screen.
    EXPECT_EQ(Form1->Width(), 700);
    EXPECT_EQ(Form1->Height(), 559);
    EXPECT_EQ(w.window->frameGeometry().size(), QSize(700, 559));
    EXPECT_EQ(w.window->frameGeometry().size() * ratio, QSize(700, 559) * ratio);

    // The density step's layout, in the widgets as in the layer; on the screen each of the
    // program's pixels is ratio x ratio device pixels.
    EXPECT_EQ(Bounds(Form1->Panel1), expected->panel);
    EXPECT_EQ(w.panel->geometry(), expected->panel);
    EXPECT_EQ(Form1->Orbit.MaxRadius, expected->maxRadius);

    // Every control lies inside the window, and no scroll bar shows.
    auto* area = qobject_cast<QScrollArea*>(w.window);
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    const QRect viewport = area->viewport()->rect();
    for (QWidget* control :
         std::initializer_list<QWidget*>{w.label1, w.label2, w.edit, w.button, w.slider}) {
      const QRect shown(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
      EXPECT_TRUE(viewport.contains(shown)) << control->objectName().toStdString();
    }
    // The texts fit their controls.
    for (QLabel* label : {w.label1, w.label2}) {
      const QFontMetricsF metrics(label->font());
      EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width())
          << label->text().toStdString();
      EXPECT_LE(metrics.height(), label->height() + 1) << label->text().toStdString();
    }
    for (const QString& caption : {QStringLiteral("Stop"), QStringLiteral("Start")})
      EXPECT_LT(QFontMetricsF(w.button->font()).horizontalAdvance(caption), w.button->width());
    EXPECT_LT(QFontMetricsF(w.edit->font()).horizontalAdvance(QStringLiteral("1000")),
              w.edit->width());

    // Drawn at device resolution: the red dot is 8 x 8 of the program's pixels, and text is not
    // doubled up from a lower resolution.
    ASSERT_TRUE(qttest::WaitForTicks(2));
    const QImage picture = w.Grab();
    EXPECT_EQ(picture.size(), (w.client->size() * ratio));
    if (ratio == 1.0) {
      EXPECT_EQ(RedDot(picture).size(), QSize(8, 8));
    }
    const QImage label = w.label2->grab().toImage();
    EXPECT_EQ(label.width(), std::lround(w.label2->width() * ratio));
    if (ratio == 2.0) {
      EXPECT_FALSE(ColumnsComeInPairs(label));
    }
  });
}
