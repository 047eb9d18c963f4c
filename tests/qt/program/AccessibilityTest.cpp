// Assistive technology drives the controls through Qt's accessibility interfaces (what the AT-SPI
// bridge calls for a screen reader or voice control): a value or text set there is the user's
// input, and reaches the program's handlers only while the control takes input.
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QtTest/QTest>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "QtFixture.h"
#include "orbit/Orbit.h"

using qttest::QtProgramTest;
using qttest::Window;

namespace {

QAccessibleInterface* Accessible(QWidget* widget) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  EXPECT_NE(iface, nullptr);
  return iface;
}

void SetSliderValue(QSlider* slider, const QVariant& value) {
  QAccessibleInterface* iface = Accessible(slider);
  ASSERT_NE(iface, nullptr);
  QAccessibleValueInterface* values = iface->valueInterface();
  ASSERT_NE(values, nullptr);
  values->setCurrentValue(value);
}

// Counts the calls of a handler bound to an event, which goes on to run.
std::shared_ptr<int> CountCalls(components::TNotifyEvent& event) {
  auto calls = std::make_shared<int>(0);
  const components::TNotifyEvent handler = event;
  event = [calls, handler](components::TObject* sender) {
    ++*calls;
    handler(sender);
  };
  return calls;
}

// The ways assistive technology edits the field's text through its editable text interface, each
// giving the field the text wanted when it held "100" before. (Its value set whole is a case of
// the conformance suite, on every platform.)
struct TextWay {
  const char* name;
  std::function<void(QAccessibleInterface*, const QString& wanted)> set;
};

const std::vector<TextWay>& EditableTextWays() {
  static const std::vector<TextWay> ways = {
      {"replacing the editable text",
       [](QAccessibleInterface* iface, const QString& wanted) {
         ASSERT_NE(iface->editableTextInterface(), nullptr);
         iface->editableTextInterface()->replaceText(0, 3, wanted);
       }},
      {"inserting into the editable text",
       [](QAccessibleInterface* iface, const QString& wanted) {
         // wanted is "100" with more after it.
         ASSERT_TRUE(wanted.startsWith("100"));
         ASSERT_NE(iface->editableTextInterface(), nullptr);
         iface->editableTextInterface()->insertText(3, wanted.mid(3));
       }},
  };
  return ways;
}

// Those and the value text set whole.
std::vector<TextWay> TextWays() {
  std::vector<TextWay> ways = {
      {"the value text", [](QAccessibleInterface* iface,
                            const QString& wanted) { iface->setText(QAccessible::Value, wanted); }},
  };
  ways.insert(ways.end(), EditableTextWays().begin(), EditableTextWays().end());
  return ways;
}

}  // namespace

TEST_F(QtProgramTest, ASliderValueSetByAssistiveTechnologyIsAScrollLikeAKey) {
  Run([](Window& w) {
    qttest::StopAnimation(w);
    const std::shared_ptr<int> calls = CountCalls(Form1->TrackBar1->OnChange);
    struct Case {
      int value;
      std::uint32_t interval;
    };
    for (const Case& c : {Case{90, 11}, Case{1, 1000}, Case{60, 16}}) {
      *calls = 0;
      SetSliderValue(w.slider, c.value);
      EXPECT_EQ(*calls, 1) << c.value;
      EXPECT_EQ(Form1->TrackBar1->Position(), c.value);
      EXPECT_EQ(w.slider->value(), c.value);
      EXPECT_EQ(w.label2->text(), "Speed:=" + QString::number(c.value));
      EXPECT_EQ(Form1->Timer1->Interval(), c.interval);
    }
    // The new speed is the one the animation resumes with.
    qttest::ClickButton(w);
    EXPECT_EQ(Form1->Timer1->Interval(), 16u);
    EXPECT_EQ(w.label2->text(), "Speed:=60");
    // Running, the slider is disabled and refuses the value.
    *calls = 0;
    SetSliderValue(w.slider, 10);
    EXPECT_EQ(*calls, 0);
    EXPECT_EQ(w.slider->value(), 60);
    EXPECT_EQ(Accessible(w.slider)->valueInterface()->currentValue().toInt(), 60);
    EXPECT_EQ(Form1->TrackBar1->Position(), 60);
    EXPECT_EQ(w.label2->text(), "Speed:=60");
    EXPECT_EQ(Form1->Timer1->Interval(), 16u);
  });
}

