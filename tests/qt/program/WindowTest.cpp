// The window as the program starts it: caption, geometry, icon, the controls' state and focus,
// the backend's answers about the screen, and the error report as a modal message box.
#include <gtest/gtest-spi.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>
#include <filesystem>
#include <set>

#include "QtFixture.h"
#include "backends/qt/QtBackend.h"
#include "components/Application.h"
#include "components/Form.h"
#include "components/FormClass.h"
#include "components/RunTime.h"
#include "runtime/Exceptions.h"
#include "runtime/Strings.h"

using qttest::QtProgramTest;
using qttest::Window;

namespace {

QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

}  // namespace

TEST_F(QtProgramTest, StartsWithItsCaptionGeometryAndRunningControls) {
  Run([](Window& w) {
    EXPECT_EQ(w.window->windowTitle(), "Form1");
    // The outer bounds are the stored ones, frame included: the client area gives way to the
    // frame that this platform draws about it.
    EXPECT_EQ(w.window->frameGeometry(), QRect(616, 141, 700, 559));
    EXPECT_LT(w.window->width(), 700);
    EXPECT_EQ(Form1->Width(), 700);
    EXPECT_EQ(Form1->Height(), 559);

    EXPECT_EQ(w.label1->text(), "Radius:=100");
    EXPECT_EQ(w.label2->text(), "Speed:=45");
    EXPECT_EQ(w.edit->text(), "100");
    EXPECT_EQ(w.button->text(), "Stop");
    EXPECT_FALSE(w.edit->isEnabled());
    EXPECT_FALSE(w.slider->isEnabled());
    EXPECT_TRUE(w.button->isEnabled());

    // The slider as the description gives it.
    EXPECT_EQ(w.slider->orientation(), Qt::Horizontal);
    EXPECT_EQ(w.slider->minimum(), 1);
    EXPECT_EQ(w.slider->maximum(), 90);
    EXPECT_EQ(w.slider->value(), 45);
    EXPECT_EQ(w.slider->singleStep(), 1);
    EXPECT_EQ(w.slider->pageStep(), 2);
    EXPECT_EQ(w.slider->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(w.slider->tickInterval(), 1);

    // The controls sit where the layer put them, inside the panel.
    EXPECT_EQ(w.panel->geometry(), QRect(Form1->Panel1->Left(), Form1->Panel1->Top(),
                                         Form1->Panel1->Width(), Form1->Panel1->Height()));
    EXPECT_EQ(w.button->geometry(), QRect(Form1->Button1->Left(), Form1->Button1->Top(),
                                          Form1->Button1->Width(), Form1->Button1->Height()));

    // The keyboard focus is on the button, the first control in tab order that can take it.
    EXPECT_EQ(QApplication::focusWidget(), w.button);
    EXPECT_EQ(Form1->ActiveControl(), Form1->Button1);

    // Screen readers see the controls by their texts.
    EXPECT_EQ(AccessibleName(w.button), "Stop");
    EXPECT_EQ(AccessibleName(w.label2), "Speed:=45");

    // The animation runs: ticks arrive and move the dot.
    EXPECT_TRUE(qttest::WaitForTicks(3));
  });
}

TEST_F(QtProgramTest, WindowAndApplicationShowTheSixteenColourIcon) {
  Run([](Window& w) {
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(40, 40)});
    EXPECT_EQ(w.window->windowIcon().cacheKey(), icon.cacheKey());
    const QImage picture = icon.pixmap(QSize(40, 40)).toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y));
    EXPECT_LE(colours.size(), 16u);
    EXPECT_GT(colours.size(), 2u);
  });
}

TEST_F(QtProgramTest, ScrollBarsAppearWhenTheClientAreaIsSmallerThanThePanelReaches) {
  Run([](Window& w) {
    auto* area = qobject_cast<QScrollArea*>(w.window);
    ASSERT_NE(area, nullptr);
    const int right = Form1->Panel1->Left() + Form1->Panel1->Width();
    const int bottom = Form1->Panel1->Top() + Form1->Panel1->Height();
    const std::int32_t centreX = Form1->Orbit.CenterX, centreY = Form1->Orbit.CenterY;
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());

    struct Case {
      QSize size;
      bool horizontal, vertical;
    };
    const Case cases[] = {
        {QSize(right - 40, 559), true, false},
        {QSize(700, bottom - 40), false, true},
        {QSize(right - 40, bottom - 40), true, true},
        {QSize(700, 559), false, false},
    };
    for (const Case& c : cases) {
      w.window->resize(c.size);
      ASSERT_TRUE(qttest::WaitFor([&] { return w.window->size() == c.size; }));
      QCoreApplication::processEvents();
      EXPECT_EQ(area->horizontalScrollBar()->isVisible(), c.horizontal) << c.size.width();
      EXPECT_EQ(area->verticalScrollBar()->isVisible(), c.vertical) << c.size.height();
      // The user's resize reaches the layer as the window's new outer size, frame included.
      EXPECT_EQ(Form1->Width(), w.window->frameGeometry().width());
      EXPECT_EQ(Form1->Height(), w.window->frameGeometry().height());
    }

    // Scrolled, the drawing area moves with the panel.
    w.window->resize(right - 40, bottom - 40);
    ASSERT_TRUE(qttest::WaitFor([&] { return area->verticalScrollBar()->isVisible(); }));
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    EXPECT_LT(w.client->y(), 0);
    EXPECT_LT(w.client->x(), 0);
    EXPECT_EQ(w.panel->mapTo(w.client, QPoint(0, 0)),
              QPoint(Form1->Panel1->Left(), Form1->Panel1->Top()));
    // Nothing else follows the size: the orbit keeps its centre.
    EXPECT_EQ(Form1->Orbit.CenterX, centreX);
    EXPECT_EQ(Form1->Orbit.CenterY, centreY);
  });
}

