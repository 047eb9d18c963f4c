// Each control's widget lives exactly as long as its control: a control that outlives its parent
// keeps its widget (out of the window), and its widget goes when the control goes.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "QtFixture.h"
#include "components/Application.h"
#include "components/Form.h"
#include "components/FormClass.h"
#include "components/RunTime.h"

using qttest::QtProgramTest;
using qttest::Window;

TEST_F(QtProgramTest, AControlsWidgetLivesAsLongAsTheControlNotAsItsParent) {
  Run([](Window& w) {
    QPointer<QLineEdit> edit(w.edit);
    QPointer<QLabel> label(w.label1);
    QPointer<QWidget> panel(w.panel);
    // The panel goes first; the controls in it stay (the layer unlinks them), and so do their
    // widgets, out of the window.
    delete Form1->Panel1;
    Form1->Panel1 = nullptr;
    EXPECT_TRUE(panel.isNull());
    ASSERT_FALSE(edit.isNull());
    ASSERT_FALSE(label.isNull());
    EXPECT_NE(edit->window(), w.window);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(edit->text(), "100");
    // Shown again, a control out of the window stays out of sight: its widget does not become a
    // window of its own.
    Form1->Edit1->SetVisible(false);
    Form1->Edit1->SetVisible(true);
    EXPECT_FALSE(edit->isVisible());
    // The control goes: its widget with it, once.
    delete Form1->Edit1;
    Form1->Edit1 = nullptr;
    EXPECT_TRUE(edit.isNull());
    EXPECT_FALSE(label.isNull());
    // The rest go with the window when the program ends (the sanitizers see any second delete).
  });
}