TEST_F(QtProgramTest, AnEditOfTheFieldsEditableTextIsAnEditLikeAPaste) {
  Run([](Window& w) {
    qttest::StopAnimation(w);
    const std::shared_ptr<int> calls = CountCalls(Form1->Edit1->OnChange);
    QAccessibleInterface* iface = Accessible(w.edit);
    ASSERT_NE(iface, nullptr);
    const std::int32_t max = Form1->Orbit.MaxRadius;
    for (const TextWay& way : EditableTextWays()) {
      Form1->Edit1->SetText("100");
      ASSERT_EQ(Form1->Orbit.Radius, 100);
      *calls = 0;
      way.set(iface, "1005");
      // The change, and the clamp's write-back with its nested change.
      EXPECT_EQ(*calls, 2) << way.name;
      EXPECT_EQ(Form1->Orbit.Radius, max) << way.name;
      EXPECT_EQ(Form1->Orbit.HalfSide, orbit::HalfSideFor(max)) << way.name;
      EXPECT_EQ(w.edit->text(), QString::number(max)) << way.name;
      EXPECT_EQ(iface->text(QAccessible::Value), QString::number(max)) << way.name;
      EXPECT_EQ(w.label1->text(), "Radius:=" + QString::number(max)) << way.name;
    }
  });
}

TEST_F(QtProgramTest, ADisabledFieldRefusesEveryTextOfAssistiveTechnology) {
  Run([](Window& w) {
    qttest::StopAnimation(w);
    QAccessibleInterface* iface = Accessible(w.edit);
    ASSERT_NE(iface, nullptr);
    // Running, the field is disabled: every way of setting its text is refused.
    qttest::ClickButton(w);
    ASSERT_FALSE(w.edit->isEnabled());
    const std::shared_ptr<int> calls = CountCalls(Form1->Edit1->OnChange);
    for (const TextWay& way : TextWays()) {
      way.set(iface, "1009");
      EXPECT_EQ(w.edit->text(), "100") << way.name;
      EXPECT_EQ(iface->text(QAccessible::Value), "100") << way.name;
    }
    EXPECT_EQ(*calls, 0);
    EXPECT_EQ(Form1->Edit1->Text(), "100");
    EXPECT_EQ(Form1->Orbit.Radius, 100);
    EXPECT_EQ(w.label1->text(), "Radius:=100");
  });
}

TEST_F(QtProgramTest, ASliderValueBeyondTheRangeGoesToThatEndAndNotANumberIsRefused) {
  Run([](Window& w) {
    qttest::StopAnimation(w);
    const std::shared_ptr<int> calls = CountCalls(Form1->TrackBar1->OnChange);
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
      QVariant value;
      int position;
    };
    // Values that a 32-bit conversion would wrap or saturate the wrong way, and the ends
    // themselves, from a position away from the end that each one goes to.
    const std::vector<Case> cases = {
        {3e9, 90},          {2147483648.0, 90},
        {kInfinity, 90},    {QVariant(qint64(1) << 40), 90},
        {90.7, 90},         {-3e9, 1},
        {-2147483649.0, 1}, {-kInfinity, 1},
        {0.5, 1},           {QVariant(-(qint64(1) << 40)), 1},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.value.toString().toStdString());
      SetSliderValue(w.slider, c.position == 90 ? 30 : 60);
      *calls = 0;
      SetSliderValue(w.slider, c.value);
      EXPECT_EQ(*calls, 1);
      EXPECT_EQ(Form1->TrackBar1->Position(), c.position);
      EXPECT_EQ(w.slider->value(), c.position);
      EXPECT_EQ(w.label2->text(), "Speed:=" + QString::number(c.position));
    }
    // Not a number: refused, nothing changes.
    SetSliderValue(w.slider, 60);
    *calls = 0;
    for (const QVariant& refused : {QVariant(std::nan("")), QVariant(QStringLiteral("fast"))}) {
      SetSliderValue(w.slider, refused);
      EXPECT_EQ(*calls, 0);
      EXPECT_EQ(Form1->TrackBar1->Position(), 60);
      EXPECT_EQ(w.slider->value(), 60);
    }
  });
}

