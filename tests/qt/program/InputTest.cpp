// What the user does with mouse and keyboard reaches the program through the real widgets:
// clicks, the tab order, typing with the key filter, pasting, and the slider's scroll actions.
#include <QApplication>
#include <QClipboard>
#include <QtTest/QTest>
#include <memory>
#include <vector>

#include "QtFixture.h"
#include "SliderHandle.h"
#include "runtime/Strings.h"

using qttest::PressKey;
using qttest::QtProgramTest;
using qttest::Window;

namespace {

// Drives the form with synthetic mouse and key events and checks that the Qt widgets and Form1's
// own state agree afterwards. Each test hands a lambda to Run and gets the window's widgets from
// it; repeated checks loop over tables that pair an action with its expected result. The field and
// the slider are disabled while the timer runs, so tests that use them stop the animation first.
// To see what an event handler receives, a test wraps the handler Form1 already has, so that the
// program still reacts as usual.
bool Running() {
  return Form1->Timer1->Enabled();
}

// ---------------------------------------------------------------------------------------------
// The button.

struct ClickWay {
  const char* name;
  std::function<void(const Window&)> click;
};

// The three key ways ignore the window and name no target, so they act on the button only while it
// holds the focus. The test checks that before each one.
const ClickWay kClickWays[] = {
    {"mouse", [](const Window& w) { QTest::mouseClick(w.button, Qt::LeftButton); }},
    {"Space", [](const Window&) { PressKey(Qt::Key_Space, Qt::NoModifier, " "); }},
    {"Enter", [](const Window&) { PressKey(Qt::Key_Return, Qt::NoModifier, "\r"); }},
    {"keypad Enter", [](const Window&) { PressKey(Qt::Key_Enter, Qt::KeypadModifier, "\r"); }},
};

}  // namespace

TEST_F(QtProgramTest, TheButtonStopsAndStartsByMouseSpaceAndEnter) {
  Run([](Window& w) {
    // The loop counts on the program already running. Each way is used twice, first to stop and
    // then to start, so the next way finds the same running state again.
    for (const ClickWay& way : kClickWays) {
      ASSERT_EQ(QApplication::focusWidget(), w.button) << way.name;
      way.click(w);
      EXPECT_FALSE(Running()) << way.name;
      // The caption names what the next press will do, so it reads "Start" while the timer is
      // stopped.
      EXPECT_EQ(w.button->text(), "Start") << way.name;
      EXPECT_TRUE(w.edit->isEnabled()) << way.name;
      EXPECT_TRUE(w.slider->isEnabled()) << way.name;
      way.click(w);
      EXPECT_TRUE(Running()) << way.name;
      EXPECT_EQ(w.button->text(), "Stop") << way.name;
      EXPECT_FALSE(w.edit->isEnabled()) << way.name;
      EXPECT_FALSE(w.slider->isEnabled()) << way.name;
    }
  });
}

// ---------------------------------------------------------------------------------------------
// Focus and tab order.

TEST_F(QtProgramTest, AClickGivesTheFocusAndTabGoesOnFromThere) {
  Run([](Window& w) {
    // While the animation runs, the field and the slider are disabled and could not take the focus
    // from a click.
    qttest::StopAnimation(w);
    QTest::mouseClick(w.edit, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), w.edit);
    EXPECT_EQ(Form1->ActiveControl(), Form1->Edit1);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.button);
    EXPECT_EQ(Form1->ActiveControl(), Form1->Button1);

    // A click on the drawing area or the panel takes the focus from nobody.
    QTest::mouseClick(w.client, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseClick(w.panel, Qt::LeftButton, {}, QPoint(w.panel->width() - 5, 5));
    EXPECT_EQ(QApplication::focusWidget(), w.button);

    // Starting disables the field; a focused field gives the focus up.
    QTest::mouseClick(w.slider, Qt::LeftButton, {}, QPoint(2, w.slider->height() / 2));
    EXPECT_EQ(Form1->ActiveControl(), Form1->TrackBar1);
    PressKey(Qt::Key_Tab);
    // The first Tab goes from the slider to the field and the second from the field to the button,
    // the same step that was checked above.
    PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.button);
    PressKey(Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_TRUE(Running());
    // The button had the focus before the start and stays enabled, so disabling the other two
    // controls must not move it.
    EXPECT_EQ(QApplication::focusWidget(), w.button);
  });
}

