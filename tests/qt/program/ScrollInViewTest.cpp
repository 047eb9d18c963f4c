// A window smaller than its control panel scrolls: moving the keyboard focus with Tab to a control
// outside the visible part scrolls that control into view.
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

#include "QtFixture.h"

using qttest::PressKey;
using qttest::QtProgramTest;
using qttest::Window;

namespace {

// The part of widget that the window's viewport shows.
QRect Shown(QScrollArea* area, QWidget* widget) {
  const QRect at(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
  return at & area->viewport()->rect();
}

}  // namespace

TEST_F(QtProgramTest, TabScrollsTheFocusedControlIntoView) {
  Run([](Window& w) {
    auto* area = qobject_cast<QScrollArea*>(w.window);
    ASSERT_NE(area, nullptr);
    qttest::StopAnimation(w);
    ASSERT_EQ(QApplication::focusWidget(), w.button);
    // Wide enough for the panel, too low for it: the panel lies below the visible part.
    const int right = Form1->Panel1->Left() + Form1->Panel1->Width();
    const QSize size(right + 60, Form1->Panel1->Top() / 2);
    w.window->resize(size);
    ASSERT_TRUE(qttest::WaitFor([&] { return area->verticalScrollBar()->isVisible(); }));
    area->verticalScrollBar()->setValue(0);
    area->horizontalScrollBar()->setValue(0);
    ASSERT_TRUE(Shown(area, w.slider).isEmpty());

    // Button, slider, field, button: each shows in full once it has the focus.
    for (QWidget* next : std::initializer_list<QWidget*>{w.slider, w.edit, w.button}) {
      area->verticalScrollBar()->setValue(0);
      ASSERT_TRUE(Shown(area, next).isEmpty()) << next->objectName().toStdString();
      PressKey(Qt::Key_Tab);
      ASSERT_EQ(QApplication::focusWidget(), next);
      EXPECT_EQ(Shown(area, next).size(), next->size()) << next->objectName().toStdString();
    }
    // Shift+Tab likewise.
    area->verticalScrollBar()->setValue(0);
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), w.edit);
    EXPECT_EQ(Shown(area, w.edit).size(), w.edit->size());
    // The drawing area scrolls with the panel: the orbit keeps its place in the client area.
    EXPECT_LT(w.client->y(), 0);
  });
}