TEST_F(QtProgramTest, PastedTextThatIsNoNumberBringsOneStopBoxUnderTheTitle) {
  Run([](Window& w) {
    qttest::StopAnimation(w);
    QTest::mouseClick(w.edit, Qt::LeftButton);
    Form1->Edit1->SetText("");
    QApplication::clipboard()->setText("12a");

    int boxes = 0;
    auto done = qttest::OnMessageBox([&](QMessageBox* box) {
      ++boxes;
      EXPECT_EQ(box->windowTitle(), "qt_tests");
      EXPECT_EQ(box->windowTitle().toStdString(), components::Application->Title());
      EXPECT_EQ(box->text(), "'12a' is not a valid integer value.");
      EXPECT_EQ(box->icon(), QMessageBox::Critical);
      EXPECT_TRUE(box->isModal());
      EXPECT_EQ(QApplication::activeModalWidget(), box);
      const QList<QAbstractButton*> buttons = box->buttons();
      ASSERT_EQ(buttons.size(), 1);
      EXPECT_EQ(buttons.front()->text(), "OK");
      QTest::mouseClick(buttons.front(), Qt::LeftButton);
      EXPECT_FALSE(box->isVisible());
    });
    w.edit->paste();
    ASSERT_TRUE(qttest::WaitFor([&] { return *done; }));
    EXPECT_EQ(boxes, 1);
    // After OK: still stopped, the field keeps the pasted text, the radius its last value.
    EXPECT_EQ(w.edit->text(), "12a");
    EXPECT_EQ(Form1->Edit1->Text(), "12a");
    EXPECT_EQ(Form1->Orbit.Radius, 100);
    EXPECT_EQ(w.label1->text(), "Radius:=100");
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_EQ(w.button->text(), "Start");
  });
}

TEST_F(QtProgramTest, AnErrorBoxNoTestAwaitsFailsTheTestWithItsTextAndIsClosed) {
  Run([](Window&) {
    const components::TNotifyEvent tick = Form1->Timer1->OnTimer();
    int thrown = 0;
    Form1->Timer1->SetOnTimer([&thrown, tick](components::TObject* sender) {
      if (thrown == 0) {
        ++thrown;
        throw runtime::Exception("Nobody awaits this box");
      }
      tick(sender);
    });
    const int closedBefore = qttest::UnexpectedBoxesClosed();
    QElapsedTimer clock;
    clock.start();
    // The failure is the watchdog's, inside the box's own loop, and names the box's text.
    EXPECT_NONFATAL_FAILURE(ASSERT_TRUE(qttest::WaitFor(
                                [&] { return qttest::UnexpectedBoxesClosed() > closedBefore; })),
                            "Nobody awaits this box.");
    // Closed within seconds, not at the test's time limit; the program goes on ticking.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(qttest::WaitForTicks(2));
  });
}

TEST(QtBackend, AnswersForTheScreenFontsAndSystemColours) {
  components::Backend& backend = qttest::Backend();
  // The density the test's environment asks for: QT_FONT_DPI, else the 96 dpi of Qt's offscreen
  // screen.
  const QByteArray dpi = qgetenv("QT_FONT_DPI");
  EXPECT_EQ(backend.ScreenPixelsPerInch(), dpi.isEmpty() ? 96 : dpi.toInt());

  components::TFont font;
  font.Name = "MS Sans Serif";
  font.Height = -10;
  const components::TSize zero = backend.TextExtent(font, "0");
  const components::TSize two = backend.TextExtent(font, "00");
  EXPECT_GT(zero.cy, 10);  // the line is higher than the characters
  EXPECT_GT(zero.cx, 0);
  EXPECT_GT(two.cx, zero.cx);
  EXPECT_EQ(two.cy, zero.cy);
  EXPECT_EQ(backend.TextExtent(font, "").cx, 0);
  font.Height = -20;
  EXPECT_GT(backend.TextExtent(font, "0").cy, zero.cy);

  // The system colours keep their parts: a bevel's highlight lighter than the face and its
  // shadow darker, text darker than the window behind it. (That the face is the panel's colour,
  // the window tests' pictures check.)
  const auto lightness = [&](components::TColor color) {
    const components::Rgb rgb = backend.SystemColor(color);
    return QColor(rgb.r, rgb.g, rgb.b).lightness();
  };
  EXPECT_GT(lightness(components::clBtnHighlight), lightness(components::clBtnFace));
  EXPECT_LT(lightness(components::clBtnShadow), lightness(components::clBtnFace));
  EXPECT_LT(lightness(components::clWindowText), lightness(components::clWindow));
  // The executable as the system knows it.
  EXPECT_EQ(backend.ExecutablePath(), std::filesystem::canonical("/proc/self/exe").string());
}

TEST(QtBackend, TakesTheLaunchersShowRequestFromTheToolkitOptions) {
  struct Case {
    std::vector<const char*> args;
    components::ShowRequest expected;
  };
  const Case cases[] = {
      {{"orbit"}, components::ShowRequest::Normal},
      {{"orbit", "-iconic"}, components::ShowRequest::MinimizedNoActivate},
      {{"orbit", "--iconic"}, components::ShowRequest::MinimizedNoActivate},
      {{"orbit", "-maximized"}, components::ShowRequest::Maximized},
      {{"orbit", "--maximized"}, components::ShowRequest::Maximized},
      {{"orbit", "-iconic", "-maximized"}, components::ShowRequest::Maximized},
      {{"orbit", "iconic", "-minimized", "--"}, components::ShowRequest::Normal},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qtbackend::ParseCommandLine(static_cast<int>(c.args.size()), c.args.data()).show,
              c.expected)
        << c.args.size();
}