TEST_F(QtProgramTest, EachPressOfTheButtonByAssistiveTechnologyIsOneClick) {
  Run([](Window& w) {
    QAccessibleInterface* iface = Accessible(w.button);
    ASSERT_NE(iface, nullptr);
    QAccessibleActionInterface* actions = iface->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_FALSE(actions->actionNames().isEmpty());
    EXPECT_EQ(actions->actionNames().front(), QAccessibleActionInterface::pressAction());
    const std::shared_ptr<int> clicks = CountCalls(Form1->Button1->OnClick);
    // One press: one click, done when the call returns.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(*clicks, 1);
    EXPECT_EQ(w.button->text(), "Start");
    EXPECT_FALSE(Form1->Timer1->Enabled());
    // Presses in a row, however close together: one click each.
    for (int press = 0; press < 5; ++press)
      actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(*clicks, 6);
    EXPECT_EQ(w.button->text(), "Stop");
    EXPECT_TRUE(Form1->Timer1->Enabled());
    // Nothing comes later either.
    QTest::qWait(300);
    EXPECT_EQ(*clicks, 6);
    EXPECT_EQ(w.button->text(), "Stop");
    EXPECT_EQ(iface->text(QAccessible::Name), "Stop");
  });
}

TEST_F(QtProgramTest, AnEditableTextThatBringsTheErrorBoxIsAnsweredBeforeTheBoxOpens) {
  Run([](Window& w) {
    qttest::StopAnimation(w);
    QAccessibleInterface* iface = Accessible(w.edit);
    ASSERT_NE(iface, nullptr);
    for (const TextWay& way : EditableTextWays()) {
      SCOPED_TRACE(way.name);
      Form1->Edit1->SetText("100");
      int boxes = 0;
      auto done = qttest::OnMessageBox([&](QMessageBox* box) {
        ++boxes;
        // The button answers queries while the box is open.
        EXPECT_EQ(Accessible(w.button)->text(QAccessible::Name), "Start");
        EXPECT_EQ(box->text(), "'1005x' is not a valid integer value.");
      });
      way.set(iface, "1005x");
      // The call has returned, with the text in the field, and the box is still to come.
      EXPECT_EQ(boxes, 0);
      EXPECT_EQ(Form1->Edit1->Text(), "1005x");
      EXPECT_EQ(w.edit->text(), "1005x");
      ASSERT_TRUE(qttest::WaitFor([&] { return *done; }));
      EXPECT_EQ(boxes, 1);
      EXPECT_EQ(Form1->Orbit.Radius, 100);
      EXPECT_EQ(w.label1->text(), "Radius:=100");
    }
  });
}

// A text far longer than the line edit lays out is read and edited whole through the text
// interfaces, by places in the whole text: its length, a part far from the part shown, the cursor
// and a selection there, an edit there (a paste of it, the change handled as the user's).
TEST_F(QtProgramTest, ALongFieldTextIsReadAndEditedWholeByAssistiveTechnology) {
  Run([](Window& w) {
    qttest::StopAnimation(w);
    const std::string zeros(40'000, '0');
    Form1->Edit1->SetText(zeros + "7");
    ASSERT_EQ(Form1->Orbit.Radius, 7);
    QAccessibleInterface* iface = Accessible(w.edit);
    ASSERT_NE(iface, nullptr);
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_LT(w.edit->text().size(), 40'001);
    EXPECT_EQ(text->characterCount(), 40'001);
    EXPECT_EQ(text->cursorPosition(), 40'001);
    EXPECT_EQ(text->text(0, 3), "000");
    EXPECT_EQ(text->text(39'999, 40'001), "07");
    EXPECT_EQ(iface->text(QAccessible::Value).size(), 40'001);
    // The cursor and a selection near the start, where the line edit shows nothing before.
    text->setCursorPosition(10);
    EXPECT_EQ(text->cursorPosition(), 10);
    text->setSelection(0, 5, 8);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 8);
    // An edit far from the part shown: all but the last ten zeros and the 7 taken out.
    const std::shared_ptr<int> calls = CountCalls(Form1->Edit1->OnChange);
    ASSERT_NE(iface->editableTextInterface(), nullptr);
    iface->editableTextInterface()->deleteText(0, 39'990);
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(Form1->Edit1->Text(), "00000000007");
    EXPECT_EQ(w.edit->text(), "00000000007");
    EXPECT_EQ(w.label1->text(), "Radius:=00000000007");
    EXPECT_EQ(text->characterCount(), 11);
  });
}