// ---------------------------------------------------------------------------------------------
// Typing into the radius field.

namespace {

// One key press in a field that holds "10". An empty codes list means that the key must not reach
// the filter at all, which differs from reaching it and being withheld.
struct Typed {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString text;            // what the key event carries
  int cursor;              // where the cursor stands in "10" before the key
  std::vector<int> codes;  // what the key filter sees
  QString after;           // the field's text afterwards
};

// A control combination is expected as its control code whichever text the event carries: Ctrl+V
// gives 22 for both "\x16" and "v". Backspace passes the filter as 8 and then deletes, so "10"
// becomes "1" with the cursor at 2 and "0" with it at 1. Delete bypasses the filter even though
// its event carries "\x7f". A character beyond 8 bits arrives as '?'.
const std::vector<Typed>& TypingCases() {
  static const std::vector<Typed> cases = {
      {"digit", Qt::Key_5, Qt::NoModifier, "5", 2, {'5'}, "105"},
      {"digit in front", Qt::Key_0, Qt::NoModifier, "0", 0, {'0'}, "010"},
      {"keypad digit", Qt::Key_3, Qt::KeypadModifier, "3", 2, {'3'}, "103"},
      {"letter", Qt::Key_A, Qt::NoModifier, "a", 2, {'a'}, "10"},
      {"capital letter", Qt::Key_A, Qt::ShiftModifier, "A", 2, {'A'}, "10"},
      {"minus sign", Qt::Key_Minus, Qt::NoModifier, "-", 2, {'-'}, "10"},
      {"blank", Qt::Key_Space, Qt::NoModifier, " ", 2, {' '}, "10"},
      {"decimal point", Qt::Key_Period, Qt::NoModifier, ".", 2, {'.'}, "10"},
      {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 2, {8}, "1"},
      {"backspace without text", Qt::Key_Backspace, Qt::NoModifier, "", 1, {8}, "0"},
      {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", 2, {13}, "10"},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", 2, {27}, "10"},
      {"Ctrl+A as X sends it", Qt::Key_A, Qt::ControlModifier, "\x01", 2, {1}, "10"},
      {"Ctrl+A with the plain letter", Qt::Key_A, Qt::ControlModifier, "a", 2, {1}, "10"},
      {"Ctrl+H", Qt::Key_H, Qt::ControlModifier, "\x08", 2, {8}, "1"},
      {"Ctrl+V as X sends it", Qt::Key_V, Qt::ControlModifier, "\x16", 2, {22}, "10"},
      {"Ctrl+V with the plain letter", Qt::Key_V, Qt::ControlModifier, "v", 2, {22}, "10"},
      {"Ctrl+[", Qt::Key_BracketLeft, Qt::ControlModifier, "\x1b", 2, {27}, "10"},
      {"Latin-1 letter", Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)), 2, {0xE9}, "10"},
      {"beyond 8 bits", Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x20AC)), 2, {'?'}, "10"},
      {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", 0, {}, "0"},
      {"left arrow", Qt::Key_Left, Qt::NoModifier, "", 2, {}, "10"},
      {"Home", Qt::Key_Home, Qt::NoModifier, "", 2, {}, "10"},
      {"End", Qt::Key_End, Qt::NoModifier, "", 0, {}, "10"},
      {"Insert", Qt::Key_Insert, Qt::NoModifier, "", 2, {}, "10"},
      {"Alt with a digit", Qt::Key_1, Qt::AltModifier, "1", 2, {}, "10"},
  };
  return cases;
}

// Records the character codes that reach the field's key filter, then lets the program's filter
// decide as usual.
std::shared_ptr<std::vector<int>> RecordKeyFilter() {
  // The vector is shared because the handler stored in Edit1 goes on using it after this function
  // has returned.
  auto codes = std::make_shared<std::vector<int>>();
  // This must be a copy taken before the assignment below; a reference would make the new handler
  // call itself without end.
  const components::TKeyPressEvent filter = Form1->Edit1->OnKeyPress;
  Form1->Edit1->OnKeyPress = [codes, filter](components::TObject* sender, char& key) {
    // The code is recorded before the filter runs, because key is a reference and the filter may
    // change it. The cast keeps 0xE9 at 233 where char is signed.
    codes->push_back(static_cast<unsigned char>(key));
    filter(sender, key);
  };
  return codes;
}

}  // namespace

TEST_F(QtProgramTest, EveryTypedCharacterPassesTheKeyFilterFirst) {
  Run([](Window& w) {
    qttest::StopAnimation(w);
    QTest::mouseClick(w.edit, Qt::LeftButton);
    // With "77" on the clipboard, a Ctrl+V that did paste would show up in the field's text.
    QApplication::clipboard()->setText("77");
    auto codes = RecordKeyFilter();
    for (const Typed& c : TypingCases()) {
      Form1->Edit1->SetText("10");
      w.edit->setFocus(Qt::MouseFocusReason);
      // A leftover selection would be replaced by a typed digit, so it is dropped before the
      // cursor is placed.
      w.edit->deselect();
      w.edit->setCursorPosition(c.cursor);
      // Cleared right before the key press, so that only this key's codes are compared.
      codes->clear();
      PressKey(c.key, c.modifiers, c.text);
      EXPECT_EQ(*codes, c.codes) << c.name;
      EXPECT_EQ(w.edit->text(), c.after) << c.name;
      EXPECT_EQ(Form1->Edit1->Text(), c.after.toStdString()) << c.name;
      // The label repeats the text and not the number: a 0 typed in front gives "Radius:=010".
      EXPECT_EQ(w.label1->text(), "Radius:=" + c.after) << c.name;
      // A withheld Ctrl+A selects nothing.
      EXPECT_EQ(w.edit->selectedText(), "") << c.name;
    }
  });
}

TEST_F(QtProgramTest, AReplacedCharacterIsTypedInsteadOfTheKey) {
  Run([](Window& w) {
    qttest::StopAnimation(w);
    QTest::mouseClick(w.edit, Qt::LeftButton);
    const components::TKeyPressEvent filter = Form1->Edit1->OnKeyPress;
    // A filter of our own: letters become digits, x becomes a backspace.
    Form1->Edit1->OnKeyPress = [filter](components::TObject* sender, char& key) {
      // A key turned into 8 lies outside 'a' to 'i', so the next line leaves it alone.
      if (key == 'x') key = 8;
      // For example 'c' is two past 'a' and becomes '1' + 2, which is '3'.
      if (key >= 'a' && key <= 'i') key = static_cast<char>('1' + (key - 'a'));
      // The program's filter runs last and judges the replaced character, not the key that was
      // pressed.
      filter(sender, key);
    };
    Form1->Edit1->SetText("10");
    w.edit->end(false);
    PressKey(Qt::Key_C, Qt::NoModifier, "c");
    EXPECT_EQ(w.edit->text(), "103");
    // Each x acts as a backspace, so two of them take "103" to "10" and then to "1".
    PressKey(Qt::Key_X, Qt::NoModifier, "x");
    PressKey(Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(w.edit->text(), "1");
    EXPECT_EQ(w.label1->text(), "Radius:=1");
    EXPECT_EQ(Form1->Orbit.Radius, 1);
  });
}

// ---------------------------------------------------------------------------------------------
// The slider.

namespace {

struct Scroll {
  const char* name;
  int from;
  std::function<void(QSlider*)> act;
  int to;
};

void Key(Qt::Key key) {
  PressKey(key);
}

// The rows fix a range of 1 to 90, an arrow step of 1 and a page step of 2. Page up from 89 would
// give 91 and stops at 90. A click beside the thumb moves by a page, from 45 to 47 or 43, and does
// not jump to the pointer. Rows whose position stays the same, such as right arrow at 90, still
// expect one report.
const std::vector<Scroll>& ScrollCases() {
  static const std::vector<Scroll> cases = {
      {"right arrow", 45, [](QSlider*) { Key(Qt::Key_Right); }, 46},
      {"left arrow", 45, [](QSlider*) { Key(Qt::Key_Left); }, 44},
      {"up arrow", 45, [](QSlider*) { Key(Qt::Key_Up); }, 46},
      {"down arrow", 45, [](QSlider*) { Key(Qt::Key_Down); }, 44},
      {"right arrow at the end", 90, [](QSlider*) { Key(Qt::Key_Right); }, 90},
      {"left arrow at the start", 1, [](QSlider*) { Key(Qt::Key_Left); }, 1},
      {"page up", 45, [](QSlider*) { Key(Qt::Key_PageUp); }, 47},
      {"page down", 45, [](QSlider*) { Key(Qt::Key_PageDown); }, 43},
      {"page up near the end", 89, [](QSlider*) { Key(Qt::Key_PageUp); }, 90},
      {"Home", 45, [](QSlider*) { Key(Qt::Key_Home); }, 1},
      {"End", 45, [](QSlider*) { Key(Qt::Key_End); }, 90},
      {"click right of the thumb", 45,
       [](QSlider* s) {
         QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() - 3, s->height() / 2));
       },
       47},
      {"click left of the thumb", 45,
       [](QSlider* s) { QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(2, s->height() / 2)); },
       43},
      {"drag released where it started", 45,
       [](QSlider* s) {
         // The handle is looked up when the action runs, after the test has set the starting
         // position.
         const QPoint at = qttest::SliderHandleRect(s).center();
         QTest::mousePress(s, Qt::LeftButton, {}, at);
         QTest::mouseRelease(s, Qt::LeftButton, {}, at);
       },
       45},
  };
  return cases;
}

}  // namespace

TEST_F(QtProgramTest, EveryScrollActionReportsOnceWithThePositionAlreadyUpdated) {
  Run([](Window& w) {
    qttest::StopAnimation(w);
    // This click is made for the focus, which the key rows need. Where it moves the thumb does not
    // matter, since each case sets its own start.
    QTest::mouseClick(w.slider, Qt::LeftButton, {}, QPoint(2, w.slider->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), w.slider);
    auto positions = std::make_shared<std::vector<std::int32_t>>();
    const components::TNotifyEvent change = Form1->TrackBar1->OnChange;
    Form1->TrackBar1->OnChange = [positions, change](components::TObject* sender) {
      // Reading the position inside the handler shows that it was already updated when the report
      // came.
      positions->push_back(Form1->TrackBar1->Position());
      change(sender);
    };
    for (const Scroll& c : ScrollCases()) {
      Form1->TrackBar1->SetPosition(c.from);
      ASSERT_EQ(w.slider->value(), c.from) << c.name;
      // Drops whatever setting the start position may have reported, so that only the action
      // counts.
      positions->clear();
      c.act(w.slider);
      // Comparing the whole list catches a missing report and a repeated one as well as a wrong
      // position.
      EXPECT_EQ(*positions, std::vector<std::int32_t>{c.to}) << c.name;
      EXPECT_EQ(w.slider->value(), c.to) << c.name;
      EXPECT_EQ(w.label2->text(), "Speed:=" + QString::number(c.to)) << c.name;
      EXPECT_EQ(Form1->Timer1->Interval(), TickInterval(1.0, c.to)) << c.name;
    }
  });
}

TEST_F(QtProgramTest, DraggingTheThumbReportsEveryStepAndTheRelease) {
  Run([](Window& w) {
    qttest::StopAnimation(w);
    auto positions = std::make_shared<std::vector<std::int32_t>>();
    const components::TNotifyEvent change = Form1->TrackBar1->OnChange;
    Form1->TrackBar1->OnChange = [positions, change](components::TObject* sender) {
      positions->push_back(Form1->TrackBar1->Position());
      change(sender);
    };
    QRect handle = qttest::SliderHandleRect(w.slider);
    QPoint at = handle.center();
    QTest::mousePress(w.slider, Qt::LeftButton, {}, at);
    for (int i = 0; i < 3; ++i) {
      // Each move goes two handle widths further right at the same height, six widths in all.
      at += QPoint(handle.width() * 2, 0);
      QTest::mouseMove(w.slider, at);
    }
    QTest::mouseRelease(w.slider, Qt::LeftButton, {}, at);
    // Stops the test here if reports are missing, since back() below needs at least one element.
    ASSERT_GE(positions->size(), 2u);
    // The test sets no position itself, so it relies on the slider starting at 45.
    EXPECT_GT(w.slider->value(), 45);
    // Each move, then the release; the last report is where the thumb was let go.
    EXPECT_EQ(positions->back(), w.slider->value());
    EXPECT_EQ(w.label2->text(), "Speed:=" + QString::number(w.slider->value()));
    // The pointer only moves right, so a report may equal the one before it, as the release can,
    // but must not fall below it.
    for (std::size_t i = 1; i < positions->size(); ++i)
      EXPECT_GE((*positions)[i], (*positions)[i - 1]);
  });
}
